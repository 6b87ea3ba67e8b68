// The plate: stacking of the copies, the glow, the finishing sequence and the burger's pictures.
#include "game/kitchen/Plate.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/base/Constant.h"
#include "game/base/events/PlateChildShownArgs.h"
#include "game/base/events/SucEffectFinishedArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/kitchen/BurgerPicturePool.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/Flag.h"
#include "game/kitchen/GameBackground.h"
#include "game/kitchen/HamburgBottom.h"
#include "game/kitchen/HamBurgResourceBase.h"
#include "game/kitchen/HamburgTop.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/KitchenParticles.h"
#include "game/kitchen/MoveTowards.h"
#include "game/kitchen/PointEffect.h"
#include "game/ui/ActivityHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace Vedevuz {

namespace {

// Stacks the copies of a burger's ingredients on a plate and plays its ending. AddResource only
// requests a copy; once it is shown, an event reaches OnChildShown, which attaches it to the
// holder and appends it to ChildResources, bottom first. The flag's arrival fills the UI picture
// and starts the load of the glow. OnUpdate steps the glow, flag flight, particles and bounce,
// each waiting for its own state: landing the flag starts the bounce, and the bounce's end fires
// SucEffectFinishedArgs. An instance serves many burgers, so OnShow and OnHide clear the burger's
// state, while the holder, glow material copy and particle copies are kept.
constexpr int kChildRoom = 10;
constexpr const char* kUIBurgersHolder = "UIBurgers";
constexpr float kPixelsPerUnit = Constant::Size::PxPerUnit;
constexpr int kCompleteVibration = 30;
constexpr int kPerfectVibration = 50;
constexpr float kFlagFlightFactor = 10.0f;
constexpr float kFlagLandTolerance = 0.001f;
constexpr float kGlowTurnTime = 0.15f;

// The sprite's pixel size, or its drawn size in pixels when the pixel size is unknown.
Vector2 PixelSize(const SpriteRenderer& renderer) {
    const Vector2 pixels = renderer.SpritePixelSize();
    // A zero in either dimension counts as unknown; the fallback turns world units into pixels.
    if (pixels.x > 0.0f && pixels.y > 0.0f) return pixels;
    return renderer.DrawnSize() * kPixelsPerUnit;
}

// The holder of the burger pictures under the UI root, made inactive on first use.
GameObject& UIBurgersHolder() {
    GameObject& root = GameEntry::UI().InstanceRoot();
    if (GameObject* holder = root.FindChild(kUIBurgersHolder)) return *holder;
    GameObject& holder = root.AddChild(kUIBurgersHolder);
    holder.SetActive(false);
    return holder;
}

// An object of a burger picture (a rect transform and an image) named name: from the pool when
// there is one, else made now.
std::unique_ptr<GameObject> PictureObject(BurgerPicturePool* pool, std::string_view name, bool root) {
    // The pool keeps whole pictures and their parts apart; root picks between the two.
    if (pool != nullptr) return root ? pool->TakePicture(name) : pool->TakePart(name);
    auto object = std::make_unique<GameObject>(std::string(name));
    object->AddComponent<RectTransform>();
    object->AddComponent<Image>();
    return object;
}

// The results for which LandFlag shows points; UnKnown and Failure are not among them.
bool IsFinishedResult(MakingFlag flag) {
    return flag == MakingFlag::Successful || flag == MakingFlag::Perfect || flag == MakingFlag::CrazyPerfect;
}

} // namespace

Plate::~Plate() {
    // The load callbacks capture this, so a load in progress must be dropped before the plate
    // goes.
    StopGlowLoad();
    // Token 0 means OnInit never subscribed. The IsBound check keeps a plate destroyed after the
    // game entry from reaching for its event component.
    if (m_ChildShownToken != 0 && GameEntry::IsBound())
        GameEntry::Event().Unsubscribe(PlateChildShownArgs::EventId(), m_ChildShownToken);
}

void Plate::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Renderer = Object().GetComponent<SpriteRenderer>();
    ChildResources.reserve(kChildRoom);
    m_PendingLayers.reserve(kChildRoom);
    // The landing effects are copied with the plate, parked: a plate's first burger of each kind
    // replays its copy as later ones do, instead of cloning in the middle of a level.
    if (sucParticle == nullptr) sucParticle = KitchenParticles::Prepare(Object(), kCompleteParticle, Object());
    if (perParticle == nullptr) perParticle = KitchenParticles::Prepare(Object(), kPerfectParticle, Object());
    // For the plate's whole life: the handler looks only at children of the plate while it is
    // shown, and a subscription made at each show would allocate each time.
    m_ChildShownToken = GameEntry::Event().Subscribe(
        PlateChildShownArgs::EventId(), [this](const void* sender, const GameEventArgs& e) { OnChildShown(sender, e); });
    PrepareGlowMaterial();
}

void Plate::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    // The last burger's picture is forgotten, not destroyed: it belongs to the UI holder, and this
    // showing must not add parts to it.
    uiGameObject = nullptr;
    m_UIImageLife.reset();
    m_PicturePool.reset();
    if (m_Cont == nullptr) {
        m_Cont = Object().FindChild(kContName);
        if (m_Cont == nullptr) m_Cont = &Object().AddChild(kContName);
        m_Cont->LocalTransform().LocalPosition = {0.0f, 0.0f, -1.0f};
        // The ingredients and the flag of a burger are attached here: room for them at once.
        m_Cont->ReserveChildren(kChildRoom + 1);
    }
    // A hide in mid bounce can leave the holder enlarged, and StepBounce starts from whatever
    // scale it finds.
    m_Cont->LocalTransform().LocalScale = Vector3::One();
    m_MakingFlag = MakingFlag::UnKnown;
    flagPlayAnim = false;
    playSEffect = false;
    decrease = false;
    showPoints = false;
    points = 0;
    // Without a cached package sprite the plate keeps the one it has.
    if (const auto package = DecorationHelper::CachedPackage(); package && m_Renderer) m_Renderer->SetSprite(*package);
    Vector3 position = Object().WorldPosition();
    position.z = -1.0f;
    // Set before the bottom bun is requested, since AddResource takes the copy's position from the
    // plate.
    Object().SetWorldPosition(position);

    // The reset must come first: it zeroes the request count, so the bun takes layer 0 and the
    // next ingredient layer 1.
    ResetPlate();
    InitHamburgBottom();

    if (const auto data = std::dynamic_pointer_cast<PlateData>(m_EntityData))
        EntityExtension::AttachEntity(GameEntry::Entity(), *this, data->ParentEntityId, {});
    addedGlowMat = false;
}

void Plate::OnHide(bool isShutdown, const std::any& userData) {
    if (!isShutdown) {
        EntityManager& entities = GameEntry::Entity();
        for (EntityLogic* child : entities.GetChildEntities(Id())) {
            // Only entities hanging on the holder are hidden; anything else attached to the plate
            // is left to others.
            if (child->Id() != 0 && child->IsAvailable() && child->Object().Parent() == m_Cont)
                entities.HideEntity(*child);
        }
    }
    // Stopped before the materials are restored, so that no late load puts the glow on a hidden
    // plate.
    StopGlowLoad();
    // ResetMat walks ChildResources and flag, so it has to run before both are cleared below.
    if (addedGlowMat) ResetMat();
    addedGlowMat = false;
    ChildResources.clear();
    m_PendingLayers.clear();
    flag = nullptr;
    flagPlayAnim = false;
    playSEffect = false;
    // The copies stay under the plate, parked, for its next burgers.
    KitchenParticles::Park(sucParticle);
    KitchenParticles::Park(perParticle);
    Entity::OnHide(isShutdown, userData);
}

void Plate::OnDetached(EntityLogic& childEntity, const std::any& userData) {
    // A child may be neither a copy nor the flag, and a copy may have been removed already; both
    // cases pass without effect.
    if (auto* resource = dynamic_cast<HamBurgResourceBase*>(&childEntity)) RemoveChildResource(*resource);
    if (&childEntity == flag) flag = nullptr;
    Entity::OnDetached(childEntity, userData);
}

void Plate::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // The order lets a landing carry on at once: StepFlag sets playSEffect, and StepBounce takes
    // its first step in the same update.
    StepGlow(elapseSeconds);
    StepFlag(elapseSeconds);
    StepParticles();
    StepBounce(elapseSeconds);
}

void Plate::AddResource(int typeId) {
    EntityManager& entities = GameEntry::Entity();
    const int entityId = EntityExtension::GenerateSerialId(entities);
    auto data = Records().Copies.Acquire(entityId, typeId, 0, Id());
    Vector3 position = Object().WorldPosition();
    if (typeId != Constant::EntityData::HamburgBottom) {
        // The count includes the bottom bun: the first ingredient is requested 0.19 above the
        // plate, the second 0.38.
        position.y += static_cast<float>(resourceAddedCount) * kLayerHeight;
        PlaySound(Constant::Sound::BurgerMaterialSuperimposed);
    }
    data->SetPosition(position);
    data->ParentIsPlate = true;
    // Noted before the show request, so the layer is known whenever the copy reports in. It is
    // fixed at the request, which keeps the heights right even if copies arrive in another order.
    m_PendingLayers.push_back({entityId, typeId == Constant::EntityData::HamburgBottom ? 0 : resourceAddedCount});
    ++resourceAddedCount;
    EntityExtension::ShowPlateHamburgRes(entities, data);
}

PlateRecords& Plate::Records() {
    // The background is looked up by id at each call, so a plate whose parent is gone, or is
    // another kind of entity, falls back to its own records.
    if (const auto* data = dynamic_cast<const PlateData*>(m_EntityData.get()))
        if (auto* background = dynamic_cast<GameBackground*>(GameEntry::Entity().GetEntity(data->ParentEntityId)))
            return background->PlateChildRecords();
    return m_OwnRecords;
}

void Plate::InitHamburgBottom() { AddResource(Constant::EntityData::HamburgBottom); }

void Plate::PlaySuccessEffect() {
    // A spoiled burger leaves with the exhaust; its plate must not also report a finished one.
    if (m_MakingFlag == MakingFlag::Failure) return;
    // This only arms the sequence. StepFlag does the rest in later updates, waiting for a top bun
    // on top and then for the flag itself.
    decrease = false;
    flagPlayAnim = true;
}

void Plate::ShowPoints(int newPoints) {
    // Held until LandFlag, so this has to be called before the flag lands. Points still unshown
    // are dropped at the next OnShow.
    points = newPoints;
    showPoints = true;
}

GameObject* Plate::ToImage(const std::shared_ptr<BurgerPicturePool>& pool) {
    // Held weakly: the parts are taken only when the flag arrives, and the pool may be gone by
    // then.
    m_PicturePool = pool;
    // "UIBurger [Entity <id>]", written in place.
    constexpr std::string_view kPrefix = "UIBurger [Entity ";
    // The prefix takes 17 characters, an int at most 11 and the bracket one, 29 in all. The text
    // is not null-terminated, so its length travels with it.
    char name[64];
    char* end = std::copy(kPrefix.begin(), kPrefix.end(), name);
    end = std::to_chars(end, name + sizeof(name) - 1, Id()).ptr;
    *end++ = ']';
    GameObject& holder = UIBurgersHolder();
    // Makes room for the pool's pictures beside those already there, and for at least
    // UIBurgerMaxCount, so that adding them need not grow the list each time.
    if (pool != nullptr) holder.ReserveChildren(std::max<std::size_t>(Global::UIBurgerMaxCount, holder.ChildCount() + pool->Pictures()));
    GameObject& image = holder.AdoptChild(PictureObject(pool.get(), std::string_view(name, static_cast<std::size_t>(end - name)), true));
    Image& picture = *image.GetComponent<Image>();
    picture.SetRaycastTarget(false);
    if (m_Renderer) {
        picture.AssignSprite(m_Renderer->SpriteName(), PixelSize(*m_Renderer));
        picture.SetNativeSize();
    }
    uiGameObject = &image;
    // The plate does not own the picture, so it keeps a weak token of the image's life;
    // UIImageAlive checks it before the raw pointer is used again.
    m_UIImageLife = picture.LifeToken();
    return uiGameObject;
}

// Measures from the plate's lower edge to the upper edge of the topmost thing: the flag, else the
// last copy, else the plate itself. With 100 pixels per unit, a plate at y 0 and 40 pixels high
// has its bottom at -20; a top copy at y 1 and 60 pixels high reaches 130, giving height 150 and
// centre 55.
Vector4 Plate::GetVec() const {
    const Vector2 platePixels = m_Renderer ? PixelSize(*m_Renderer) : Vector2{};
    const float bottom = Object().WorldPosition().y * kPixelsPerUnit - platePixels.y / 2.0f;
    const GameObject* top = nullptr;
    const SpriteRenderer* topRenderer = nullptr;
    if (flag != nullptr) {
        top = &flag->Object();
        topRenderer = flag->Renderer();
    } else if (!ChildResources.empty()) {
        top = &ChildResources.back()->Object();
        topRenderer = ChildResources.back()->Renderer();
    } else {
        top = &Object();
        topRenderer = m_Renderer;
    }
    const float topPixels = topRenderer ? PixelSize(*topRenderer).y : 0.0f;
    const float height = top->WorldPosition().y * kPixelsPerUnit + topPixels / 2.0f - bottom;
    return {0.0f, bottom + height / 2.0f, platePixels.x, height};
}

// Only the plate's pointers are dropped here; the entities themselves are not hidden. Clearing
// flagShown lets StepFlag request a flag again.
void Plate::ResetPlate() {
    ChildResources.clear();
    ChildResources.reserve(kChildRoom);
    m_PendingLayers.clear();
    flagShown = false;
    flag = nullptr;
    resourceAddedCount = 0;
}

// Reaches a copy or the flag only while the plate still lists it, and skips those without a
// renderer.
template <class F>
void Plate::ForEachGlowRenderer(F&& f) {
    if (m_Renderer) f(*m_Renderer);
    for (HamBurgResourceBase* resource : ChildResources)
        if (SpriteRenderer* renderer = resource->Renderer()) f(*renderer);
    if (flag != nullptr)
        if (SpriteRenderer* renderer = flag->Renderer()) f(*renderer);
}

void Plate::ResetMat() {
    ForEachGlowRenderer([this](SpriteRenderer& renderer) {
        // A renderer that no longer carries the glow copy keeps the material it has.
        if (renderer.SharedMaterial() == m_GlowMat) renderer.SetSharedMaterial(defaultMat);
    });
}

void Plate::SetGlowStrength(float strength) {
    curGlowStrength = strength;
    // The plate, copies and flag share this one material, so a single write reaches them all.
    if (m_GlowMat) m_GlowMat->SetFloat(kGlowProperty, strength);
}

void Plate::RemoveChildResource(HamBurgResourceBase& resource) {
    const auto found = std::find(ChildResources.begin(), ChildResources.end(), &resource);
    // The others keep their order, so back() is still the topmost copy.
    if (found != ChildResources.end()) ChildResources.erase(found);
}

float Plate::DrawnWidth() const {
    if (m_Renderer == nullptr) return 0.0f;
    // The absolute value keeps the width positive for a mirrored plate.
    return m_Renderer->DrawnSize().x * std::fabs(Object().LossyScale().x);
}

int Plate::TakePendingLayer(int entityId) {
    const auto found = std::find_if(m_PendingLayers.begin(), m_PendingLayers.end(),
                                    [entityId](const PendingLayer& p) { return p.EntityId == entityId; });
    // A copy without a noted layer takes the highest one requested: 2 after three requests, and 0
    // when there were none.
    if (found == m_PendingLayers.end()) return std::max(0, resourceAddedCount - 1);
    const int layer = found->Layer;
    m_PendingLayers.erase(found);
    return layer;
}

void Plate::OnChildShown(const void* sender, const GameEventArgs& e) {
    const auto& shown = static_cast<const PlateChildShownArgs&>(e);
    // Every plate subscribes to this event, so each picks out its own children by parent id.
    if (shown.ParentId != Id() || !IsAvailable()) return;
    const Entity* senderEntity = Entity::SenderEntity(sender);
    if (senderEntity == nullptr) return;
    // The record was queued: the sender may have been hidden since it was fired.
    EntityLogic* child = GameEntry::Entity().GetEntity(senderEntity->Id());
    // Also covers an id that finds nothing or belongs to another object by now: only the very
    // entity that sent the event is adopted.
    if (child != senderEntity) return;
    if (auto* resource = dynamic_cast<HamBurgResourceBase*>(child)) AdoptResource(*resource);
    else if (auto* shownFlag = dynamic_cast<Flag*>(child)) AdoptFlag(*shownFlag);
}

void Plate::AdoptResource(HamBurgResourceBase& resource) {
    // The bottom bun gets order 1, the next copy 2 and so on, so each is drawn over those already
    // listed.
    const int order = static_cast<int>(ChildResources.size()) + 1;
    if (!EntityExtension::AttachEntity(GameEntry::Entity(), resource, Id(), kContName)) return;
    if (SpriteRenderer* renderer = resource.Renderer()) {
        renderer->SetSortingLayerName("Default");
        renderer->SetSortingOrder(order);
    }
    const int layer = TakePendingLayer(resource.Id());
    float y = kBaseHeight;
    // The bun rests at 0.15; a copy of layer 2 lies at 0.15 + 2 * 0.19 = 0.53.
    if (resource.ResourceTypeId() != Constant::EntityData::HamburgBottom) y += static_cast<float>(layer) * kLayerHeight;
    // Set after attaching, because the position is relative to the holder.
    resource.Object().LocalTransform().LocalPosition = {0.0f, y, -1.0f};
    ChildResources.push_back(&resource);
}

void Plate::AdoptFlag(Flag& shownFlag) {
    // Read before attaching, which changes the flag's parent and may move it.
    const Vector3 world = shownFlag.Object().WorldPosition();
    // One above the last copy, so the flag is drawn in front of the whole stack.
    const int order = static_cast<int>(ChildResources.size()) + 1;
    if (!EntityExtension::AttachEntity(GameEntry::Entity(), shownFlag, Id(), kContName)) return;
    // The flight runs in world space: the flag stays where it was shown.
    shownFlag.Object().SetWorldPosition(world);
    if (SpriteRenderer* renderer = shownFlag.Renderer()) {
        renderer->SetSortingLayerName("Default");
        renderer->SetSortingOrder(order);
    }
    // Must be set before the calls below: FillImage reads the flag, and the glow reaches it only
    // through this pointer.
    flag = &shownFlag;
    if (UIImageAlive()) FillImage();
    LoadGlowMaterial();
}

bool Plate::UIImageAlive() const { return uiGameObject != nullptr && !m_UIImageLife.expired(); }

// Needs a living picture and a flag already set; AdoptFlag sees to both.
void Plate::FillImage() {
    GameObject& image = *uiGameObject;
    // When the pool is gone this is null, and PictureObject makes the parts itself.
    const std::shared_ptr<BurgerPicturePool> pool = m_PicturePool.lock();
    float lastY = 0.0f;
    float lastHeight = 0.0f;
    for (HamBurgResourceBase* resource : ChildResources) {
        SpriteRenderer* renderer = resource->Renderer();
        if (renderer == nullptr) continue;
        GameObject& part = image.AdoptChild(PictureObject(pool.get(), resource->Name(), false));
        Image& picture = *part.GetComponent<Image>();
        picture.SetRaycastTarget(false);
        picture.AssignSprite(renderer->SpriteName(), PixelSize(*renderer));
        picture.SetNativeSize();
        const Vector3 local = resource->Object().LocalTransform().LocalPosition;
        part.LocalTransform().LocalPosition = {local.x * kPixelsPerUnit, local.y * kPixelsPerUnit, 0.0f};
        // After the loop these two describe the topmost drawn copy, on which the flag is placed.
        lastY = local.y * kPixelsPerUnit;
        lastHeight = PixelSize(*renderer).y;
    }
    if (SpriteRenderer* renderer = flag->Renderer()) {
        GameObject& part = image.AdoptChild(PictureObject(pool.get(), flag->Name(), false));
        // With the pivot at the middle of the left edge, the x set below is where the flag's left
        // side stands.
        part.GetComponent<RectTransform>()->SetPivot({0.0f, 0.5f});
        Image& picture = *part.GetComponent<Image>();
        picture.SetRaycastTarget(false);
        picture.AssignSprite(renderer->SpriteName(), PixelSize(*renderer));
        picture.SetNativeSize();
        const float x = flag->Object().LocalTransform().LocalPosition.x * kPixelsPerUnit;
        // The flag is still high above the bun at this moment, so its landed height is worked out
        // instead of read. A top copy at 50 pixels and 30 high puts it at 50 + 3 + 0.6 * 30 = 71.
        part.LocalTransform().LocalPosition = {x, lastY + 3.0f + kFlagLandShare * lastHeight, 0.0f};
    }
    // Scales the plate picture and the parts under it together, so the parts can be placed in
    // unscaled pixels.
    image.LocalTransform().LocalScale = {kImageScale, kImageScale, 1.0f};
}

void Plate::LoadGlowMaterial() {
    LoadAssetCallbacks callbacks;
    // The same plate object serves many showings; the id tells a load for this burger from one
    // begun for an earlier one.
    const int showing = Id();
    // The load carries the plate as its user data: a hide or the plate's end drops it, so the
    // callback holds no more than std::function keeps without allocating.
    callbacks.Success = [this, showing](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
        if (!IsAvailable() || Id() != showing) return;
        if (const auto material = std::dynamic_pointer_cast<Material>(asset)) OnGlowMaterialLoaded(material);
    };
    // The start-up loads the material first and stops on a failure; one here is said all the same.
    callbacks.Failure = [](const std::string& assetName, LoadResourceStatus, const std::string& error, void*) {
        Log::Error("Plate: the glow material '" + assetName + "' could not be loaded (" + error +
                   "); the plate shows no glow");
    };
    // The plate copies the material and never changes the loaded one, so the loads share it.
    GameEntry::Resource().LoadSharedAsset(m_GlowMaterialName, EntityExtension::kDefaultPriority, std::move(callbacks),
                                          this);
}

void Plate::PrepareGlowMaterial() {
    LoadAssetCallbacks callbacks;
    callbacks.Success = [this](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
        const auto material = std::dynamic_pointer_cast<Material>(asset);
        // A copy already made stays, since renderers may be using it. This callback needs no check
        // that the plate is shown, as it touches no renderer.
        if (!material || m_GlowMat) return;
        m_GlowMat = std::make_shared<Material>(*material);
        m_GlowSource = material;
    };
    callbacks.Failure = [](const std::string&, LoadResourceStatus, const std::string&, void*) {};
    GameEntry::Resource().LoadSharedAsset(m_GlowMaterialName, EntityExtension::kDefaultPriority, std::move(callbacks),
                                          this);
}

void Plate::StopGlowLoad() {
    // Both glow loads pass the plate as user data, so this covers the preparation begun in OnInit
    // too. If that one is dropped, OnGlowMaterialLoaded makes the copy later.
    if (GameEntry::IsBound()) GameEntry::Resource().StopLoading(this);
}

void Plate::OnGlowMaterialLoaded(const std::shared_ptr<Material>& material) {
    // The plate's own copy: the strength it writes reaches its renderers only. The loaded one is
    // kept so that the loader goes on sharing it with the next burger's load.
    if (!m_GlowMat) m_GlowMat = std::make_shared<Material>(*material);
    m_GlowSource = material;
    // The copy still holds the strength at which the last glow ended, so each glow sets its start
    // anew.
    SetGlowStrength(kGlowStartStrength);
    // Taken once, and before the renderers below change over; any later and the glow copy itself
    // would be stored as the default.
    if (!m_DefaultMatTaken && m_Renderer) {
        defaultMat = m_Renderer->SharedMaterial();
        m_DefaultMatTaken = true;
    }
    ForEachGlowRenderer([this](SpriteRenderer& renderer) { renderer.SetSharedMaterial(m_GlowMat); });
    addedGlowMat = true;
    glowStartTime = GameEntry::GetEngine().Time().UnscaledTime;
}

// Strength climbs for 0.15 seconds and then falls. At 0.5 per second it goes from 0.1 to about
// 0.175 and is back near 0.1 at 0.3 seconds, when the glow ends. The turn and the end follow the
// unscaled clock, the change follows elapseSeconds; a strength of 0 ends the glow early.
void Plate::StepGlow(float elapseSeconds) {
    if (!addedGlowMat) return;
    const double t = GameEntry::GetEngine().Time().UnscaledTime - glowStartTime;
    const float change = kGlowSpeed * elapseSeconds;
    SetGlowStrength(t < static_cast<double>(kGlowTurnTime) ? curGlowStrength + change : curGlowStrength - change);
    if (t >= static_cast<double>(glowDuration) || curGlowStrength <= 0.0f) {
        ResetMat();
        addedGlowMat = false;
    }
}

void Plate::StepFlag(float elapseSeconds) {
    if (!flagPlayAnim || ChildResources.empty()) return;
    HamBurgResourceBase& top = *ChildResources.back();
    // The flag is requested once per burger: flagShown covers the updates between the request and
    // the flag's arrival, when flag is still null.
    if (!flagShown && top.ResourceTypeId() == Constant::EntityData::HamburgTop) {
        EntityManager& entities = GameEntry::Entity();
        const Vector3 topPosition = top.Object().WorldPosition();
        auto data =
            Records().Flags.Acquire(EntityExtension::GenerateSerialId(entities), Constant::EntityData::FlagId, Id());
        data->SetPosition(topPosition + Vector3{0.0f, kFlagStartHeight, 0.0f});
        // Measured at the copy's resting scale: a top bun that has just landed may still be popping.
        const float topHeight =
            top.Renderer() ? top.Renderer()->DrawnSize().y * std::fabs(m_Cont->LossyScale().y) : 0.0f;
        // The height is measured in world units: for a top bun 0.5 high the flag lands 0.3 above
        // the bun's position.
        flagTarget = topPosition + Vector3{0.0f, kFlagLandShare * topHeight, 0.0f};
        flagSpeed = 1.0f;
        flagShown = true;
        EntityExtension::ShowFlag(entities, data);
    }
    // The flag has been requested but has not reported in yet, or has left the plate.
    if (flag == nullptr) return;
    // Halfway between the speed and its double, so it grows by half at each update: 1, 1.5, 2.25,
    // 3.375. The growth goes by updates, not by time.
    flagSpeed = Lerp(flagSpeed, flagSpeed * 2.0f, 0.5f);
    GameObject& flagObject = flag->Object();
    // The first step of a 0.02 second update is 1.5 * 0.02 * 10 = 0.3 units. MoveTowards returns
    // the target itself once it is within a step, so the flag cannot overshoot.
    flagObject.SetWorldPosition(
        MoveTowards(flagObject.WorldPosition(), flagTarget, flagSpeed * elapseSeconds * kFlagFlightFactor));
    // Comparing y is enough, as the flag starts straight above its target.
    if (std::fabs(flagObject.WorldPosition().y - flagTarget.y) < kFlagLandTolerance) LandFlag();
}

void Plate::LandFlag() {
    playSEffect = true;
    decrease = false;
    // Ends StepFlag's work, so a burger lands its flag once.
    flagPlayAnim = false;
    // StepFlag has already made sure that the list is not empty.
    const Vector3 at = ChildResources.back()->Object().WorldPosition();
    switch (m_MakingFlag) {
    case MakingFlag::Successful:
        // The copy that Replay returns is kept, so that StepParticles can park it and the next
        // landing can pass it in again.
        sucParticle = KitchenParticles::Replay(sucParticle, Object(), kCompleteParticle, Object(), at);
        ActivityHelper::Vibrate(kCompleteVibration);
        break;
    case MakingFlag::Perfect:
    case MakingFlag::CrazyPerfect:
        perParticle = KitchenParticles::Replay(perParticle, Object(), kPerfectParticle, Object(), at);
        ActivityHelper::Vibrate(kPerfectVibration);
        break;
    // Other results get no particles or vibration, but the bounce set going above still runs and
    // reports its end.
    default: break;
    }
    if (IsFinishedResult(m_MakingFlag) && showPoints) {
        EntityManager& entities = GameEntry::Entity();
        auto data = Records().Points.Acquire(EntityExtension::GenerateSerialId(entities),
                                           Constant::EntityData::BurgerPointId, points);
        EntityExtension::ShowPointEffect(entities, data);
        // Each ShowPoints call is good for one display.
        showPoints = false;
    }
    // Cleared last, because both the effects and the points above depend on the result.
    m_MakingFlag = MakingFlag::UnKnown;
}

// An active copy is one still playing; parked ones are inactive and are passed over.
void Plate::StepParticles() {
    // A finished copy is parked, not destroyed: the next landing plays it again.
    for (GameObject* particle : {sucParticle, perParticle})
        if (particle != nullptr && particle->ActiveSelf() && KitchenParticles::Finished(*particle))
            KitchenParticles::Park(particle);
}

// Swells the holder, and with it the copies and flag, past 1.2 and back to 1. At 2 per second and
// 0.03 second updates the scale goes 1.06, 1.12, 1.18, 1.24, turns there, and then loses 0.06 an
// update until it drops below 1.
void Plate::StepBounce(float elapseSeconds) {
    if (!playSEffect || m_Cont == nullptr) return;
    Vector3& holderScale = m_Cont->LocalTransform().LocalScale;
    float s = holderScale.x;
    if (!decrease) {
        s += effectSpeed * elapseSeconds;
        // The turn comes in the update after the peak is passed, so the largest scale depends a
        // little on the update's length.
        if (s > kBouncePeak) decrease = true;
    } else {
        s -= effectSpeed * elapseSeconds;
    }
    // The last step may fall short of 1, so the scale is set to exactly 1 instead of keeping s.
    if (decrease && s < 1.0f) {
        // The holder keeps its depth scale: its children are placed through it in world space.
        holderScale = {1.0f, 1.0f, holderScale.z};
        // Cleared along with the event, so each landing reports its end once.
        playSEffect = false;
        FireEvent(GameEntry::Event().Acquire<SucEffectFinishedArgs>());
        return;
    }
    holderScale = {s, s, holderScale.z};
}

} // namespace Vedevuz
