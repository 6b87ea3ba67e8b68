// The base of every kitchen entity's logic: takes the transform of its data record when shown,
// localises its texts once per instance and plays sounds by table id.
#pragma once

#include "engine/anim/LegacyAnimation.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/GameEventArgs.h"
#include "framework/localization/LocalizationManager.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/kitchen/EntityData.h"

#include <any>
#include <memory>
#include <optional>

namespace Vedevuz {

class Entity : public EntityLogic {
public:
    // Once per instance: caches the object's own animation (or none), creates the text
    // localiser and localises the texts.
    void OnInit(const std::any& userData) override;
    // With an EntityData record (std::shared_ptr<EntityData>): keeps it, names the object
    // "[Entity <id>]", sets the local position unless UseNativePosition, and always the local
    // rotation and scale. Any other user data leaves no record.
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData) override;
    void OnDetached(EntityLogic& childEntity, const std::any& userData) override;
    void OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData) override;
    void OnDetachFrom(EntityLogic& parentEntity, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Localises, in order, the 3D texts of the whole subtree (inactive included), the rich UI
    // texts of the active part and the plain UI texts of the whole subtree.
    virtual void LocalizedTexts();
    // The language has changed while the entity was loaded: the texts the localiser gave show
    // the new language's strings. Entities that write texts from code override it to write them
    // again. A showing in another language than the texts were made in calls it too.
    virtual void OnLanguageChanged();

    // Called from OnInit: each time the tween tweenId (on the entity's object or below) completes,
    // every tween of the entity is rewound and the entity hides itself (a one-shot effect).
    void HideAfterTween(const char* tweenId);

    // Plays the sound of the "Sound" row, not bound to the entity; its serial id or none.
    std::optional<int> PlaySound(int soundId);

    // Fires a record taken from GameEntry::Event().Acquire<T>() with this entity as the sender.
    void FireEvent(GameEventArgs& e) const;
    // The entity that fired a record through FireEvent; null for any other sender.
    static const Entity* SenderEntity(const void* sender) {
        return dynamic_cast<const Entity*>(static_cast<const EntityLogic*>(sender));
    }

    // The animation component of the entity's own object, taken at init; null when it has none.
    LegacyAnimation* CachedAnimation() const { return m_CachedAnimation; }
    // The record of the current showing, or null.
    const std::shared_ptr<EntityData>& GetEntityData() const { return m_EntityData; }

protected:
    std::shared_ptr<EntityData> m_EntityData;
    std::unique_ptr<LocalizeFormatHelper> m_LocalizeHelper;

private:
    LegacyAnimation* m_CachedAnimation = nullptr;
    Language m_TextLanguage = Language::Unspecified; // the language the texts were made in
};

} // namespace Vedevuz
