// Taps that begin on a form.
#include "game/ui/FormTap.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UIHitTest.h"
#include "framework/ui/UIManager.h"
#include "game/base/GameEntry.h"

namespace Vedevuz::FormTap {

bool BeganOn(const GameObject& formRoot) {
    Engine& engine = GameEntry::GetEngine();
    const Input& input = engine.GetInput();
    // A controller's Accept that no focused button took is a tap on the topmost form.
    if (input.ButtonPressed(PadButton::Accept) && !GameEntry::AcceptTakenByFocus()) {
        const UIFormLogic* top = GameEntry::UI().GetTopmostUIForm();
        if (top != nullptr && &top->Object() == &formRoot) return true;
    }
    if (!input.GetMouseButtonDown() || !GameEntry::PointerTakenByUI()) return false;
    const ScreenSize screen{engine.Device().ScreenWidth, engine.Device().ScreenHeight};
    for (const GameObject* hit = UIHitTest::Raycast(GameEntry::UI().InstanceRoot(), input.MousePosition(), screen);
         hit != nullptr; hit = hit->Parent())
        if (hit == &formRoot) return true;
    return false;
}

} // namespace Vedevuz::FormTap
