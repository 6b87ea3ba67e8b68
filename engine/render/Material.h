// A material: shader name, main texture with offset and scale, a colour and named float and
// vector properties. Also an asset kind, parsed from the ".mat" JSON files under
// "Assets/Game/Materials/" (format in docs/prefabs.md).
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>

namespace Vedevuz {

class PrefabFields;

class Material : public Asset {
public:
    Material() = default;

    // Reads the keys of a material object (name, shader, mainTexture, textureOffset,
    // textureScale, color, floats, vectors) from checked fields; throws PrefabError. Used for
    // ".mat" files and for materials written inline in prefabs.
    static std::shared_ptr<Material> Read(PrefabFields& fields);

    // Parses a ".mat" text. On failure returns null with error naming the asset, the key and
    // the reason. Unknown keys are errors.
    static std::shared_ptr<Material> Parse(const std::string& assetName, const std::string& text, std::string& error);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Shader() const { return m_Shader; }
    void SetShader(std::string shader) { m_Shader = std::move(shader); }

    // Asset name of the main texture; empty: the renderer's own sprite is used.
    const std::string& MainTexture() const { return m_MainTexture; }
    void SetMainTexture(std::string texture) { m_MainTexture = std::move(texture); }
    // Texture coordinates offset (scrolling belts): +x moves the picture left, +y moves it down.
    Vector2 TextureOffset() const { return m_TextureOffset; }
    void SetTextureOffset(Vector2 offset) { m_TextureOffset = offset; }
    // How often the texture repeats across the drawn rectangle.
    Vector2 TextureScale() const { return m_TextureScale; }
    void SetTextureScale(Vector2 scale) { m_TextureScale = scale; }

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }

    bool HasFloat(const std::string& name) const { return m_Floats.count(name) != 0; }
    // The float property, or fallback when it was never set.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetFloat(const std::string& name, float value) { m_Floats[name] = value; }
    const std::map<std::string, float>& Floats() const { return m_Floats; }

    bool HasVector(const std::string& name) const { return m_Vectors.count(name) != 0; }
    Vector4 GetVector(const std::string& name, Vector4 fallback = {}) const;
    void SetVector(const std::string& name, const Vector4& value) { m_Vectors[name] = value; }
    const std::map<std::string, Vector4>& Vectors() const { return m_Vectors; }

private:
    std::string m_Name;
    std::string m_Shader;
    std::string m_MainTexture;
    Vector2 m_TextureOffset;
    Vector2 m_TextureScale{1.0f, 1.0f};
    Color m_Color;
    std::map<std::string, float> m_Floats;
    std::map<std::string, Vector4> m_Vectors;
};

} // namespace Vedevuz
