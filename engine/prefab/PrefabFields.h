// Typed, checked reading of one JSON object of a prefab (an object node or a component). Every
// getter names the full path of the value in its error ("root/components[0].duration"), and
// Finish reports keys nobody read, so that misspelt fields are errors, not silent defaults.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SortingLayers.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vedevuz {

// A prefab error: where (path inside the prefab) and why.
class PrefabError : public std::runtime_error {
public:
    PrefabError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), m_Path(std::move(path)), m_Reason(std::move(reason)) {}
    const std::string& Path() const { return m_Path; }
    const std::string& Reason() const { return m_Reason; }

private:
    std::string m_Path;
    std::string m_Reason;
};

// Parses JSON text; on any failure of the parser (a syntax error, which names the line and
// column, or a number too large for a double, which names the number) returns null JSON and sets
// error to "invalid JSON: " and the parser's message.
nlohmann::json ParseJsonText(const std::string& text, std::string& error);

class PrefabFields {
public:
    // object must be a JSON object (the caller checks); path names it ("root/components[0]").
    PrefabFields(const nlohmann::json& object, std::string path, const SortingLayers& layers);

    const std::string& Path() const { return m_Path; }
    const nlohmann::json& Json() const { return m_Object; }
    const SortingLayers& Layers() const { return m_Layers; }
    bool Has(const std::string& key) const { return m_Object.contains(key); }
    // Marks a key as read without reading it.
    void Skip(const std::string& key) { m_Read.insert(key); }
    // The path of a key ("root/components[0].duration").
    std::string PathOf(const std::string& key) const { return m_Path + "." + key; }
    // Throws PrefabError at the key.
    [[noreturn]] void Fail(const std::string& key, const std::string& reason) const;

    // Each returns fallback when the key is absent and throws on a value of the wrong kind or
    // outside [min, max].
    std::string String(const std::string& key, std::string fallback = {});
    std::string RequiredString(const std::string& key);
    bool Bool(const std::string& key, bool fallback);
    float Float(const std::string& key, float fallback, float min = -1e30f, float max = 1e30f);
    float RequiredFloat(const std::string& key, float min = -1e30f, float max = 1e30f);
    int Int(const std::string& key, int fallback, int min = -1000000000, int max = 1000000000);
    std::uint64_t UInt64(const std::string& key, std::uint64_t fallback);
    // An array of minCount..maxCount numbers; missing trailing parts take the fallback's.
    Vector2 Vec2(const std::string& key, Vector2 fallback);
    Vector3 Vec3(const std::string& key, Vector3 fallback);
    // A number stands for (n, 0, 0, 0); an array of 1 to 4 numbers fills x, y, z, w in order
    // (missing parts keep the fallback's).
    Vector4 Vec4(const std::string& key, Vector4 fallback);
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    Color ColorValue(const std::string& key, Color fallback);
    // A number n (constant) or [min, max] with min <= max.
    std::pair<float, float> Range(const std::string& key, std::pair<float, float> fallback, float min = -1e30f, float max = 1e30f);
    // A sorting layer name known to the layers.
    std::string SortingLayer(const std::string& key, std::string fallback = "Default");
    // An enum by name through a parser; an unknown name is an error listing nothing but itself.
    template <class E, class Parser>
    E Enum(const std::string& key, E fallback, Parser parse) {
        if (!Has(key)) return fallback;
        const std::string name = String(key);
        if (auto value = parse(name)) return *value;
        Fail(key, "unknown value \"" + name + "\"");
    }
    // An array (possibly absent: empty) of JSON objects, each handed with its path
    // ("root/children[2]").
    std::vector<std::pair<const nlohmann::json*, std::string>> Objects(const std::string& key);

    // Throws for the first key that no getter read.
    void Finish() const;

private:
    const nlohmann::json* Get(const std::string& key);
    Vector4 VecN(const std::string& key, Vector4 fallback, std::size_t count);
    std::string KindOf(const nlohmann::json& value) const;
    float NumberAt(const nlohmann::json& value, const std::string& where) const;

    const nlohmann::json& m_Object;
    std::string m_Path;
    const SortingLayers& m_Layers;
    std::set<std::string> m_Read;
};

} // namespace Vedevuz
