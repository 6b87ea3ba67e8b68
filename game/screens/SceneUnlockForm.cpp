// The scene unlock dialog.
#include "game/screens/SceneUnlockForm.h"

#include "engine/core/Log.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/data/DRScene.h"

namespace Vedevuz {

// Takes the unlocked scene's row from the opening data and hands its description and optional
// picture to the base form's Present; closing then fires an event for whoever waits on the dialog.
void SceneUnlockForm::OnOpen(const std::any& userData) {
    UnlockFormBase::OnOpen(userData);
    // The any holds a pointer, so the cast yields a pointer to that pointer. A wrong type and a
    // stored null both end as a null m_LevelData.
    const auto* const* scene = std::any_cast<const DRScene*>(&userData);
    m_LevelData = scene != nullptr ? *scene : nullptr;
    if (m_LevelData == nullptr) {
        Log::Error("SceneUnlockForm: opened without a scene row (const DRScene*) as its data; nothing to present");
        return;
    }
    std::optional<std::string> picture;
    // A row without an image name leaves the optional empty, so no path is built from an empty
    // name.
    if (!m_LevelData->SceneImage().empty()) picture = m_LevelData->GetImagePath();
    Present(m_LevelData->Description(), picture);
}

void SceneUnlockForm::OnClose(bool isShutdown, const std::any& userData) {
    UnlockFormBase::OnClose(isShutdown, userData);
    if (isShutdown) return;
    auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
    e.EventType = AnimationEventType::TargetUnlockFormClosed;
    GameEntry::Event().Fire(this, e);
}

int SceneUnlockForm::UnlockSoundId() const { return Constant::Sound::UnlockScene; }

} // namespace Vedevuz
