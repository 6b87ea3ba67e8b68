// Material properties and the ".mat" JSON reader.
#include "engine/render/Material.h"

#include "engine/prefab/PrefabFields.h"

#include <nlohmann/json.hpp>

namespace Vedevuz {

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? fallback : it->second;
}

Vector4 Material::GetVector(const std::string& name, Vector4 fallback) const {
    auto it = m_Vectors.find(name);
    return it == m_Vectors.end() ? fallback : it->second;
}

// Unknown keys are not checked here: Parse calls Finish for that once Read has returned. A main
// texture left empty makes the drawing code fall back to the renderer's own texture.
std::shared_ptr<Material> Material::Read(PrefabFields& fields) {
    auto material = std::make_shared<Material>();
    material->m_Name = fields.String("name");
    material->m_Shader = fields.String("shader");
    material->m_MainTexture = fields.String("mainTexture");
    material->m_TextureOffset = fields.Vec2("textureOffset", {});
    material->m_TextureScale = fields.Vec2("textureScale", {1.0f, 1.0f});
    material->m_Color = fields.ColorValue("color", Color{});
    for (const std::string group : {"floats", "vectors"}) {
        if (!fields.Has(group)) continue;
        const nlohmann::json& entries = fields.Json().at(group);
        // key() works only on iterators over a JSON object, so a list or a plain number has to be
        // rejected before the loop.
        if (!entries.is_object()) fields.Fail(group, "expected an object of named values");
        fields.Skip(group);
        // The entry names are free, so the group gets its own reader over the nested object, with
        // the group's path for error messages.
        PrefabFields named(entries, fields.PathOf(group), fields.Layers());
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (group == "floats") material->m_Floats[it.key()] = named.Float(it.key(), 0.0f);
            else material->m_Vectors[it.key()] = named.Vec4(it.key(), {});
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Parse(const std::string& assetName, const std::string& text, std::string& error) {
    std::string syntaxError;
    const nlohmann::json root = ParseJsonText(text, syntaxError);
    if (!syntaxError.empty()) {
        error = assetName + ": " + syntaxError;
        return nullptr;
    }
    if (!root.is_object()) {
        error = assetName + ": material: expected an object";
        return nullptr;
    }
    try {
        // Read asks for no sorting layer, so the default set is enough to build the reader.
        static const SortingLayers kLayers;
        PrefabFields fields(root, "material", kLayers);
        std::shared_ptr<Material> material = Read(fields);
        // Must follow Read, because a key counts as unknown only once the known ones have been
        // read.
        fields.Finish();
        return material;
    } catch (const PrefabError& failure) {
        error = assetName + ": " + failure.what();
        return nullptr;
    }
}

} // namespace Vedevuz
