// The dialog that presents an ingredient or a decoration just unlocked (opened by
// UIExtension::OpenItemUnlockForm with the item): its picture and localised name.
#pragma once

#include "game/screens/UnlockFormBase.h"

namespace Vedevuz {

class IUnlockable;

class ItemUnlockForm : public UnlockFormBase {
public:
    // A const IUnlockable* as userData shows that item; anything else is logged and the layout's
    // texts stay.
    void OnOpen(const std::any& userData) override;

    const IUnlockable* ItemData() const { return m_ItemData; }

protected:
    int UnlockSoundId() const override;
    const char* FormName() const override { return "ItemUnlockForm"; }

private:
    const IUnlockable* m_ItemData = nullptr;
};

} // namespace Vedevuz
