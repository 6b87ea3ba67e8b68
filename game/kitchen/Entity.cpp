// The kitchen's entity base: transform from the data record, text localisation, sounds.
#include "game/kitchen/Entity.h"

#include "engine/anim/TweenSystem.h"
#include "engine/ui/TextComponents.h"
#include "game/base/GameEntry.h"
#include "game/data/SoundExtension.h"
#include "game/kitchen/EntityExtension.h"
#include "game/ui/GamePrefabComponents.h"

#include <string>
#include <vector>

namespace Vedevuz {

namespace {

// Components of type T on the active objects of the subtree (an inactive object hides its subtree).
template <class T>
void CollectActive(const GameObject& object, std::vector<T*>& out) {
    // Stops before descending, so an active child under an inactive parent is left out as well;
    // testing each object's own flag is enough because the walk comes down from the root.
    if (!object.ActiveSelf()) return;
    object.GetComponents(out);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), out);
}

} // namespace

void Entity::OnInit(const std::any& userData) {
    EntityLogic::OnInit(userData);
    m_CachedAnimation = Object().GetComponent<LegacyAnimation>();
    // The localiser has to exist before LocalizedTexts runs, which otherwise returns without
    // touching a text. The language is noted here so that a later OnShow can tell whether these
    // texts are out of date.
    m_LocalizeHelper = std::make_unique<LocalizeFormatHelper>();
    m_TextLanguage = GameEntry::Localization().GetLanguage();
    LocalizedTexts();
    GamePrefabComponents::StartAll(Object());
}

void Entity::OnShow(const std::any& userData) {
    EntityLogic::OnShow(userData);
    // Checked before the record is looked at, so an instance shown again after a language switch
    // gets new strings even when its user data carries no record.
    if (m_LocalizeHelper && m_TextLanguage != GameEntry::Localization().GetLanguage()) OnLanguageChanged();
    m_EntityData = EntityData::From(userData);
    // Without a record the object keeps the name and transform it already had.
    if (!m_EntityData) return;
    SetName("[Entity " + std::to_string(Id()) + "]");
    Transform& transform = Object().LocalTransform();
    if (!m_EntityData->UseNativePosition) transform.LocalPosition = m_EntityData->Position();
    transform.LocalRotation = m_EntityData->Rotation();
    transform.LocalScale = m_EntityData->Scale();
}

void Entity::OnHide(bool isShutdown, const std::any& userData) { EntityLogic::OnHide(isShutdown, userData); }

void Entity::OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData) {
    EntityLogic::OnAttached(childEntity, parentTransform, userData);
}

void Entity::OnDetached(EntityLogic& childEntity, const std::any& userData) {
    EntityLogic::OnDetached(childEntity, userData);
}

void Entity::OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData) {
    EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
}

void Entity::OnDetachFrom(EntityLogic& parentEntity, const std::any& userData) {
    EntityLogic::OnDetachFrom(parentEntity, userData);
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

void Entity::LocalizedTexts() {
    if (!m_LocalizeHelper) return;
    std::vector<TextMesh*> meshes;
    Object().GetComponentsInChildren(meshes);
    m_LocalizeHelper->LocalizedTexts(meshes);
    std::vector<RichUIText*> richTexts;
    CollectActive(Object(), richTexts);
    m_LocalizeHelper->LocalizedTexts(richTexts);
    std::vector<UIText*> texts;
    Object().GetComponentsInChildren(texts);
    m_LocalizeHelper->LocalizedTexts(texts);
}

void Entity::OnLanguageChanged() {
    // Noted even when there is no localiser. An override that skips this base method leaves the
    // old language in place, and every later OnShow would then call it again.
    m_TextLanguage = GameEntry::Localization().GetLanguage();
    if (!m_LocalizeHelper) return;
    std::vector<TextElement*> texts;
    Object().GetComponentsInChildren(texts);
    m_LocalizeHelper->Relocalize(texts);
}

void Entity::FireEvent(GameEventArgs& e) const {
    // The cast fixes which base pointer becomes the untyped sender: SenderEntity turns the void
    // pointer back into an EntityLogic, so both sides must use that same type.
    GameEntry::Event().Fire(static_cast<const EntityLogic*>(this), e);
}

std::optional<int> Entity::PlaySound(int soundId) { return SoundExtension::PlaySound(soundId); }

void Entity::HideAfterTween(const char* tweenId) {
    // The handler is appended to the tween and stays for later completions, so one call from
    // OnInit serves every showing; a second call with the same id would add a second handler. The
    // id is compared only during this walk and is not kept by the handler.
    TweenSystem::ForEachTween(Object(), true, [this, tweenId](Tween& tween) {
        if (tween.Id() != tweenId) return;
        tween.AppendOnComplete([this] {
            // Rewound while the entity is still shown, so a reused instance starts from the first
            // frame of its tweens. The availability test skips the hide when the entity is no
            // longer up.
            TweenSystem::RewindAll(Object(), true);
            if (IsAvailable()) EntityExtension::HideEntity(GameEntry::Entity(), *this);
        });
    });
}

} // namespace Vedevuz
