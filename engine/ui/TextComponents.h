// Text elements of the object tree: a UI text, a 3D text mesh and a rich UI text. Each holds its
// string and the name of its font; drawing them belongs to the renderer.
#pragma once

#include "engine/scene/GameObject.h"

#include <optional>
#include <string>
#include <utility>

namespace Vedevuz {

// What the three text kinds share.
class TextElement : public Component {
public:
    ~TextElement() override;

    const std::string& Text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    const std::string& FontName() const { return m_FontName; }
    void SetFontName(std::string fontName) { m_FontName = std::move(fontName); }

protected:
    TextElement() = default;
    explicit TextElement(std::string text) : m_Text(std::move(text)) {}

private:
    std::string m_Text;
    std::string m_FontName;
};

// A text on the UI canvas.
class UIText final : public TextElement {
public:
    UIText() = default;
    explicit UIText(std::string text) : TextElement(std::move(text)) {}
};

// A text in the world (3D text). When it draws through a mesh renderer, the renderer's material
// is named here; nullopt means the text has no renderer.
class TextMesh final : public TextElement {
public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : TextElement(std::move(text)) {}

    bool HasRenderer() const { return m_RendererMaterial.has_value(); }
    const std::optional<std::string>& RendererMaterial() const { return m_RendererMaterial; }
    // Gives the text a renderer with this material (or replaces the material).
    void SetRendererMaterial(std::string material) { m_RendererMaterial = std::move(material); }
    void RemoveRenderer() { m_RendererMaterial.reset(); }

private:
    std::optional<std::string> m_RendererMaterial;
};

// A UI text with inline markup (colours, sizes); it keeps its own font.
class RichUIText final : public TextElement {
public:
    RichUIText() = default;
    explicit RichUIText(std::string text) : TextElement(std::move(text)) {}
};

} // namespace Vedevuz
