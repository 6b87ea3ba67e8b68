// A UI slider: a value between a minimum and a maximum (0..1 by default) shown by a fill rect
// (a descendant found by path) whose anchors follow the normalised value.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <string>

namespace Vedevuz {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour {
public:
    // Copies keep the settings and the method name, not the listeners.
    std::unique_ptr<Component> Clone() const override;

    float MinValue() const { return m_MinValue; }
    float MaxValue() const { return m_MaxValue; }
    // Sets both bounds (swapped when given the wrong way round) and clamps the value again.
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return m_Value; }
    // Clamps to the range (rounded with whole numbers), moves the fill and, when the value
    // changed, calls the bound method and the listeners with the new value.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a share of the range, 0..1 (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(m_MinValue + (m_MaxValue - m_MinValue) * normalized); }

    SliderDirection Direction() const { return m_Direction; }
    void SetDirection(SliderDirection direction) { m_Direction = direction; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }

    // Path of the fill rect from the slider's object ("Fill Area/Fill"); empty: no fill.
    const std::string& FillRectPath() const { return m_FillRectPath; }
    void SetFillRectPath(std::string path) { m_FillRectPath = std::move(path); }
    GameObject* FillRect() const;
    // Sets the fill rect's anchors from the normalised value (done by every value change).
    void UpdateVisuals() const;

    UIEvent<float>& OnValueChanged() { return m_OnValueChanged; }
    const std::string& OnValueChangedMethod() const { return m_OnValueChangedMethod; }
    void SetOnValueChangedMethod(std::string name) { m_OnValueChangedMethod = std::move(name); }
    void SetBoundValueChanged(std::function<void()> method) { m_BoundValueChanged = std::move(method); }

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;

    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    float m_Value = 0.0f;
    bool m_WholeNumbers = false;
    bool m_Interactable = true;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    std::string m_FillRectPath;
    UIEvent<float> m_OnValueChanged;
    std::string m_OnValueChangedMethod;
    std::function<void()> m_BoundValueChanged;
};

} // namespace Vedevuz
