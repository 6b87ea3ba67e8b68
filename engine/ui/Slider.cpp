// UI slider: clamped value, notifications and the fill rect's anchors.
#include "engine/ui/Slider.h"

#include "engine/prefab/ObjectPath.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Vedevuz {

// Fields are assigned directly, bypassing Set, so cloning neither notifies nor touches a fill
// rect.
std::unique_ptr<Component> Slider::Clone() const {
    auto copy = std::make_unique<Slider>();
    copy->SetEnabled(Enabled());
    copy->m_MinValue = m_MinValue;
    copy->m_MaxValue = m_MaxValue;
    copy->m_Value = m_Value;
    copy->m_WholeNumbers = m_WholeNumbers;
    copy->m_Interactable = m_Interactable;
    copy->m_Direction = m_Direction;
    copy->m_FillRectPath = m_FillRectPath;
    copy->m_OnValueChangedMethod = m_OnValueChangedMethod;
    return copy;
}

// The current value is clamped again through Set, so narrowing 0..1 to 0..0.5 with the value at
// 0.8 moves it to 0.5 and notifies.
void Slider::SetRange(float minValue, float maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    m_MinValue = minValue;
    m_MaxValue = maxValue;
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
}

float Slider::Clamped(float value) const {
    // NaN fails each comparison, so the negated test sends it to the minimum; a plain "less than"
    // would let it through.
    if (!(value >= m_MinValue)) value = m_MinValue; // also NaN
    if (value > m_MaxValue) value = m_MaxValue;
    if (m_WholeNumbers) value = std::round(value);
    return value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

// Every value change passes through here once the fields it depends on are set. The value and the
// fill are updated before any callback, so callbacks see the new state.
void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    const bool changed = clamped != m_Value;
    m_Value = clamped;
    // Runs even for an unchanged value, so setting the same value again brings the fill into line
    // after its path or the direction was changed.
    if (HasOwner()) UpdateVisuals();
    if (!changed || !notify) return;
    // Both are copied, and the local clamped value is passed on, because a callback may replace
    // the bindings or destroy the slider.
    const std::function<void()> bound = m_BoundValueChanged;
    const UIEvent<float> listeners = m_OnValueChanged;
    if (bound) bound();
    listeners.Invoke(clamped);
}

// In a range of 10 to 20, a value of 15 gives 0.5. An empty range returns 0 instead of dividing by
// zero.
float Slider::NormalizedValue() const {
    const float span = m_MaxValue - m_MinValue;
    return span <= 0.0f ? 0.0f : (m_Value - m_MinValue) / span;
}

GameObject* Slider::FillRect() const {
    if (m_FillRectPath.empty() || !HasOwner()) return nullptr;
    return ResolveObjectPath(Owner(), m_FillRectPath);
}

// Does nothing when the fill or its rect transform is missing. Only the anchors are written, so a
// size delta or offset on the fill still applies on top of them.
void Slider::UpdateVisuals() const {
    GameObject* fill = FillRect();
    if (fill == nullptr) return;
    RectTransform* rect = fill->GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const float n = NormalizedValue();
    Vector2 low{0.0f, 0.0f};
    Vector2 high{1.0f, 1.0f};
    // One edge moves and the other three stay on the parent's border. At 0.25, RightToLeft sets
    // low.x to 0.75, so the fill spans the right quarter.
    switch (m_Direction) {
    case SliderDirection::LeftToRight: high.x = n; break;
    case SliderDirection::RightToLeft: low.x = 1.0f - n; break;
    case SliderDirection::BottomToTop: high.y = n; break;
    case SliderDirection::TopToBottom: low.y = 1.0f - n; break;
    }
    rect->SetAnchorMin(low);
    rect->SetAnchorMax(high);
}

} // namespace Vedevuz
