// The item unlock dialog.
#include "game/screens/ItemUnlockForm.h"

#include "engine/core/Log.h"
#include "game/base/Constant.h"
#include "game/data/IUnlockable.h"

namespace Vedevuz {

// Turns the data given at opening into the name and picture of the shared unlock dialog, after the
// base has opened.
void ItemUnlockForm::OnOpen(const std::any& userData) {
    UnlockFormBase::OnOpen(userData);
    // any_cast needs the exact type: a pointer to a derived class counts as no item.
    const auto* const* item = std::any_cast<const IUnlockable*>(&userData);
    // A wrong type and a stored null both give null, which also clears an earlier opening's item.
    m_ItemData = item != nullptr ? *item : nullptr;
    if (m_ItemData == nullptr) {
        Log::Error("ItemUnlockForm: opened without an unlocked item (const IUnlockable*) as its data; nothing to present");
        return;
    }
    Present(m_ItemData->GetUnlockItemName(), m_ItemData->GetUnlockItemPath());
}

int ItemUnlockForm::UnlockSoundId() const { return Constant::Sound::UnlockMaterial; }

} // namespace Vedevuz
