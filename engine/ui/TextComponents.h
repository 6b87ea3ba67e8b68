// Text elements of the object tree: a UI text, a 3D text mesh and a rich UI text. Each holds its
// string, the name of its font, its size, alignment and colour; drawing them belongs to the
// render collector.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vedevuz {

enum class TextAlignment { Left, Center, Right };
// "Left", "Center", "Right"; nullopt otherwise.
std::optional<TextAlignment> ParseTextAlignment(std::string_view name);

// What the three text kinds share.
class TextElement : public Behaviour {
public:
    ~TextElement() override;

    const std::string& Text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    const std::string& FontName() const { return m_FontName; }
    void SetFontName(std::string fontName) { m_FontName = std::move(fontName); }

    // Glyph height: reference pixels for UI texts; for a text mesh, pixels at 100 per world unit.
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    TextAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment) { m_Alignment = alignment; }
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    // True when the text may be shown without a string: it stands for a picture, or it is left
    // empty on purpose (the check for empty labels passes it).
    bool MayBeEmpty() const { return m_MayBeEmpty; }
    void SetMayBeEmpty(bool mayBeEmpty) { m_MayBeEmpty = mayBeEmpty; }

protected:
    TextElement() = default;
    explicit TextElement(std::string text) : m_Text(std::move(text)) {}

private:
    std::string m_Text;
    std::string m_FontName;
    float m_FontSize = 32.0f;
    TextAlignment m_Alignment = TextAlignment::Center;
    Color m_Color;
    bool m_MayBeEmpty = false;
};

// What the two UI text kinds share: whether a touch on the text counts as a touch on the UI.
class UITextElement : public TextElement {
public:
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

protected:
    UITextElement() = default;
    explicit UITextElement(std::string text) : TextElement(std::move(text)) {}

private:
    bool m_RaycastTarget = true;
};

// A text on the UI canvas, laid out in its rect transform.
class UIText final : public UITextElement {
public:
    UIText() = default;
    explicit UIText(std::string text) : UITextElement(std::move(text)) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIText>(*this); }
};

// A text in the world (3D text), anchored at its object's position and sorted with the sprites.
// When it draws through a mesh renderer, the renderer's material is named here; nullopt means
// the text has no renderer.
class TextMesh final : public TextElement {
public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : TextElement(std::move(text)) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TextMesh>(*this); }

    bool HasRenderer() const { return m_RendererMaterial.has_value(); }
    const std::optional<std::string>& RendererMaterial() const { return m_RendererMaterial; }
    // Gives the text a renderer with this material (or replaces the material).
    void SetRendererMaterial(std::string material) { m_RendererMaterial = std::move(material); }
    void RemoveRenderer() { m_RendererMaterial.reset(); }

    const std::string& SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string layer) { m_SortingLayer = std::move(layer); }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

private:
    std::optional<std::string> m_RendererMaterial;
    std::string m_SortingLayer = "Default";
    int m_SortingOrder = 0;
};

// A UI text with inline markup (<color=#rrggbb>, <size=n>, <b>, <i>); it keeps its own font.
// The collector draws the text without the markup.
class RichUIText final : public UITextElement {
public:
    RichUIText() = default;
    explicit RichUIText(std::string text) : UITextElement(std::move(text)) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RichUIText>(*this); }
};

} // namespace Vedevuz
