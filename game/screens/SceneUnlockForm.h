// The dialog that presents a scene just unlocked (opened by UIExtension::OpenLevelUnlockForm
// with the DRScene row): its picture and localised name. Closing fires AnimationBaseArgs
// TargetUnlockFormClosed, which lets the result board go on.
#pragma once

#include "game/screens/UnlockFormBase.h"

namespace Vedevuz {

class DRScene;

class SceneUnlockForm : public UnlockFormBase {
public:
    // A const DRScene* as userData shows that scene; anything else is logged and the layout's
    // texts stay.
    void OnOpen(const std::any& userData) override;
    // Also fires TargetUnlockFormClosed (not at shutdown).
    void OnClose(bool isShutdown, const std::any& userData) override;

    const DRScene* LevelData() const { return m_LevelData; }

protected:
    int UnlockSoundId() const override;
    const char* FormName() const override { return "SceneUnlockForm"; }

private:
    const DRScene* m_LevelData = nullptr;
};

} // namespace Vedevuz
