// The plate on the desk: stacks the copies of the arriving ingredients from the bottom bun up,
// glows when its flag arrives, plays the finishing sequence of a burger (flag flight, particles,
// bounce) and reports its end with SucEffectFinishedArgs.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/event/EventPool.h"
#include "game/base/events/EventEnums.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/PlateRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

class BurgerPicturePool;
class HamBurgResourceBase;
class Flag;

class Plate : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::Plate;
    // Drops its glow material's load still in progress.
    ~Plate() override;
    // Name of the holder of the copies, a child of the plate at local (0, 0, -1).
    static constexpr const char* kContName = "Cont";
    static constexpr const char* kGlowMaterialAsset = "Assets/Game/Materials/BurgerBorder.mat";
    static constexpr const char* kGlowProperty = "_GlowStrength";
    static constexpr const char* kCompleteParticle = "P_Burger_Complete";
    static constexpr const char* kPerfectParticle = "P_Burger_Perfect";
    // Rise of each further copy over the one below it, in world units.
    static constexpr float kLayerHeight = 0.19f;
    // Local y of the bottom bun on the holder.
    static constexpr float kBaseHeight = 0.15f;
    static constexpr float glowDuration = 0.3f;
    static constexpr float maxGlowStrength = 0.3f;
    static constexpr float kGlowStartStrength = 0.1f;
    static constexpr float kGlowSpeed = 0.5f;
    // The flag starts this high over the top bun and lands at this share of the bun's height.
    static constexpr float kFlagStartHeight = 3.0f;
    static constexpr float kFlagLandShare = 0.6f;
    static constexpr float kBouncePeak = 1.2f;
    // Scale of a UI copy of the burger.
    static constexpr float kImageScale = 0.8f;

    void OnInit(const std::any& userData) override;
    // Empties the plate, puts the bottom bun on and attaches to its background (PlateData).
    void OnShow(const std::any& userData) override;
    // Hides the copies and the flag still held and stops listening for them.
    void OnHide(bool isShutdown, const std::any& userData) override;
    // A copy or the flag taken away (the exhaust, hiding) leaves the plate's lists.
    void OnDetached(EntityLogic& childEntity, const std::any& userData) override;
    // Glow, flag flight, particles and bounce.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Requests a copy of ingredient typeId on this plate: the bottom bun (100) at the plate,
    // any other one layer higher per copy already requested (and the stacking sound).
    void AddResource(int typeId);
    void InitHamburgBottom();
    // Starts the finishing sequence; the flag flies once the top copy is a top bun. Nothing
    // for a Failure burger (the exhaust takes it).
    void PlaySuccessEffect();
    // Points to show when the finishing sequence lands the flag.
    void ShowPoints(int points);
    // A UI picture of the burger (plate sprite first; the copies and the flag join when the
    // flag arrives). Kept under the UI holder "UIBurgers", not owned by the plate. Its objects
    // come from pool while it lives and has some, else they are made then.
    GameObject* ToImage(const std::shared_ptr<BurgerPicturePool>& pool = nullptr);
    // The burger's frame for the guide, in pixels: (0, centre y, plate width, height).
    Vector4 GetVec() const;
    // A new empty copy list, no flag, nothing requested.
    void ResetPlate();
    // Every renderer that took the glow material gets the plate's own material back.
    void ResetMat();
    // Writes the glow strength to the glow material of the plate, the copies and the flag.
    void SetGlowStrength(float strength);
    // Copies on the plate, bottom first.
    const std::vector<HamBurgResourceBase*>& GetChildResources() const { return ChildResources; }
    // Forgets a copy (the exhaust took it); nothing for one not on the plate.
    void RemoveChildResource(HamBurgResourceBase& resource);
    MakingFlag GetMakingFlag() const { return m_MakingFlag; }
    void SetMakingFlag(MakingFlag value) { m_MakingFlag = value; }
    // World width of the plate sprite as drawn (0 without a renderer).
    float DrawnWidth() const;

    SpriteRenderer* Renderer() const { return m_Renderer; }
    GameObject* Cont() const { return m_Cont; }
    Flag* GetFlag() const { return flag; }
    int ResourceAddedCount() const { return resourceAddedCount; }
    bool FlagPlayAnim() const { return flagPlayAnim; }
    bool Bouncing() const { return playSEffect; }
    bool GlowActive() const { return addedGlowMat; }
    float CurrentGlowStrength() const { return curGlowStrength; }

private:
    void OnChildShown(const void* sender, const GameEventArgs& e);
    void AdoptResource(HamBurgResourceBase& resource);
    void AdoptFlag(Flag& shownFlag);
    void FillImage();
    void LoadGlowMaterial();
    // Loads the glow material only to make the plate's copy of it, so that the plate's first
    // glow copies nothing; a failure is left to the glow's own load to report.
    void PrepareGlowMaterial();
    void StopGlowLoad();
    void OnGlowMaterialLoaded(const std::shared_ptr<Material>& material);
    void StepGlow(float elapseSeconds);
    void StepFlag(float elapseSeconds);
    void LandFlag();
    void StepParticles();
    void StepBounce(float elapseSeconds);
    // Renderers that take the glow: the plate's, each copy's and the flag's.
    template <class F>
    void ForEachGlowRenderer(F&& f);
    bool UIImageAlive() const;

    // Layer (0 = the bottom bun) of each copy requested and not shown yet, by entity id.
    struct PendingLayer {
        int EntityId;
        int Layer;
    };
    int TakePendingLayer(int entityId);
    // The pools the plate takes its copies', flag's and points' records from: its background's
    // (the entity its record names as parent) when that is a kitchen background, else its own.
    PlateRecords& Records();

    int resourceAddedCount = 0;
    std::vector<PendingLayer> m_PendingLayers;
    // The records of a plate shown without a kitchen background (Records()).
    PlateRecords m_OwnRecords;
    std::vector<HamBurgResourceBase*> ChildResources;
    GameObject* m_Cont = nullptr;
    bool playSEffect = false;
    bool decrease = false;
    float effectSpeed = 2.0f;
    float flagSpeed = 1.0f;
    Flag* flag = nullptr;
    bool flagShown = false;
    Vector3 flagTarget;
    bool flagPlayAnim = false;
    // The particle copies of the last landings, children of the plate: playing, or parked
    // (inactive) for the next landing.
    GameObject* perParticle = nullptr;
    GameObject* sucParticle = nullptr;
    int points = 0;
    bool showPoints = false;
    GameObject* uiGameObject = nullptr;
    std::weak_ptr<const char> m_UIImageLife;
    // The pool the picture's parts come from when the flag arrives.
    std::weak_ptr<BurgerPicturePool> m_PicturePool;
    bool addedGlowMat = false;
    std::shared_ptr<Material> defaultMat;
    bool m_DefaultMatTaken = false;
    std::shared_ptr<Material> m_GlowMat;
    std::shared_ptr<const Material> m_GlowSource; // as loaded, shared with the loader
    double glowStartTime = 0.0;
    float curGlowStrength = 0.0f;
    MakingFlag m_MakingFlag = MakingFlag::UnKnown;

    SpriteRenderer* m_Renderer = nullptr;
    // Token of the PlateChildShownArgs handler, subscribed from OnInit to the destructor.
    int m_ChildShownToken = 0;
    // kGlowMaterialAsset as the loader takes it, built once: every flag that arrives loads it.
    std::string m_GlowMaterialName = kGlowMaterialAsset;
};

} // namespace Vedevuz
