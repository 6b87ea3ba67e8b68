// The base of every list or page item of the screens (a scene page of the target board, a shop
// row): the item's object, its own text localiser, showing and hiding, and its sounds. An item
// is made over an object of its screen's layout and lives no longer than that object.
#pragma once

#include "engine/objects/GameObject.h"
#include "game/host/LocalizeFormatHelper.h"

#include <memory>
#include <optional>
#include <string>

namespace Vedevuz {

class BaseCollectionItem {
public:
    virtual ~BaseCollectionItem() = default;
    BaseCollectionItem(const BaseCollectionItem&) = delete;
    BaseCollectionItem& operator=(const BaseCollectionItem&) = delete;

    GameObject& Object() const { return *m_Object; }
    // The name of the item's object.
    const std::string& Name() const { return m_Object->Name(); }
    void SetName(std::string name) { m_Object->SetName(std::move(name)); }

    // Shows or hides the item's object.
    virtual void InternalSetVisible(bool visible);
    // Localises every UI text of the item's subtree, inactive ones included, through m_Helper.
    virtual void LocalizedTexts();

    // The sound of the "Sound" row; its serial id, or none when there is no such row.
    std::optional<int> PlaySound(int soundId);
    // Stops a sound by its serial id.
    void StopSound(int serialId);

protected:
    explicit BaseCollectionItem(GameObject& object);

    std::unique_ptr<LocalizeFormatHelper> m_Helper;

private:
    GameObject* m_Object;
};

} // namespace Vedevuz
