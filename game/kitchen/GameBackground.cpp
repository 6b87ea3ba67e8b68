// The kitchen backdrop: plates on the desk belt, the exhaust, the score board and the Crazy board.
#include "game/kitchen/GameBackground.h"
#include "game/kitchen/KitchenFinger.h"

#include "engine/anim/TweenSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/base/Constant.h"
#include "game/base/events/ExhaustCompletedArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/base/ResolutionAdapter.h"
#include "game/data/SoundExtension.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/CrazyStatus.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/Exhaust.h"
#include "game/kitchen/HamBurgResourceBase.h"
#include "game/kitchen/KitchenParticles.h"
#include "game/kitchen/Plate.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/ActivityHelper.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace Vedevuz {

namespace {

// Slack for float comparisons: the exhaust's delay and height limits and the Crazy count's arrival
// test all accept a value this close as having reached its mark.
constexpr float kNear = 0.001f;
constexpr int kExhaustVibrateMs = 20;

// Returns the target itself once it is within maxDelta, so a plate lands exactly on its place
// instead of swinging around it. StepSlideIn relies on this when it tests the front plate for
// having reached 0.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The first descendant (depth first, inactive included) with that name.
GameObject* FindNamed(const GameObject& root, std::string_view name) {
    // A child is tested before its own descendants, and its whole branch is searched before the
    // next sibling. The root's own name is not compared.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        GameObject& child = root.Child(i);
        if (child.Name() == name) return &child;
        if (GameObject* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

float LocalX(const Plate& plate) { return plate.Object().LocalTransform().LocalPosition.x; }

} // namespace

// Looks up the parts that later methods use and records the asset's pose while it is still as
// loaded. A part that is not found stays null, and the methods that use it test for that.
void GameBackground::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    // Each plate and the Crazy status hold the record they were last shown with while the next
    // show carries another.
    m_PlateRecords.Prepare(2 * kStartingPlateCount, 0, 0, 0);
    m_CrazyRecords.Prepare(2, 0, 0);
    m_ConveyorBelt = Object().FindIncludingInactive(ConveyorBelt);
    m_DeskRenderer = m_ConveyorBelt != nullptr ? m_ConveyorBelt->GetComponent<SpriteRenderer>() : nullptr;
    if (GameObject* score = FindNamed(Object(), kScoreTextName)) m_ScoreText = score->GetComponent<TextMesh>();
    if (GameObject* slider = Object().FindIncludingInactive(kCrazySliderPath)) {
        m_CrazySlider = slider->GetComponent<Slider>();
        std::vector<TextMesh*> texts;
        slider->GetComponentsInChildren(texts);
        // The first text under the slider is the one that shows the count; a slider without texts
        // leaves SetCrazyText with nothing to write.
        m_CrazyText = texts.empty() ? nullptr : texts.front();
    }
    m_AssetPose.clear();
    // Each tween's property is stored with the tween's life token, because the pointer alone could
    // not tell RestoreAssetPose that the tween is gone.
    for (Tween* tween : TweenSystem::GetTweens(Object(), true))
        m_AssetPose.push_back({tween, tween->LifeToken(), tween->ReadProperty()});
    if (GameObject* display = Object().FindIncludingInactive(kDisplayGroupPath))
        m_OrderSignHangY = display->LocalTransform().LocalPosition.y;
    // The sign comes back as the kitchen starts to rise, so that it rises with the top floor; the
    // curtain opens with the sound at the end of the rise (attached once an instance, however
    // often levels start).
    if (GameObject* decoration = Object().FindIncludingInactive(kDecorationPath)) {
        // Either rise can bring the kitchen up, so both hang the sign; the curtain sound belongs
        // to the plain rise only.
        for (const char* id : {kDecorationUpTween, kDecorationUpGuideTween})
            if (Tween* rise = TweenSystem::Find(*decoration, id)) rise->SetOnStart([this] { HangOrderSign(true); });
        if (Tween* rise = TweenSystem::Find(*decoration, kDecorationUpTween))
            rise->AppendOnComplete([] { SoundExtension::PlaySound(Constant::Sound::CurtainOpen); });
    }
    // The Crazy effect is copied with the kitchen, parked, rather than at the first Crazy time.
    if (crazyParticle == nullptr) crazyParticle = KitchenParticles::Prepare(Object(), kCrazyParticle, Object());
}

// Switches the sign between two heights: the one read from the asset at OnInit and the waiting
// one. OnInit must have read the first before OnShow moves the sign, or the hanging height would
// be lost.
void GameBackground::HangOrderSign(bool hang) {
    if (GameObject* display = Object().FindIncludingInactive(kDisplayGroupPath))
        display->LocalTransform().LocalPosition.y = hang ? m_OrderSignHangY : kDisplayGroupStartY;
}

// Rewinds first and writes the stored values second; the other way round, the rewind would put the
// tweens' start values over the asset's.
void GameBackground::RestoreAssetPose() {
    TweenSystem::RewindAll(Object(), true);
    // Rewinding puts a tween that ran back to its start value, which is not the asset's value
    // (the decoration's rise starts a screen below it); the values read at OnInit are.
    for (const AssetValue& value : m_AssetPose)
        if (!value.Life.expired()) value.Target->WriteProperty(value.Value);
}

// Runs for new and reused instances alike, so whatever a level changes in these fields has to be
// reset here. The restore comes before the sign is moved, which makes the waiting height the last
// one written.
void GameBackground::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    // A reused instance starts from its asset's pose: the last level's doors, boards and Crazy
    // visuals are put back, and tweens that completed then can play again.
    RestoreAssetPose();
    // The menu's logo stands where the sign hangs; the sign waits above the screen until the rise.
    HangOrderSign(false);
    mExhaustId = 0;
    DressDeskBelt();
    preMovingWithPlate = false;
    preMoving = false;
    mExhaust = nullptr;
    KitchenParticles::Destroy(mexParticle);

    // What stands above is reset for any record; the level's own state below is reset only when
    // the record is a GameBackgroundData. The record is kept because StepPlateMove reads the belt
    // speed from it.
    m_Data = std::dynamic_pointer_cast<GameBackgroundData>(m_EntityData);
    if (!m_Data) return;
    guide1step3 = false;
    crazyStatusId = 0;
    curIndex = 0;
    // Zero marks the width and the gap as not yet worked out, so that both are computed anew for
    // this show.
    plateWidth = 0.0f;
    plateGapWidth = 0.0f;
    initCompleted = false;
    exhausting = false;
    moving = false;
    plateOffset = 0.0f;
    counter = 0.0f;
    // The list holds plain pointers to plates that the entity system shows and hides; clearing it
    // forgets them without hiding them.
    plates.clear();
    plates.reserve(5);
    if (GameObject* topFloor = Object().FindIncludingInactive(kTopFloorPath))
        TweenSystem::Play(*topFloor, kGeneralTween, true);
    InitScoreText();
}

void GameBackground::OnHide(bool isShutdown, const std::any& userData) {
    plates.clear();
    PutParticlesAway();
    Entity::OnHide(isShutdown, userData);
}

// Dresses the belt in the sprite and material that ConveyorHelper has ready, and keeps the present
// ones where it has none. The order matters: size and shared material are settled before the
// belt's own copy is taken and tiled.
void GameBackground::DressDeskBelt() {
    if (m_DeskRenderer == nullptr) return;
    if (const auto sprite = ConveyorHelper::DeskBelt()) {
        // Read before the sprite changes, so the belt keeps the height it was drawn at while its
        // width becomes the camera's.
        const float height = m_DeskRenderer->DrawnSize().y;
        m_DeskRenderer->SetSprite(*sprite);
        m_DeskRenderer->SetSize({ResolutionAdapter::CameraWidth, height});
    }
    if (const auto material = std::dynamic_pointer_cast<Material>(ConveyorHelper::DeskBeltMaterial()))
        m_DeskRenderer->SetSharedMaterial(material);
    // The belt's own copy of the material, so that its tiling and scrolling are its own.
    Material& own = m_DeskRenderer->MaterialInstance();
    // The sprite's width in world units gives the number of repeats: a sprite 2 units wide on a
    // belt drawn 10 units wide gets an x scale of 5. A zero width would divide by zero, so the
    // scale is then left alone.
    const float nativeWidth = m_DeskRenderer->SpritePixelSize().x / Sprite::kPixelsPerUnit;
    if (nativeWidth > 0.0f) own.SetTextureScale({m_DeskRenderer->DrawnSize().x / nativeWidth, own.TextureScale().y});
}

void GameBackground::TextureAnimate(float speed) {
    if (m_DeskRenderer == nullptr) return;
    Material& material = m_DeskRenderer->MaterialInstance();
    Vector2 offset = material.TextureOffset();
    // The texture repeats every whole unit of offset; keeping it small keeps it precise.
    offset.x = std::fmod(offset.x - speed, 1.0f);
    material.SetTextureOffset(offset);
}

// Fills the record and score texts by the names of their objects, so renaming those objects in the
// asset leaves the texts unfilled.
void GameBackground::InitScoreText() {
    PersistentDataComponent& data = GameEntry::PersistentData();
    const int level = data.GetCurrentLevel();
    std::vector<TextMesh*> texts;
    Object().GetComponentsInChildren(texts);
    for (TextMesh* text : texts) {
        const std::string& name = text->Owner().Name();
        if (name == kRecordTextName) {
            text->SetText(std::to_string(data.GetLevelHighestScore(level)));
        } else if (name == kScoreTextName) {
            // The board shows the previous result; rolls and count-downs start from it.
            curScore = Global::GetLevelPrevScore(level);
            // With target and shown score equal, StepScore stays idle until UpdateScoreText sets a
            // new target.
            tagScore = curScore;
            text->SetText(std::to_string(curScore));
        }
    }
}

// Only a measured width above zero is cached. The default is returned without being stored, so a
// later call can still measure the front plate.
float GameBackground::GetPlateWidth() {
    if (plateWidth > 0.0f) return plateWidth;
    if (plates.empty() || plates.front() == nullptr) return kDefaultPlateWidth;
    plateWidth = plates.front()->DrawnWidth();
    return plateWidth > 0.0f ? plateWidth : kDefaultPlateWidth;
}

// Worked out once and then kept for the show, so that start places and slide targets share one
// spacing. A camera width of 10 and a plate width of 3.6 give 5 - 2 = 3. When InitPlates asks
// while no plate is attached, the default width goes into the sum.
float GameBackground::GapBetweenPaltes() {
    if (plateGapWidth <= 0.0f) plateGapWidth = ResolutionAdapter::CameraWidth / 2.0f - GetPlateWidth() / 1.8f;
    return plateGapWidth;
}

// Only asks for a plate: it joins the list in OnAttached, once it is attached to this background,
// whose id goes into the record. Code after this call must not count on the plate being in the
// list.
void GameBackground::ShowPlateRequest(float x) {
    EntityManager& entities = GameEntry::Entity();
    // The record comes from the pool prepared in OnInit, under a fresh serial id for each plate.
    auto data = m_PlateRecords.Acquire(EntityExtension::GenerateSerialId(entities), Constant::EntityData::Plate, Id());
    // Plates stand on the desk belt; their position is local to this background once attached.
    const float y = m_ConveyorBelt != nullptr ? Object().InverseTransformPoint(m_ConveyorBelt->WorldPosition()).y : 0.0f;
    data->SetPosition({x, y, 0.0f});
    EntityExtension::ShowPlate(entities, data);
}

// Asks for the first plate only. Each starting plate that attaches makes OnAttached ask for the
// next, so the list fills in order from right to left.
void GameBackground::InitPlates() { ShowPlateRequest(-2.0f * GapBetweenPaltes()); }

// Gives null when the index names no plate, for instance before the first one has attached, so
// callers have to test the result. The negative case is ruled out before the cast, which would
// turn it into a huge index.
Plate* GameBackground::GetCurrentPlate() const {
    if (curIndex < 0 || static_cast<std::size_t>(curIndex) >= plates.size()) return nullptr;
    return plates[static_cast<std::size_t>(curIndex)];
}

// Drives the start of a level: plates are requested one after another, and the slide begins only
// when the last has attached. Once that is done, a further plate is simply added at the end.
void GameBackground::OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData) {
    Entity::OnAttached(childEntity, parentTransform, userData);
    if (auto* plate = dynamic_cast<Plate*>(&childEntity)) {
        plates.push_back(plate);
        if (initCompleted) return;
        const std::size_t count = plates.size();
        if (count < static_cast<std::size_t>(kStartingPlateCount)) {
            // With one plate attached the next starts at -(1 + 2) = -3 gaps, with two at -4. Plate
            // i thus starts at -(i + 2) gaps and slides to -i gaps, which is two gaps for each of
            // them.
            ShowPlateRequest(-static_cast<float>(count + 2) * GapBetweenPaltes());
        } else {
            preMovingWithPlate = true;
            initCompleted = true;
        }
        return;
    }
    if (auto* exhaust = dynamic_cast<Exhaust*>(&childEntity)) {
        mExhaust = exhaust;
        HookExhaust(*exhaust);
    }
}

void GameBackground::OnDetached(EntityLogic& childEntity, const std::any& userData) {
    if (auto* plate = dynamic_cast<Plate*>(&childEntity)) {
        const auto it = std::find(plates.begin(), plates.end(), plate);
        if (it != plates.end()) {
            const auto index = static_cast<int>(it - plates.begin());
            plates.erase(it);
            // Removing an earlier plate shifts the rest down by one, so the index follows to keep
            // naming the same plate: index 1 becomes 0 when plate 0 goes.
            if (index < curIndex) --curIndex;
        }
    } else if (auto* exhaust = dynamic_cast<Exhaust*>(&childEntity)) {
        // The tween callbacks hold this background and the exhaust; they are removed here so that
        // they cannot run once the two are apart.
        UnhookExhaust(*exhaust);
        if (mExhaust == exhaust) mExhaust = nullptr;
    }
    Entity::OnDetached(childEntity, userData);
}

// Ties the exhaust's tweens to this background: the arrival's end starts the smoke, the
// departure's start removes it, and the departure's end hides the entity. The callbacks are set
// before either tween is played.
void GameBackground::HookExhaust(Exhaust& exhaust) {
    GameObject& object = exhaust.Object();
    Tween* in = TweenSystem::Find(object, Exhaust::kInTweenId);
    Tween* out = TweenSystem::Find(object, Exhaust::kOutTweenId);
    if (in != nullptr) {
        in->SetOnComplete([this, &exhaust] {
            // One smoke effect at a time: an arrival that completes again keeps the one that is
            // there.
            if (mexParticle != nullptr) return;
            const GameObject* source = exhaust.Object().FindIncludingInactive(Exhaust::kParticleName);
            // The effect starts where the named object stands in the exhaust, or at the exhaust
            // itself when there is none.
            const Vector3 at = source != nullptr ? source->WorldPosition() : exhaust.Object().WorldPosition();
            mexParticle = KitchenParticles::Instantiate(exhaust.Object(), Exhaust::kParticleName, Object(), at);
        });
    }
    if (out != nullptr) {
        out->SetOnStart([this] { KitchenParticles::Destroy(mexParticle); });
        out->SetOnComplete([&exhaust] {
            GameObject& exhaustObject = exhaust.Object();
            // Both tweens go back to their start before the entity is hidden, so that the same
            // instance can come down again when it is next shown.
            TweenSystem::Rewind(exhaustObject, Exhaust::kInTweenId);
            TweenSystem::Rewind(exhaustObject, Exhaust::kOutTweenId);
            EntityExtension::HideEntity(GameEntry::Entity(), exhaust);
        });
    }
    // An exhaust that arrives after the plate was already emptied leaves at once.
    TweenSystem::Play(object, exhausting ? Exhaust::kInTweenId : Exhaust::kOutTweenId);
}

void GameBackground::UnhookExhaust(Exhaust& exhaust) {
    GameObject& object = exhaust.Object();
    if (Tween* in = TweenSystem::Find(object, Exhaust::kInTweenId)) in->SetOnComplete({});
    if (Tween* out = TweenSystem::Find(object, Exhaust::kOutTweenId)) {
        out->SetOnStart({});
        out->SetOnComplete({});
    }
}

// While the guide waits at its third step the request goes to the guide and the belt stands still.
// OnFixedUpdate calls this again when the guide has moved on, and only then does StepPlateMove get
// its signal.
void GameBackground::MoveToNextPlate() {
    if (guide1step3) {
        PlayerGuidHelper::SharedHelper().NextStep(3, GetCurrentPlate());
        return;
    }
    moving = true;
}

// Shows the exhaust and sets up the counters that StepExhaust works through on the following fixed
// steps; no copy rises yet.
void GameBackground::StartExhaust() {
    mExhaustId = EntityExtension::GenerateSerialId(GameEntry::Entity());
    EntityExtension::ShowExhaust(GameEntry::Entity(),
                                 std::make_shared<ExhaustData>(mExhaustId, Constant::EntityData::Exhaust, Id()));
    exhausting = true;
    counter = 0.0f;
    startExaustTime = GameEntry::GetEngine().Time().UnscaledTime;
    const Plate* plate = GetCurrentPlate();
    // Index of the lowest copy allowed to rise, starting at the top: 5 copies give 4. The end of
    // the delay lowers it to 3, so copies 4 and 3 go first. An empty plate gives -1, which
    // StepExhaust does not use as an index because it tests for an empty plate.
    curExIndex = plate != nullptr ? static_cast<int>(plate->GetChildResources().size()) - 1 : 0;
}

// Sets the flag that sends the next MoveToNextPlate to the guide, and pauses the game meanwhile.
void GameBackground::Guide1Steop3() {
    guide1step3 = true;
    GameStateHelper::InternalPause();
}

// Scrolls the belt's texture alone until EndPreMoving; the plates do not move with it, unlike in
// StepSlideIn.
void GameBackground::StartPreMovingWithTarget() { preMoving = true; }

void GameBackground::EndPreMoving() { preMoving = false; }

// Runs the belt, the exhaust and the two boards in fixed steps, which is why the rolls can be
// measured in steps. A real pause freezes all of them where they are.
void GameBackground::OnFixedUpdate(float fixedDeltaTime) {
    Entity::OnFixedUpdate(fixedDeltaTime);
    if (GameStateHelper::GameState() == GameState::RealPause) return;
    if (preMoving) TextureAnimate(kPreMoveSpeed * fixedDeltaTime);
    if (guide1step3 && PlayerGuidHelper::SharedHelper().InnerStep == 4) {
        // Cleared before the call, or MoveToNextPlate would turn to the guide again instead of
        // starting the belt.
        guide1step3 = false;
        MoveToNextPlate();
    }
    StepSlideIn(fixedDeltaTime);
    StepPlateMove(fixedDeltaTime);
    // During the exhaust's opening delay the score and the Crazy slider hold still; they go on
    // from the same values afterwards.
    if (!StepExhaust(fixedDeltaTime)) return;
    StepScore();
    StepCrazySlider();
}

void GameBackground::StepSlideIn(float fixedDeltaTime) {
    if (!preMovingWithPlate) return;
    const float step = kPreMoveSpeed * fixedDeltaTime;
    TextureAnimate(step);
    const float gap = GapBetweenPaltes();
    for (std::size_t i = 0; i < plates.size(); ++i) {
        Vector3& position = plates[i]->Object().LocalTransform().LocalPosition;
        position.x = MoveTowards(position.x, -static_cast<float>(i) * gap, step);
    }
    // The front plate's target is 0 and every plate has two gaps to cover at the same speed, so
    // its arrival ends the slide for the whole row.
    if (!plates.empty() && LocalX(*plates.front()) >= 0.0f) preMovingWithPlate = false;
}

void GameBackground::StepPlateMove(float fixedDeltaTime) {
    // A move waits until the row is complete again, so one asked for while a replacement plate is
    // still on its way starts once that plate has attached.
    if (!moving || plates.size() != static_cast<std::size_t>(kStartingPlateCount)) return;
    float d = (m_Data ? m_Data->ConveyorSpeed() : 0.0f) * fixedDeltaTime;
    TextureAnimate(d);
    bool arrived = false;
    const auto next = static_cast<std::size_t>(curIndex + 1);
    if (next < plates.size()) {
        const float nextX = LocalX(*plates[next]);
        // The step would carry the next plate to or past the centre, so it is cut to what is left:
        // at -0.05 with a step of 0.08, d becomes 0.05 and the plate stops at 0.
        if (nextX + d >= 0.0f) {
            // Must come before the index moves on, because GetCurrentPlate would otherwise give
            // the arriving plate.
            if (Plate* current = GetCurrentPlate()) current->ResetMat();
            moving = false;
            ++curIndex;
            d = -nextX;
            arrived = true;
            // Crazy time goes on without waiting for the player, except in a real pause. In other
            // modes the game resumes only if a finger is already down, and pauses otherwise.
            if (GameStateHelper::GameMode() == GameMode::Crazy) {
                if (GameStateHelper::GameState() != GameState::RealPause) GameStateHelper::ResumeGame();
            } else if (KitchenFinger::IsDown()) {
                GameStateHelper::ResumeGame();
            } else {
                GameStateHelper::PauseGame();
            }
        }
    }
    for (Plate* plate : plates) plate->Object().LocalTransform().LocalPosition.x += d;
    if (!arrived || curIndex != 2) return;
    // The plate that left to the right goes; a fresh one waits at the far left.
    Plate* gone = plates.front();
    // The plate leaves the list before it is hidden. OnDetached then finds no entry for it and
    // does not lower the index a second time.
    plates.erase(plates.begin());
    // The plate that has just arrived was at index 2 and is at 1 now that the front one is gone.
    curIndex = 1;
    EntityExtension::HideEntity(GameEntry::Entity(), *gone);
    ShowPlateRequest(-2.0f * GapBetweenPaltes());
}

// Waits out the delay, then lifts the copies off the current plate from the top down until none is
// left. Returns false only while the delay is running, which holds back the steps after it.
bool GameBackground::StepExhaust(float fixedDeltaTime) {
    if (!exhausting) return true;
    // The slack spares an extra step when the sum of steps falls just short: with a delay of 1, a
    // counter at 0.9995 already counts as done.
    if (counter < kExhaustDelay - kNear) {
        counter += fixedDeltaTime;
        if (counter < kExhaustDelay - kNear) return false;
        // At the end of the delay the top two copies start rising together; the ones below follow
        // one interval apart.
        startExaustTime = GameEntry::GetEngine().Time().UnscaledTime;
        curExIndex = std::max(0, curExIndex - 1);
    }
    Plate* plate = GetCurrentPlate();
    if (plate == nullptr || plate->GetChildResources().empty()) {
        // If the exhaust has not attached yet there is nothing to play here; HookExhaust then
        // finds exhausting false and sends it off itself.
        if (mExhaust != nullptr) TweenSystem::Play(mExhaust->Object(), Exhaust::kOutTweenId);
        auto& completed = GameEntry::Event().Acquire<ExhaustCompletedArgs>();
        FireEvent(completed);
        counter = 0.0f;
        exhausting = false;
        return true;
    }
    const double now = GameEntry::GetEngine().Time().UnscaledTime;
    // Each interval lets one more copy join the rise, down to index 0. Unscaled time is used, so
    // the pace does not follow the game's time scale.
    if (now - startExaustTime > kExhaustInterval) {
        startExaustTime = now;
        curExIndex = std::max(0, curExIndex - 1);
    }
    const std::vector<HamBurgResourceBase*>& copies = plate->GetChildResources();
    const int top = static_cast<int>(copies.size()) - 1;
    const float rise = kExhaustRiseSpeed * fixedDeltaTime;
    for (int i = top; i >= curExIndex; --i) copies[static_cast<std::size_t>(i)]->Object().LocalTransform().LocalPosition.y += rise;

    // Only the top copy is tested against the limits, so at most one is taken per step; the one
    // below becomes the top on the next step.
    HamBurgResourceBase* topCopy = copies[static_cast<std::size_t>(top)];
    const float y = topCopy->Object().LocalTransform().LocalPosition.y;
    const float ortho = ResolutionAdapter::OrthoGraphicSize;
    // The shake has a height limit of its own and starts over on each step that the top copy
    // spends above it.
    if (y >= ortho - kExhaustShakeGap - kNear && mExhaust != nullptr)
        TweenSystem::Restart(mExhaust->Object(), Exhaust::kShakeTweenId);
    if (y >= ortho - kExhaustTakeGap - kNear) {
        // Taken off the plate first, so that the plate no longer lists a copy that is being
        // hidden.
        plate->RemoveChildResource(*topCopy);
        EntityExtension::HideEntity(GameEntry::Entity(), *topCopy);
        ActivityHelper::Vibrate(kExhaustVibrateMs);
        PlaySound(Constant::Sound::MaterialThoughExhaust);
    }
    return true;
}

// Turns a duration into a number of fixed steps: 0.5 seconds at 0.02 gives 25. The result is at
// least 1, also for a step of zero, because callers divide by it.
int GameBackground::FixedStepsIn(float seconds) {
    const float step = GameEntry::GetEngine().Time().FixedDeltaTime;
    const long steps = step > 0.0f ? std::lround(seconds / step) : 1L;
    return static_cast<int>(std::max(1L, steps));
}

void GameBackground::SetScoreText(int score) {
    if (m_ScoreText != nullptr) m_ScoreText->SetText(std::to_string(score));
}

// A rollNum other than 0 only sets the target and the pace, and StepScore does the counting; its
// size does not matter. With 0 the score jumps, and the target moves along so that no roll
// follows.
void GameBackground::UpdateScoreText(int score, int rollNum) {
    if (m_ScoreText == nullptr || score == curScore) return;
    if (rollNum != 0) {
        if (GameObject* board = m_ScoreText->Owner().Parent()) TweenSystem::Restart(*board, kScoreZoomTween);
        tagScore = score;
        // From 100 to 350 in 25 steps is 10 a step. A difference of 8 would divide down to 0 and
        // never arrive, so it goes by 1 and finishes after 8 steps; a remainder is caught by
        // StepScore's limit at the target.
        scoreDelta = std::max(1, std::abs(score - curScore) / FixedStepsIn(kScoreRollSeconds));
        return;
    }
    curScore = score;
    tagScore = score;
    SetScoreText(score);
}

void GameBackground::StepScore() {
    if (curScore == tagScore) return;
    // Rolls towards the target in either direction, never past it.
    curScore = curScore < tagScore ? std::min(tagScore, curScore + scoreDelta) : std::max(tagScore, curScore - scoreDelta);
    SetScoreText(curScore);
}

void GameBackground::SetCrazyText(int count, int settingCount) {
    if (m_CrazyText != nullptr) m_CrazyText->SetText(std::to_string(count) + "/" + std::to_string(settingCount));
}

// The value is set before the normalized one is read back, so the fill is scaled by what the
// slider made of it.
void GameBackground::ShowSliderValue(float value) {
    if (m_CrazySlider == nullptr) return;
    m_CrazySlider->SetValue(value);
    // In the world the fill is a sprite, not a UI rect: its width follows the value.
    GameObject* fill = m_CrazySlider->FillRect();
    if (fill != nullptr && fill->GetComponent<RectTransform>() == nullptr)
        fill->LocalTransform().LocalScale.x = m_CrazySlider->NormalizedValue();
}

// Starts a slide from the settled count to the new one; StepCrazySlider carries it out and changes
// the text on arrival.
void GameBackground::UpdateCrazyStatusText(int curValue, int crazyValue) {
    if (m_CrazySlider == nullptr) return;
    if (curValue != mCurCrazyCnt) {
        mTagCrazyCnt = curValue;
        mCrazySettingCnt = crazyValue;
        // Signed, so that the slide can go down as well: from 2 to 5 in 25 steps is 0.12 a step,
        // from 5 to 0 it is -0.2.
        crazyDelta = static_cast<float>(curValue - mCurCrazyCnt) / static_cast<float>(FixedStepsIn(kCrazySlideSeconds));
        mCrazyValue = static_cast<float>(mCurCrazyCnt);
        return;
    }
    // The count is already 0, so no slide will run to write the text; it is written here to show
    // the new maximum.
    if (curValue == 0) {
        mTagCrazyCnt = 0;
        mCrazySettingCnt = crazyValue;
        SetCrazyText(0, crazyValue);
    }
}

void GameBackground::StepCrazySlider() {
    if (mCurCrazyCnt == mTagCrazyCnt) return;
    mCrazyValue += crazyDelta;
    const auto target = static_cast<float>(mTagCrazyCnt);
    // Which side counts as past the target depends on the direction. Landing on the target exactly
    // and making the two counts equal is what ends the slide.
    const bool passed = crazyDelta > 0.0f ? mCrazyValue > target : mCrazyValue < target;
    if (std::fabs(mCrazyValue - target) < kNear || passed) {
        mCrazyValue = target;
        mCurCrazyCnt = mTagCrazyCnt;
        SetCrazyText(mCurCrazyCnt, mCrazySettingCnt);
    }
    // The slider takes a share of the maximum: 2.5 of 10 shows as 0.25. A maximum of 0 shows an
    // empty slider instead of dividing by zero.
    ShowSliderValue(mCrazySettingCnt > 0 ? mCrazyValue / static_cast<float>(mCrazySettingCnt) : 0.0f);
}

// Starts everything that marks Crazy time: the mask, the status sign with its emoji, the
// particles, the status entity and the top floor's tweens.
void GameBackground::PlayCrazyEffect() {
    if (GameObject* mask = Object().FindIncludingInactive(kMaskPath)) TweenSystem::Play(*mask, kCrazyStartTween);
    GameObject* status = Object().FindIncludingInactive(kCrazyStatusPath);
    // The particles play at the emoji, or at the background's own position if the status sign or
    // its emoji is not found.
    Vector3 particleAt = Object().WorldPosition();
    if (status != nullptr) {
        TweenSystem::Restart(*status, kStatusCrazyTween);
        if (GameObject* emoji = status->FindChild(kEmojiName)) {
            emoji->SetActive(true);
            particleAt = emoji->WorldPosition();
        }
    }
    // A copy still playing goes on; a parked one plays again as a new clone would.
    if (crazyParticle == nullptr || !crazyParticle->ActiveSelf())
        crazyParticle = KitchenParticles::Replay(crazyParticle, Object(), kCrazyParticle, Object(), particleAt);
    // The previous status entity goes first: its id is about to be replaced, and without the id it
    // could not be hidden later.
    HideCrazyStatusEntity();
    EntityManager& entities = GameEntry::Entity();
    crazyStatusId = EntityExtension::GenerateSerialId(entities);
    EntityExtension::ShowCrazyEffect(entities, m_CrazyRecords.Acquire(crazyStatusId, Constant::EntityData::Crazy_Status));
    if (GameObject* topFloor = Object().FindIncludingInactive(kTopFloorPath))
        TweenSystem::Restart(*topFloor, kCrazyTween, true);
}

// Slides the count back to 0 and stops the particles and the status entity at once. The emoji, the
// slider fill and the mask keep their look until the mask's closing tween completes, and are
// cleaned up in its callback.
void GameBackground::EndCrazyEffect(int maxCrazyCnt) {
    UpdateCrazyStatusText(0, maxCrazyCnt);
    KitchenParticles::Park(crazyParticle); // kept for the next Crazy time
    HideCrazyStatusEntity();
    if (GameObject* mask = Object().FindIncludingInactive(kMaskPath)) {
        if (Tween* end = TweenSystem::Find(*mask, kCrazyEndTween)) {
            end->SetOnComplete([this] {
                if (GameObject* status = Object().FindIncludingInactive(kCrazyStatusPath))
                    if (GameObject* emoji = status->FindChild(kEmojiName)) emoji->SetActive(false);
                if (GameObject* fill = Object().FindIncludingInactive(kSliderFillPath)) {
                    // Paused before being rewound, so that a fill tween still running stays at its
                    // start.
                    TweenSystem::PauseAll(*fill, false);
                    TweenSystem::RewindAll(*fill, false);
                }
                if (GameObject* maskObject = Object().FindIncludingInactive(kMaskPath)) TweenSystem::RewindAll(*maskObject);
            });
        }
        TweenSystem::Play(*mask, kCrazyEndTween);
    }
    if (GameObject* topFloor = Object().FindIncludingInactive(kTopFloorPath))
        TweenSystem::Restart(*topFloor, kCrazyOutTween, true);
}

// Clears Crazy time at once, without the closing tweens that EndCrazyEffect plays. The counts and
// the slider's value are left as they are.
void GameBackground::ResetCrazyStatus() {
    KitchenParticles::Park(crazyParticle);
    HideCrazyStatusEntity();
    if (GameObject* status = Object().FindIncludingInactive(kCrazyStatusPath))
        if (GameObject* emoji = status->FindChild(kEmojiName)) emoji->SetActive(false);
    if (GameObject* fill = Object().FindIncludingInactive(kSliderFillPath)) {
        TweenSystem::PauseAll(*fill, false);
        TweenSystem::RewindAll(*fill, false);
    }
    if (GameObject* mask = Object().FindIncludingInactive(kMaskPath)) TweenSystem::RewindAll(*mask);
    if (GameObject* topFloor = Object().FindIncludingInactive(kTopFloorPath)) {
        TweenSystem::ForEachTween(*topFloor, true, [](Tween& tween) {
            // The display's own tween is spared, so what it has done to the display stays while
            // the rest of the top floor goes back.
            if (tween.Id() != kDisplayDownTween) tween.Rewind();
        });
    }
}

// An id of 0 means that no status entity is shown. The entity may have gone by other means, so the
// manager is asked first; clearing the id makes a repeated call harmless.
void GameBackground::HideCrazyStatusEntity() {
    if (crazyStatusId == 0) return;
    EntityManager& entities = GameEntry::Entity();
    if (entities.HasEntity(crazyStatusId)) entities.HideEntity(crazyStatusId);
    crazyStatusId = 0;
}

// The exhaust's smoke is made anew for each exhaust and is destroyed, while the Crazy effect is
// only parked for the next show.
void GameBackground::PutParticlesAway() {
    KitchenParticles::Destroy(mexParticle);
    KitchenParticles::Park(crazyParticle);
}

// Puts the decoration, the curtain, the closed sign and the order sign in their places for before
// the rise. Without a decoration nothing is changed, the order sign included.
void GameBackground::ResetStatus() {
    GameObject* decoration = Object().FindIncludingInactive(kDecorationPath);
    if (decoration == nullptr) return;
    decoration->LocalTransform().LocalPosition.y = kDecorationStartY;
    if (GameObject* curtain = Object().FindIncludingInactive(kCurtainPath))
        curtain->LocalTransform().LocalPosition.y = kCurtainStartY;
    if (GameObject* closed = Object().FindIncludingInactive(kStatusClosedPath)) {
        // The closed sign may carry a text, a sprite or both, so each is made opaque separately;
        // only the alpha changes and the colour stays.
        if (auto* text = closed->GetComponent<TextMesh>()) {
            Color color = text->GetColor();
            color.a = 1.0f;
            text->SetColor(color);
        }
        if (auto* renderer = closed->GetComponent<SpriteRenderer>()) {
            Material& material = renderer->MaterialInstance();
            Color color = material.GetColor();
            color.a = 1.0f;
            material.SetColor(color);
        }
    }
    // A height of zero folds the status sign flat, so it is not seen until something scales it up
    // again.
    if (GameObject* status = Object().FindIncludingInactive(kCrazyStatusPath))
        status->LocalTransform().LocalScale.y = 0.0f;
    HangOrderSign(false);
}

} // namespace Vedevuz
