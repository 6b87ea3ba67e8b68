// What the step machine asks of the open guide mask (the tutorial overlay): texts, the finger,
// the windows cut around what a step explains, and the hints. The overlay is a form; it registers
// itself with the step machine while it is open.
#pragma once

#include <functional>
#include <string>

namespace Vedevuz {

class GameObject;
class Plate;

class IGuideMask {
public:
    virtual ~IGuideMask() = default;

    // The pressing finger appears; when it has come in the game starts and touches reach the
    // kitchen. HideFingerTouch takes it away again.
    virtual void ShowFingerTouch() = 0;
    virtual void HideFingerTouch() = 0;
    // The game pauses and the releasing finger appears with the text of key.
    virtual void ShowFingerRelease(const std::string& key) = 0;
    virtual void HideFingerRelease() = 0;
    // Changes the speech to the text of key; then runs done (when given) once the text is in.
    virtual void SwitchText(const std::string& key, std::function<void()> done = {}) = 0;
    // The first lesson's continue step after the releasing finger.
    virtual void Guide1Step2() = 0;
    // Windows: around the finished first burger, the kitchen's status board, the time panel.
    virtual void ShowMaskAtStep3(Plate* plate) = 0;
    virtual void ShowMaskGuide3Step0() = 0;
    virtual void ShowMaskAtStep4(GameObject* timePanel) = 0;
    // The third lesson's continue step after its Crazy phase.
    virtual void Guide3Step2() = 0;
    // A burger good enough to move on: the kitchen holds and the next touch goes on.
    virtual void PreFirstPlay() = 0;

protected:
    IGuideMask() = default;
    IGuideMask(const IGuideMask&) = default;
    IGuideMask& operator=(const IGuideMask&) = default;
};

} // namespace Vedevuz
