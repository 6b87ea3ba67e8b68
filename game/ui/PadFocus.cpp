// Moving the controller's focus over the topmost form.
#include "game/ui/PadFocus.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIHitTest.h"
#include "framework/ui/UIManager.h"
#include "game/base/GameEntry.h"
#include "game/ui/UGuiForm.h"

namespace Vedevuz {

namespace {

// Turns controller presses into a focus that survives from frame to frame. Update finds the form,
// lists its targets afresh, matches the remembered object among them, then moves or presses. The
// order of this table matters when several directions are pressed in one frame: Up and Left
// together move up first, then left from there.
constexpr struct {
    PadButton Button;
    FocusDirection Direction;
} kDirections[] = {{PadButton::Up, FocusDirection::Up},
                   {PadButton::Down, FocusDirection::Down},
                   {PadButton::Left, FocusDirection::Left},
                   {PadButton::Right, FocusDirection::Right}};

} // namespace

// A null top or a form that is not a UGuiForm fails the cast, so both give null.
UIFormLogic* PadFocus::FocusForm() {
    UIFormLogic* top = GameEntry::UI().GetTopmostUIForm();
    const auto* form = dynamic_cast<const UGuiForm*>(top);
    return form != nullptr && form->TakesPadFocus() ? top : nullptr;
}

void PadFocus::Focus(const FocusTarget& target) {
    m_Object = target.Object;
    // The object's button or toggle tells when it is gone.
    const Component* clickable = target.Object->GetComponent<Button>();
    if (clickable == nullptr) clickable = target.Object->GetComponent<Toggle>();
    // Without a button or toggle the token is empty and counts as expired, so the next lookup
    // starts again at the first target.
    m_Life = clickable != nullptr ? clickable->LifeToken() : std::weak_ptr<const char>{};
    m_Shown = target;
}

void PadFocus::Update(const Input& input, ScreenSize screen) {
    // Cleared before any early return, so an Accept is reported as taken only in the frame that
    // took it.
    m_AcceptTaken = false;
    m_Shown.reset();
    if (input.GetMouseButtonDown()) m_Visible = false;
    bool moved = false;
    for (const auto& entry : kDirections) moved = moved || input.ButtonPressed(entry.Button);
    const bool accept = input.ButtonPressed(PadButton::Accept);
    if (!m_Visible && !moved && !accept) return;

    UIFormLogic* form = FocusForm();
    if (form == nullptr) {
        m_Form = nullptr;
        return;
    }
    const GameObject& root = GameEntry::UI().InstanceRoot();
    const std::vector<FocusTarget> targets = UIFocus::Targets(root, form->Object(), screen);
    if (targets.empty()) return; // Accept is the form's tap
    // The focused button, when it still stands on this form.
    std::optional<std::size_t> at;
    // The life token is checked before the pointers are compared, since a new object could reuse a
    // destroyed one's address.
    if (form == m_Form && !m_Life.expired())
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i].Object == m_Object) at = i;
    // Must be read before m_Visible is set below, or the press that reveals the focus would also
    // move or click.
    const bool wasShown = m_Visible && at.has_value();
    m_Form = form;
    if (!at) at = UIFocus::First(targets, screen);
    std::size_t index = *at;
    // A direction or Accept that only brings the focus back moves nothing and presses nothing.
    if (wasShown)
        for (const auto& entry : kDirections)
            if (input.ButtonPressed(entry.Button)) index = UIFocus::Next(targets, index, entry.Direction);
    m_Visible = true;
    Focus(targets[index]);
    if (!accept) return;
    // Set even when Accept only reveals the focus, so that press is not also a tap on the form.
    m_AcceptTaken = true;
    if (!wasShown) return;
    const Vector2 centre = targets[index].Centre;
    // The centre counts y from the top and the click from the bottom: on a screen 1080 high, 200
    // becomes 880.
    UIHitTest::Click(root, {centre.x, static_cast<float>(screen.Height) - centre.y}, screen);
}

std::optional<FocusTarget> PadFocus::Shown() const { return m_Shown; }

} // namespace Vedevuz
