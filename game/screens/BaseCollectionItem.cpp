// The common part of the screens' list and page items.
#include "game/screens/BaseCollectionItem.h"

#include "engine/ui/TextComponents.h"
#include "game/base/GameEntry.h"
#include "game/data/SoundExtension.h"

#include <vector>

namespace Vedevuz {

// Gives concrete screen items their shared services: visibility acts on the item's object,
// localising gathers the UI texts below that object and hands them to the owned helper, and sounds
// go to the game's sound code. The number PlaySound returns is what StopSound expects.
BaseCollectionItem::BaseCollectionItem(GameObject& object)
    : m_Helper(std::make_unique<LocalizeFormatHelper>()), m_Object(&object) {}

void BaseCollectionItem::InternalSetVisible(bool visible) { m_Object->SetActive(visible); }

void BaseCollectionItem::LocalizedTexts() {
    std::vector<UIText*> texts;
    m_Object->GetComponentsInChildren(texts);
    m_Helper->LocalizedTexts(texts);
}

std::optional<int> BaseCollectionItem::PlaySound(int soundId) { return SoundExtension::PlaySound(soundId); }

void BaseCollectionItem::StopSound(int serialId) { GameEntry::Sound().StopSound(serialId); }

} // namespace Vedevuz
