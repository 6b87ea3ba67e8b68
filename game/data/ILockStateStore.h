// Where the unlockable rows store their lock flags: the saved player data implements it. The
// rows are read-only and sit below the player data, so they write through this and nothing more.
#pragma once

namespace Vedevuz {

class ILockStateStore {
public:
    virtual ~ILockStateStore() = default;
    // True = locked.
    virtual void SetMaterialLockState(int materialId, bool value) = 0;
    virtual void SetDecorationLockState(int decorationId, bool value) = 0;

protected:
    ILockStateStore() = default;
    ILockStateStore(const ILockStateStore&) = default;
    ILockStateStore& operator=(const ILockStateStore&) = default;
};

} // namespace Vedevuz
