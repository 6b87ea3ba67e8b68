// The level's kitchen: conveyor records on the grid, the way path, the show animation, the warm-up
// feed, releases, arrivals, input ends and the burger results.
#include "game/kitchen/ConveyorLayoutHelper.h"

#include "engine/core/Log.h"
#include "engine/ui/TextComponents.h"
#include "game/base/AssetUtility.h"
#include "game/base/events/ChildEntityShownArgs.h"
#include "game/base/events/ConveyorTickEvent.h"
#include "game/base/events/CookingEndArgs.h"
#include "game/base/events/ExhaustCompletedArgs.h"
#include "game/base/events/HRGotEndPointArgs.h"
#include "game/base/events/InputEndArgs.h"
#include "game/base/events/SucEffectFinishedArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/base/ResolutionAdapter.h"
#include "game/data/DRConveyorLayout.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/data/DRUIForm.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/BaseConveyor.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/GameBackground.h"
#include "game/kitchen/HamburgBottom.h"
#include "game/kitchen/HamBurgResourceBase.h"
#include "game/kitchen/HamburgTop.h"
#include "game/kitchen/HorizontalConveyor.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/KitchenInstanceBudget.h"
#include "game/kitchen/Plate.h"
#include "game/kitchen/VerticalConveyor.h"
#include "game/kitchen/WayPath.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/TargetHelper.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace Vedevuz {

namespace {

namespace TypeIds = Constant::EntityData;

// Conveyors rely on the order of these draws: OnChildEntitySuccess sorts by id to recover the
// chain, so each conveyor's id has to be drawn in layout order.
int NextSerialId() { return EntityExtension::GenerateSerialId(GameEntry::Entity()); }

// Steps 1 to 3 are treated as the guided part of the game here; with other values the regular
// forms are opened.
int GuideStep() { return GameEntry::PersistentData().GetGuideStep(); }

// The grid of the layout table: cell size and origin in world units.
struct LayoutGrid {
    float CellW;
    float CellH;
    float OriginX;
    float OriginY;
};

// Converts table cells to world units with the scales in force now, so records built from one grid
// no longer fit after a scale change.
LayoutGrid MakeGrid() {
    const float hs = ResolutionAdapter::HorizontalScale;
    const float vs = ResolutionAdapter::VerticalScale;
    LayoutGrid grid{};
    grid.CellW = Constant::Size::CellWidth * hs;
    // Cells are square before scaling: both sides start from CellWidth, and only hs and vs make
    // them differ.
    grid.CellH = Constant::Size::CellWidth * vs;
    const float width = ResolutionAdapter::GetMinGameSceneWidth();
    float height = ResolutionAdapter::OrthoGraphicSize;
    // The vertical scale stretches the height only from the design size upward; a smaller view
    // keeps its plain orthographic size.
    if (ResolutionAdapter::OrthoGraphicSize >= ResolutionAdapter::DesignOrthoGraphicSize) height *= vs;
    // The origin is the lower left corner of cell (0, 0), inset by a fifth of a cell. The width is
    // a full extent and is halved, while the orthographic size already counts from the centre.
    grid.OriginX = -width / 2.0f + 0.2f * grid.CellW;
    grid.OriginY = -height + 0.2f * grid.CellH;
    return grid;
}

// "{0:N1}": one decimal place, thousands grouped with ",". out holds at least 40 characters.
void FormatN1(float value, char* out) {
    // Rounding to whole tenths first lets a carry reach the integer part. 1234.56 becomes 12346
    // tenths and prints as "1,234.6"; -0.04 becomes 0 tenths and prints as "0.0" without a minus
    // sign.
    const long long tenths = std::llround(static_cast<double>(value) * 10.0);
    const unsigned long long magnitude = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%llu", magnitude / 10);
    std::size_t n = 0;
    if (tenths < 0) out[n++] = '-';
    for (int i = 0; i < length; ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three. For "1234" that holds at i = 1, where three are left; i > 0 prevents a leading
        // comma in "123".
        if (i > 0 && (length - i) % 3 == 0) out[n++] = ',';
        out[n++] = digits[i];
    }
    out[n++] = '.';
    out[n++] = static_cast<char>('0' + magnitude % 10);
    out[n] = '\0';
}

} // namespace

// The generator and the event handlers exist from construction on, before a background or conveyor
// is shown. The handlers therefore have to cope with a missing background, plate or way path.
ConveyorLayoutHelper::ConveyorLayoutHelper()
    : productor(std::make_unique<HamburgResourceProductor>(1, kGeneratorBatchCount)) {
    Subscribe(ConveyorTickEvent::EventId(), &ConveyorLayoutHelper::OnConveyorTick);
    Subscribe(ChildEntityShownArgs::EventId(), &ConveyorLayoutHelper::OnChildEntitySuccess);
    Subscribe(HRGotEndPointArgs::EventId(), &ConveyorLayoutHelper::OnHRGotEndPoint);
    Subscribe(InputEndArgs::EventId(), &ConveyorLayoutHelper::OnInputEnd);
    Subscribe(ExhaustCompletedArgs::EventId(), &ConveyorLayoutHelper::OnExhaustCompleted);
    Subscribe(SucEffectFinishedArgs::EventId(), &ConveyorLayoutHelper::OnEffectPlayed);
    // Only the asset name is resolved here, since the form itself is opened later. If the table or
    // the row is missing the name is not set, and FindTimeTexts then finds no form.
    if (const auto* forms = GameEntry::DataTable().GetDataTable<DRUIForm>())
        if (const DRUIForm* row = forms->GetDataRow(static_cast<int>(UIFormId::GameTimeForm)))
            m_TimeFormAsset = AssetUtility::GetUIFormAsset(row->AssetName());
}

ConveyorLayoutHelper::~ConveyorLayoutHelper() {
    // Dispose reaches the UI through GameEntry, so it runs only while GameEntry is bound, and not
    // again after an explicit Dispose.
    if (!m_Disposed && GameEntry::IsBound()) Dispose();
}

// The stored callback captures this, so a subscription must not outlive the object; Dispose clears
// m_Subscriptions for that reason.
void ConveyorLayoutHelper::Subscribe(int eventId,
                                     void (ConveyorLayoutHelper::*handler)(const void*, const GameEventArgs&)) {
    m_Subscriptions.Add(GameEntry::Event(), eventId,
                        [this, handler](const void* sender, const GameEventArgs& e) { (this->*handler)(sender, e); });
}

int ConveyorLayoutHelper::ShowBackground(const DRScene& scene) {
    // The id is kept instead of a pointer; GetBackGround uses it to look the entity up on each
    // call.
    bgEntityId = NextSerialId();
    auto data = std::make_shared<GameBackgroundData>(bgEntityId, scene.BackgroundId(), scene.ConveyorSpeed());
    // Depth 3 keeps the background apart from the conveyors, which GetConveyorDatas puts at 1
    // (horizontal) and 0 (vertical).
    data->SetPosition({0.0f, 0.0f, 3.0f});
    EntityExtension::ShowGameBackground<GameBackground>(GameEntry::Entity(), data);
    return bgEntityId;
}

// The old background is hidden before ShowBackground overwrites bgEntityId, because afterwards its
// id would be lost.
int ConveyorLayoutHelper::ChangeBackground(const DRScene& scene) {
    EntityManager& entities = GameEntry::Entity();
    if (entities.HasEntity(bgEntityId)) entities.HideEntity(bgEntityId);
    return ShowBackground(scene);
}

// Builds one record per layout row, in chain order, and also changes the game state: the game is
// left paused with the crazy speed set for the warm-up feed. That state change stays even when the
// table or the layout gives no rows and the result is empty.
std::vector<std::shared_ptr<BaseConveyorData>> ConveyorLayoutHelper::GetConveyorDatas(const DRScene& scene) {
    GameStateHelper::PauseGame();
    GameStateHelper::DontUserOriginal();
    GameStateHelper::SetSpeed(GameStateHelper::kCrazySpeed);
    // Read after SetSpeed, so that the records carry the speed of the warm-up.
    const float speed = GameStateHelper::GetSpeed();

    std::vector<std::shared_ptr<BaseConveyorData>> records;
    const auto* table = GameEntry::DataTable().GetDataTable<DRConveyorLayout>();
    if (table == nullptr) return records;
    const std::vector<const DRConveyorLayout*> allRows = table->GetAllDataRows();

    int layoutId = 0;
    if (const DRTarget* target = TargetHelper::GetCurrentTargetInLevel(scene.Id())) {
        layoutId = target->ConveyorLayoutId();
    } else {
        for (const DRConveyorLayout* row : allRows)
            if (layoutId == 0 || row->Id() < layoutId) layoutId = row->Id();
    }
    std::vector<const DRConveyorLayout*> rows;
    // The table order of the rows is kept and becomes the chain order: later steps treat row i - 1
    // as the conveyor that leads into row i.
    for (const DRConveyorLayout* row : allRows)
        if (row->OutId() == layoutId) rows.push_back(row);
    if (rows.empty()) {
        Log::Warning("ConveyorLayout: layout " + std::to_string(layoutId) + " of scene " + std::to_string(scene.Id()) +
                     " has no rows; the kitchen gets no conveyors");
        return records;
    }

    const LayoutGrid grid = MakeGrid();
    const float hs = ResolutionAdapter::HorizontalScale;
    const float vs = ResolutionAdapter::VerticalScale;
    const int rowCount = static_cast<int>(rows.size());
    for (int i = 0; i < rowCount; ++i) {
        const DRConveyorLayout& row = *rows[static_cast<std::size_t>(i)];
        const HbPoint& start = row.StartPoint();
        const HbPoint& end = row.EndPoint();
        const int id = NextSerialId();
        const int beltCount = start.DistanceToPoint(end.X(), end.Y());
        // This is the centre of the covered cells, with both end cells counted, and it works in
        // both directions. From column 2 to 5 it is 2 + 4 / 2 = 4 cells from the origin; from 5 to
        // 2 it is 5 + (-2) / 2 = 4 as well. A single column 3 gives 3.5, the middle of that cell.
        float x = grid.OriginX + grid.CellW * static_cast<float>(start.X()) +
                  grid.CellW * static_cast<float>(end.X() - start.X() + 1) / 2.0f;
        float y = grid.OriginY + grid.CellH * static_cast<float>(start.Y()) +
                  grid.CellH * static_cast<float>(end.Y() - start.Y() + 1) / 2.0f;
        const bool first = row.OutId() == 1;
        const bool last = row.OutId() == rowCount - 1;
        // Only the first conveyor runs the release clock; a second one would release ingredients
        // twice as often. ReserveEntities takes the release interval from this same record.
        const bool canFireEvent = i == 0;
        std::shared_ptr<BaseConveyorData> record;
        if (IsHorizontalDirection(row.Direction())) {
            record = std::make_shared<HorizontalConveyorData>(id, TypeIds::HorizontalConveyorTypeId, row.Direction(),
                                                              speed, beltCount, scene.MaterialReleaseInterval(),
                                                              first, last, canFireEvent);
            record->SetPosition({x, y, 1.0f});
        } else {
            record = std::make_shared<VerticalConveyorData>(id, TypeIds::VerticalConveyorTypeId, row.Direction(),
                                                            speed, beltCount, scene.MaterialReleaseInterval(), first,
                                                            last, canFireEvent);
            y += 0.08f * vs;
            // A vertical conveyor fed by a horizontal one starting further left stands right of it.
            if (i > 0 && rows[static_cast<std::size_t>(i - 1)]->StartPoint().X() < start.X()) {
                // Each pass adds exactly one record, so records.back() is row i - 1 here, already
                // placed. With its centre at x = 0, a width of 8 and hs = 1, the vertical conveyor
                // stands at 0 + 4 + 1 = 5.
                const BaseConveyorData& previous = *records.back();
                x = previous.Position().x + previous.m_Size.x / 2.0f + hs;
            }
            record->SetPosition({x, y, 0.0f});
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Shows the conveyors of the scene, derives the way path from their records and reserves the
// entities the kitchen will need. The shows are reported through OnChildEntitySuccess, which
// compares the two counters reset here.
void ConveyorLayoutHelper::LoadConveyors(const DRScene& scene) {
    m_PreloadEntitiesCount = 0;
    m_LoadedEntitiesCount = 0;
    const std::vector<std::shared_ptr<BaseConveyorData>> records = GetConveyorDatas(scene);

    const DRTarget* target = TargetHelper::GetCurrentTargetInLevel(scene.Id());
    if (target == nullptr)
        Log::Error("Scene " + std::to_string(scene.Id()) +
                   " has no current target: the warm-up feed uses the default count");
    // A target with position 0 sets no warm-up length of its own, so it gets the default count
    // just like a missing target.
    autoSettingCnt = target != nullptr && target->OrigPosition() != 0 ? target->OrigPosition() : kDefaultAutoSettingCnt;

    mWayPathData = std::make_shared<WayPathData>(NextSerialId(), TypeIds::WayPathTypeId);
    EntityManager& entities = GameEntry::Entity();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BaseConveyorData& record = *records[i];
        const Vector3& position = record.Position();
        // Each point is the corner where the path turns into conveyor i: it takes one coordinate
        // from this conveyor and the other from the one before. Take a LeftToRight conveyor
        // centred at (0, -4) and 8 wide, a vertical one at x = 5 and a horizontal one at y = 3:
        // the points are (-4, -4), (5, -4) and (5, 3).
        Vector3 point{0.0f, position.y, 0.0f};
        if (IsHorizontalDirection(record.m_Direction)) {
            EntityExtension::ShowHorizontalConveyor<HorizontalConveyor>(entities, records[i]);
            if (i > 0)
                point.x = records[i - 1]->Position().x;
            else
                point.x = record.m_Direction == ConveyorDirection::LeftToRight ? position.x - record.m_Size.x / 2.0f
                                                                                : position.x + record.m_Size.x / 2.0f;
        } else {
            EntityExtension::ShowVerticalConveyor<VerticalConveyor>(entities, records[i]);
            point.x = position.x;
            // A vertical conveyor that opens the chain is entered at its bottom edge.
            point.y = i > 0 ? records[i - 1]->Position().y : position.y - record.m_Size.y / 2.0f;
        }
        mWayPathData->AddWayPoint(point);
    }

    const std::vector<Vector3>& points = mWayPathData->Points();
    if (!points.empty()) {
        // The end starts as a copy of the last corner and only the coordinate along the last
        // conveyor is moved, so the final stretch stays straight.
        Vector3 endPoint = points.back();
        const BaseConveyorData& lastRecord = *records.back();
        if (!IsHorizontalDirection(lastRecord.m_Direction)) {
            // On a vertical conveyor the path stops one vertical scale unit below the top edge.
            endPoint.y = lastRecord.Position().y + lastRecord.m_Size.y / 2.0f - ResolutionAdapter::VerticalScale;
        } else {
            endPoint.x = lastRecord.Position().x + lastRecord.m_Size.x / 2.0f;
            // If the conveyor before stands further right, the path runs to the left, so it ends
            // at the left edge. In the example above the third conveyor, centred at x = 0, is
            // entered from x = 5 and ends at -4.
            if (records.size() >= 2 && records[records.size() - 2]->Position().x > lastRecord.Position().x)
                endPoint.x = lastRecord.Position().x - lastRecord.m_Size.x / 2.0f;
        }
        mWayPathData->AddWayPoint(endPoint);
        // The path entity sits on its first point, and PutResource uses this position as the place
        // where ingredients appear.
        mWayPathData->SetPosition(points.front());
    }
    // The extra one is the way path. The total is set before the path is shown, so a shown event
    // that arrives during that call is already compared with the right number.
    m_PreloadEntitiesCount = static_cast<int>(records.size()) + 1;
    EntityExtension::ShowWayPath<Vedevuz::WayPath>(entities, mWayPathData);
    ReserveEntities(records);
}

// Estimates from the records and the generator's ranges how many instances the kitchen needs and
// prepares entities and data records up front. It only prepares: returning early leaves the
// kitchen working without the reserve.
void ConveyorLayoutHelper::ReserveEntities(const std::vector<std::shared_ptr<BaseConveyorData>>& records) {
    if (!productor) return;
    const DRScene* generatorScene = productor->GetDRScene();
    const std::optional<HbRange> top = productor->GetHamburgTopRange();
    if (generatorScene == nullptr || !top) return; // the generator has logged why it gives nothing
    KitchenShape shape;
    for (const auto& record : records) {
        // The belt counts add up to the path length in cells, which together with the release
        // interval and the ranges below describes the kitchen to the budget.
        shape.PathCells += record->m_BeltCount;
        if (record->m_CanFireEvent) shape.ReleaseInterval = record->m_MatReleaseInterval;
    }
    shape.TopDistance = *top;
    // A class without a range counts as an empty HbRange instead of stopping the whole estimate.
    shape.Main = generatorScene->GetMainResCountPerHamburg().value_or(HbRange{});
    shape.Auxiliary = generatorScene->GetAuxiliaryResCountPerHamburg().value_or(HbRange{});
    shape.Flavour = generatorScene->GetFlavourResCountPerHamburg().value_or(HbRange{});
    shape.Plates = GameBackground::kStartingPlateCount;
    std::vector<const DRMaterail*> ingredients;
    for (const auto type : {ResourceClass::ClassType::Main, ResourceClass::ClassType::Auxiliary,
                            ResourceClass::ClassType::Flavour}) {
        std::vector<const DRMaterail*> rows = HamburgResourceProductor::GetMaterailsByClass(type);
        HamburgResourceProductor::GetAvailableMaterials(rows);
        ingredients.insert(ingredients.end(), rows.begin(), rows.end());
    }
    const std::vector<KitchenInstanceCount> counts = KitchenInstanceBudget::Counts(shape, ingredients);
    KitchenInstanceBudget::Reserve(GameEntry::Entity(), counts);

    // Each instance holds the record it was last shown with, and a show in progress holds one
    // more: the records of as many instances, and one more a plate.
    using Kind = EntityLogicKind;
    // Sums the instances of the given kinds in one group and adds one per plate: 20 instances with
    // 4 plates give 28 - 4 = 24 records.
    const auto recordsFor = [&counts, &shape](const char* group, std::initializer_list<Kind> kinds) {
        return KitchenInstanceBudget::Total(counts, group, kinds) + static_cast<std::size_t>(shape.Plates);
    };
    const std::initializer_list<Kind> buns{Kind::HamBurgResourceBase, Kind::HamburgTop, Kind::HamburgBottom};
    // Ingredients on the path and their copies on the plates belong to different entity groups, so
    // the same three kinds are counted once per group.
    m_ResourceRecords.Prepare(recordsFor(EntityExtension::HamburgGroup, buns), 0, 0, 0, 0);
    // The plate records live in the background, so they are prepared only if it can already be
    // found. Showing the background before LoadConveyors is what makes this part take effect.
    if (GameBackground* background = GetBackGround()) {
        PlateRecords& plates = background->PlateChildRecords();
        plates.Copies.Prepare(recordsFor(EntityExtension::Group_Background, buns), 0, 0, 0, 0);
        plates.Flags.Prepare(recordsFor(EntityExtension::Group_Background, {Kind::Flag}), 0, 0, 0);
        plates.Points.Prepare(recordsFor(EntityExtension::Group_Background, {Kind::PointEffect}), 0, 0, 0);
    }
}

// Counts the conveyors and the way path as they appear; other entities that send the same event
// are ignored. Conveyors may arrive in any order, so the list is sorted only when the count is
// complete, and the show animation depends on that order.
void ConveyorLayoutHelper::OnChildEntitySuccess(const void* sender, const GameEventArgs&) {
    const Entity* entity = Entity::SenderEntity(sender);
    if (entity == nullptr) return;
    if (const auto* conveyor = dynamic_cast<const BaseConveyor*>(entity)) {
        // The manager owns the conveyor; the list only refers to it while it is shown.
        m_CachedConveyors.push_back(const_cast<BaseConveyor*>(conveyor));
        ++m_LoadedEntitiesCount;
    } else if (dynamic_cast<const Vedevuz::WayPath*>(entity) != nullptr) {
        ++m_LoadedEntitiesCount;
    } else {
        return;
    }
    if (m_LoadedEntitiesCount == m_PreloadEntitiesCount) {
        // Serial ids decrease as they are drawn: descending ids are the chain order.
        std::stable_sort(m_CachedConveyors.begin(), m_CachedConveyors.end(),
                         [](const BaseConveyor* a, const BaseConveyor* b) { return a->Id() > b->Id(); });
    }
}

void ConveyorLayoutHelper::ShowPlates() {
    if (GameBackground* background = GetBackGround()) background->InitPlates();
}

// Starts the chain at the first conveyor; it should run after all conveyors have been counted and
// sorted, since ShowConveyor walks the list by index.
void ConveyorLayoutHelper::StartShowConveyor() { ShowConveyor(0, 5.0f); }

// Animates one conveyor and lets its completion call this method with the next index, so they
// appear one after the other. An index past the end closes the chain: the callbacks are dropped
// and the game moves to its pre-start state. An empty list goes straight to that end.
void ConveyorLayoutHelper::ShowConveyor(std::size_t index, float speed) {
    if (index < m_CachedConveyors.size()) {
        BaseConveyor& conveyor = *m_CachedConveyors[index];
        // The factor 0.6 applies across the running direction: to y for a horizontal conveyor, to
        // x for a vertical one.
        const Vector3 scale = conveyor.IsHorizontal() ? Vector3{1.0f, 0.6f, 1.0f} : Vector3{0.6f, 1.0f, 1.0f};
        conveyor.ShowAt(scale, speed);
        // The callback is added after ShowAt, so the chain relies on the animation finishing later
        // than this call.
        conveyor.OnAnimationCompleted().push_back([this, index, speed] { ShowConveyor(index + 1, speed); });
        return;
    }
    // Without this the callbacks would stay registered, and another run of the chain would add a
    // second set to them.
    for (BaseConveyor* conveyor : m_CachedConveyors) conveyor->OnAnimationCompleted().clear();
    GameStateHelper::PreStart();
    const int step = GuideStep();
    // The time form stays closed during guide steps 1 to 3.
    if (step != 1 && step != 2 && step != 3)
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameTimeForm, static_cast<int>(UIFormId::GameTimeForm));
}

void ConveyorLayoutHelper::StartGame() { GameStateHelper::StartGame(); }

// Releases one ingredient per tick and counts the warm-up. While autoCnt is zero or more the
// warm-up is running; -1 means it is over, and later ticks only release.
void ConveyorLayoutHelper::OnConveyorTick(const void*, const GameEventArgs&) {
    if (GameStateHelper::GameMode() == GameMode::GameOver || !productor) return;
    const std::optional<int> id = productor->NextMaterialId();
    // The tick counts even when the generator gives nothing, so an empty generator cannot keep the
    // warm-up from ending.
    if (autoCnt >= 0) ++autoCnt;
    // A generator that has nothing to give has logged why; the tick releases nothing.
    if (id) PutResource(NextSerialId(), *id);
    // With a setting of 12 this is reached when autoCnt becomes 12, after that tick's ingredient
    // has been released. The test for zero or more keeps the finished state -1 from matching a
    // negative setting.
    if (autoCnt >= 0 && autoCnt >= autoSettingCnt) {
        const int step = GuideStep();
        if (step <= 0 || step > 3) {
            UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ReadyForm);
            GameStateHelper::InternalPause();
        } else {
            UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GuideForm);
            GameStateHelper::PauseGame();
        }
        // Takes back the speed override made in GetConveyorDatas, once the form is open and the
        // game is paused.
        GameStateHelper::ResetUserOriginal();
        autoCnt = -1;
    }
}

// Does nothing without a way path, that is before LoadConveyors and after Dispose. The record
// comes from the pool prepared in ReserveEntities and carries the id of the path the ingredient
// belongs to.
void ConveyorLayoutHelper::PutResource(int entityId, int resTypeId) {
    if (!mWayPathData) return;
    ++m_ReleasedCount;
    auto data = m_ResourceRecords.Acquire(entityId, resTypeId, mWayPathData->Id(), 0);
    data->SetPosition(mWayPathData->Position());
    EntityExtension::ShowHamburgResource<HamburgTop, HamburgBottom, HamBurgResourceBase>(GameEntry::Entity(), data);
}

// Null when there is no background or it has no current plate; callers have to test it.
Plate* ConveyorLayoutHelper::CurrentPlate() const {
    const GameBackground* background = GetBackGround();
    return background != nullptr ? background->GetCurrentPlate() : nullptr;
}

// Reports the end of a burger. With withIds the ingredients are read from m_Judge, so this has to
// be called before m_Judge.Clear().
void ConveyorLayoutHelper::FireCookingEnd(MakingFlag flag, Plate* plate, bool withIds) {
    auto& args = GameEntry::Event().Acquire<CookingEndArgs>();
    args.MakingFlag = flag;
    args.Plate = plate;
    // The record is pooled: both fields are written every time so that no handler sees the plate
    // or the ingredients of an earlier burger.
    const std::vector<int>& stack = m_Judge.Ingredients();
    // Copies the stack in reverse, last landed first: landings 1, 5, 2 are sent as 2, 5, 1.
    // Without ids both iterators are rend(), which leaves the list empty.
    args.HamburgResTypeIds.assign(withIds ? stack.rbegin() : stack.rend(), stack.rend());
    GameEntry::Event().Fire(this, args);
}

// Handles an ingredient at the end of the path: the judge decides first what the landing means,
// then the ingredient goes onto the current plate, and last the travelling entity is hidden.
void ConveyorLayoutHelper::OnHRGotEndPoint(const void* sender, const GameEventArgs&) {
    const auto* ingredient = dynamic_cast<const HamBurgResourceBase*>(Entity::SenderEntity(sender));
    if (ingredient == nullptr) {
        Log::Error("ConveyorLayoutHelper: an end-of-path event came from something that is not an ingredient");
        return;
    }
    const int id = ingredient->ResourceTypeId();
    PlayerGuidHelper& guide = PlayerGuidHelper::SharedHelper();
    const int guideStep = GuideStep();

    ++putResCnt;
    // The guide moves on at the second arrival or at the first input end, whichever comes first;
    // OnInputEnd shares the flag, so the step is taken only once.
    if (guideStep == 1 && putResCnt > 1 && !touchEndGuideShown) {
        touchEndGuideShown = true;
        guide.NextStep(1);
    }

    const BurgerJudge::Landing landing = m_Judge.Land(id, GameStateHelper::GameMode() == GameMode::Crazy);
    if (landing == BurgerJudge::Landing::Spoiled) {
        // Landed on a finished burger: it is spoiled and the exhaust takes it.
        FireCookingEnd(MakingFlag::Failure, nullptr, false);
        GameStateHelper::InternalPause();
        if (GameBackground* background = GetBackGround()) background->StartExhaust();
        guide.MakeBurgerBySelf(MakingFlag::Failure);
        // The judge starts over with an empty stack, so the next landing is not measured against
        // the spoiled burger.
        m_Judge.Clear();
    } else if (landing == BurgerJudge::Landing::CrazyFinished) {
        GameStateHelper::InternalPause();
        Plate* plate = CurrentPlate();
        if (plate != nullptr) {
            // The flag is set before the effect starts, here as in OnInputEnd, so the plate
            // already knows the result when the effect plays.
            plate->SetMakingFlag(MakingFlag::CrazyPerfect);
            plate->PlaySuccessEffect();
        }
        FireCookingEnd(MakingFlag::CrazyPerfect, plate, true);
        m_Judge.Clear();
    }

    // This runs after every verdict, so the ingredient that spoiled or finished a burger is added
    // to the plate as well.
    if (GetBackGround() != nullptr) {
        if (Plate* plate = CurrentPlate()) {
            plate->AddResource(id);
            // In the guided first burger the top bun finishes it without an input end. Its picture
            // is kept only while the list is below its maximum, and the judge is cleared for the
            // next burger.
            if (id == TypeIds::HamburgTop && guideStep == 1 && guide.InnerStep == 2) {
                plate->PlaySuccessEffect();
                if (Global::UIBurgers().size() < static_cast<std::size_t>(Global::UIBurgerMaxCount))
                    Global::AddUIBurger(plate->ToImage());
                GetBackGround()->Guide1Steop3();
                m_Judge.Clear();
            }
        }
    }

    // The entity is released last because the steps above still belong to its arrival; ingredient
    // should not be used after this.
    GameEntry::Entity().HideEntity(ingredient->Id());
}

// Lifting the finger asks the judge for a verdict on the current stack. Crazy mode is left out
// because its burgers are finished by landings in OnHRGotEndPoint.
void ConveyorLayoutHelper::OnInputEnd(const void*, const GameEventArgs&) {
    const GameMode mode = GameStateHelper::GameMode();
    if (mode == GameMode::Crazy || mode == GameMode::GameOver) return;
    PlayerGuidHelper& guide = PlayerGuidHelper::SharedHelper();
    if (GuideStep() == 1 && !touchEndGuideShown) {
        guide.NextStep(1);
        touchEndGuideShown = true;
    }
    Plate* plate = CurrentPlate();
    const std::optional<MakingFlag> verdict = m_Judge.Lift();
    // No verdict means the input end has no consequence for the burger.
    if (!verdict) return;
    // Breaking only reports the event: the game is not paused, the plate gets no flag or effect,
    // and the stack is not cleared here.
    if (*verdict == MakingFlag::Breaking) {
        FireCookingEnd(MakingFlag::Breaking, plate, false);
        return;
    }
    const MakingFlag flag = *verdict;
    guide.MakeBurgerBySelf(flag);
    FireCookingEnd(flag, plate, true);
    // Cleared after FireCookingEnd has copied the ingredients, and before the next burger can
    // begin.
    m_Judge.Clear();
    GameStateHelper::InternalPause();
    if (plate != nullptr) {
        plate->SetMakingFlag(flag);
        plate->PlaySuccessEffect();
    }
}

// A spoiled burger leaves by the exhaust and a finished one by its success effect, so the next
// plate comes from here or from OnEffectPlayed.
void ConveyorLayoutHelper::OnExhaustCompleted(const void*, const GameEventArgs&) {
    if (GameBackground* background = GetBackGround()) background->MoveToNextPlate();
}

void ConveyorLayoutHelper::OnEffectPlayed(const void*, const GameEventArgs&) {
    if (GameBackground* background = GetBackGround()) background->MoveToNextPlate();
}

// Keeps the text components cached and searches again only when the form has changed or the time
// text has not been found yet. The old pointers are dropped before the search, because they belong
// to the earlier form.
void ConveyorLayoutHelper::FindTimeTexts() {
    const UIFormLogic* form = m_TimeFormAsset.empty() ? nullptr : GameEntry::UI().GetUIForm(m_TimeFormAsset);
    if (form == m_TimeForm && (txtTime != nullptr || form == nullptr)) return;
    m_TimeForm = form;
    txtTime = nullptr;
    txtTimeChange = nullptr;
    // -1 marks that nothing is shown yet; no time of zero or more gives it, so a new form gets its
    // text on the next update.
    m_ShownTenths = -1;
    if (form == nullptr) return;
    if (GameObject* time = form->Object().FindIncludingInactive(kTimeTextPath)) txtTime = time->GetComponent<UIText>();
    if (GameObject* change = form->Object().FindIncludingInactive(kTimeChangeTextPath))
        txtTimeChange = change->GetComponent<UIText>();
}

void ConveyorLayoutHelper::SetRemainTime(float seconds) {
    FindTimeTexts();
    if (txtTime == nullptr) return;
    // Uses the same rounding as FormatN1, so the text is rebuilt only when the printed digits
    // would change: 9.96 and 10.04 both give 100 tenths and read "10.0".
    const long long tenths = std::llround(static_cast<double>(seconds) * 10.0);
    if (tenths == m_ShownTenths) return;
    m_ShownTenths = tenths;
    char text[40];
    FormatN1(seconds, text);
    txtTime->SetText(text);
}

void ConveyorLayoutHelper::ShowPointsEffect(int points) {
    if (Plate* plate = CurrentPlate()) plate->ShowPoints(points);
}

void ConveyorLayoutHelper::UpdateScore(int score, int rollNum) {
    if (GameBackground* background = GetBackGround()) background->UpdateScoreText(score, rollNum);
}

void ConveyorLayoutHelper::UpdateCrazyStatusText(int curValue, int crazyValue) {
    if (GameBackground* background = GetBackGround()) background->UpdateCrazyStatusText(curValue, crazyValue);
}

// The game state switches first, so the background and the guide are called with crazy mode
// already started.
void ConveyorLayoutHelper::StartCrazy() {
    GameStateHelper::Crazy();
    if (GameBackground* background = GetBackGround()) background->PlayCrazyEffect();
    PlayerGuidHelper::SharedHelper().StartCrazy();
}

// Undoes StartCrazy and the speed override, and leaves the game paused; the caller has to see to
// it that play resumes.
void ConveyorLayoutHelper::EndCrazy(int maxCrazyCnt) {
    if (GameBackground* background = GetBackGround()) background->EndCrazyEffect(maxCrazyCnt);
    PlayerGuidHelper::SharedHelper().EndCrazy();
    GameStateHelper::EndCrazy();
    GameStateHelper::ResetUserOriginal();
    GameStateHelper::PauseGame();
}

void ConveyorLayoutHelper::ResetCrazyStatus() {
    if (GameBackground* background = GetBackGround()) background->ResetCrazyStatus();
}

void ConveyorLayoutHelper::ResetBackground() {
    if (GameBackground* background = GetBackGround()) background->ResetStatus();
}

GameBackground* ConveyorLayoutHelper::GetBackGround() const {
    // Looked up each time: the manager may have hidden or reused the background meanwhile.
    return dynamic_cast<GameBackground*>(GameEntry::Entity().GetEntity(bgEntityId));
}

// Ends the level once; the flag is set first so that a call made during the teardown returns at
// once.
void ConveyorLayoutHelper::Dispose() {
    if (m_Disposed) return;
    m_Disposed = true;
    // Only references are dropped here, since the entity manager owns the conveyors.
    m_CachedConveyors.clear();
    GameStateHelper::ExitGame();
    GameEntry::UI().CloseAllLoadedUIForms();
    m_Judge.Clear();
    mWayPathData.reset();
    // Without the generator and the way path, OnConveyorTick and PutResource do nothing, should a
    // tick still arrive before the subscriptions are cleared.
    productor.reset();
    txtTime = nullptr;
    txtTimeChange = nullptr;
    m_TimeForm = nullptr;
    m_Subscriptions.Clear();
}

} // namespace Vedevuz
