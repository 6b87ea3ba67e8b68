// The focus of a controller or the keyboard on the topmost form: the directions move it between
// the form's buttons, Accept presses the focused one. The focus shows (for a highlight) once a
// direction or Accept is used and hides again when the finger presses; a form that opens on top
// starts at its main button. A form without buttons leaves Accept to its tap, and a form that does
// not take the focus (the kitchen's overlay) leaves it to the kitchen.
#pragma once

#include "engine/input/Input.h"
#include "engine/ui/UIFocus.h"

#include <memory>
#include <optional>

namespace Vedevuz {

class UIFormLogic;

class PadFocus {
public:
    // Once a frame, after the finger's UI routing and before the forms update.
    void Update(const Input& input, ScreenSize screen);
    // The focused button on screen (origin top left) while the focus shows.
    std::optional<FocusTarget> Shown() const;
    // Whether this frame's Accept went to the focus.
    bool AcceptTaken() const { return m_AcceptTaken; }
    // Where GameEntry reads it.
    const bool* AcceptTakenFlag() const { return &m_AcceptTaken; }

private:
    // The topmost form when it takes the focus, else null.
    static UIFormLogic* FocusForm();
    void Focus(const FocusTarget& target);

    bool m_Visible = false;
    bool m_AcceptTaken = false;
    const UIFormLogic* m_Form = nullptr; // compared only: the form the focus stands on
    const GameObject* m_Object = nullptr; // compared only, while m_Life holds
    std::weak_ptr<const char> m_Life;
    std::optional<FocusTarget> m_Shown;
};

} // namespace Vedevuz
