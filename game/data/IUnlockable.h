// An item the shop can unlock (an ingredient or a decoration row): its name, id, picture and
// lock flag in the player data.
#pragma once

#include "game/base/DataEnums.h"

#include <optional>
#include <string>

namespace Vedevuz {

class IUnlockable {
public:
    virtual ~IUnlockable() = default;

    // Localisation key of the item's name.
    virtual const std::string& GetUnlockItemName() const = 0;
    // The row Id.
    virtual int GetItemId() const = 0;
    // Asset path of the item's picture, or none when the item has none.
    virtual std::optional<std::string> GetUnlockItemPath() const = 0;
    // Stores the item's lock flag (true = locked) in the player data; needs a bound GameEntry.
    // The row itself does not change, so this is callable on the shared read-only rows.
    virtual void UpdateLockState(bool state) const = 0;
    virtual Vedevuz::UnLockType UnLockType() const = 0;
    // False for ingredients, true for decorations.
    virtual bool IsDecoration() const = 0;

protected:
    IUnlockable() = default;
    IUnlockable(const IUnlockable&) = default;
    IUnlockable& operator=(const IUnlockable&) = default;
};

} // namespace Vedevuz
