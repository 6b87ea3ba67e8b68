// Checked reading of prefab JSON values with the path of every value in its error.
#include "engine/prefab/PrefabFields.h"

#include <cmath>
#include <sstream>

namespace Vedevuz {

namespace {

// Reads typed values out of one JSON object and turns every bad value into a PrefabError that
// carries its path. The getters fetch through Get, which also records the key as read; they then
// check the kind and range and return the value, or the fallback when the key is absent. Finish
// compares the object's keys with that record, so it must run after the getters. ParseJsonText
// comes before all this and reports the parser's exceptions as a text instead of throwing.
std::string FormatNumber(double value) {
    std::ostringstream out;
    // The stream's default precision keeps six significant digits, so 1234567 appears as
    // 1.23457e+06 in messages.
    out << value;
    return out.str();
}

// "must be between 0 and 1, got 1.5"; "must be at least 0, got -1" when there is no upper bound.
std::string RangeMessage(float min, float max, double got) {
    // Limits of a billion or more count as no limit. That covers the defaults of both Int and
    // Float, so a call that sets just a minimum of 0 reads "must be at least 0".
    const bool noMin = min <= -1e9f;
    const bool noMax = max >= 1e9f;
    std::string bounds;
    if (noMax) bounds = "must be at least " + FormatNumber(static_cast<double>(min));
    else if (noMin) bounds = "must be at most " + FormatNumber(static_cast<double>(max));
    else bounds = "must be between " + FormatNumber(static_cast<double>(min)) + " and " + FormatNumber(static_cast<double>(max));
    return bounds + ", got " + FormatNumber(got);
}

// Gives 0 to 15, for example 'b' - 'a' + 10 = 11, or -1 for a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// On success error is left as it was, so a caller that tests it must pass in an empty string, as
// PrefabAsset::Parse does.
nlohmann::json ParseJsonText(const std::string& text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        // Syntax errors, and also numbers too large for a double ("1e400"), which the library
        // reports as out of range while it parses.
        std::string message = failure.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (const std::size_t tag = message.find("] "); !message.empty() && message[0] == '[' && tag != std::string::npos)
            message.erase(0, tag + 2);
        error = "invalid JSON: " + message;
        return nullptr;
    }
}

// The JSON object and the layers are kept by reference and must outlive this reader; the path is
// its own copy.
PrefabFields::PrefabFields(const nlohmann::json& object, std::string path, const SortingLayers& layers)
    : m_Object(object), m_Path(std::move(path)), m_Layers(layers) {}

void PrefabFields::Fail(const std::string& key, const std::string& reason) const {
    throw PrefabError(PathOf(key), reason);
}

const nlohmann::json* PrefabFields::Get(const std::string& key) {
    // Marked before the lookup, so asking for an optional key is enough for Finish to accept it.
    // Each getter must therefore come through here.
    m_Read.insert(key);
    auto it = m_Object.find(key);
    return it == m_Object.end() ? nullptr : &*it;
}

std::string PrefabFields::KindOf(const nlohmann::json& value) const {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unknown value";
    }
}

// The caller passes the full path, so that an array element can be named with its index, as in
// "root.position[1]".
float PrefabFields::NumberAt(const nlohmann::json& value, const std::string& where) const {
    if (!value.is_number()) throw PrefabError(where, "expected a number, got " + KindOf(value));
    const double number = value.get<double>();
    // The limit of 1e30 lies well inside the range of float, so the narrowing below cannot
    // overflow.
    if (!std::isfinite(number) || std::fabs(number) > 1e30)
        throw PrefabError(where, "number out of range: " + FormatNumber(number));
    return static_cast<float>(number);
}

std::string PrefabFields::String(const std::string& key, std::string fallback) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    if (!value->is_string()) Fail(key, "expected a string, got " + KindOf(*value));
    return value->get<std::string>();
}

std::string PrefabFields::RequiredString(const std::string& key) {
    // Checked separately because String returns its empty fallback for an absent key; this way an
    // absent key and an empty text give different messages.
    if (!Has(key)) Fail(key, "missing");
    std::string value = String(key);
    if (value.empty()) Fail(key, "must not be empty");
    return value;
}

bool PrefabFields::Bool(const std::string& key, bool fallback) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    if (!value->is_boolean()) Fail(key, "expected true or false, got " + KindOf(*value));
    return value->get<bool>();
}

float PrefabFields::Float(const std::string& key, float fallback, float min, float max) {
    const nlohmann::json* value = Get(key);
    // The fallback skips the range check, so a caller may use one outside [min, max] to recognise
    // an absent key.
    if (value == nullptr) return fallback;
    const float number = NumberAt(*value, PathOf(key));
    // The comparison uses the value already narrowed to float. With a minimum of 0.1f the JSON
    // number 0.1 passes, although as a double it lies slightly below 0.1f.
    if (number < min || number > max) Fail(key, RangeMessage(min, max, static_cast<double>(number)));
    return number;
}

float PrefabFields::RequiredFloat(const std::string& key, float min, float max) {
    if (!Has(key)) Fail(key, "missing");
    // The key is known to exist here, so the 0 is not used as a result.
    return Float(key, 0.0f, min, max);
}

int PrefabFields::Int(const std::string& key, int fallback, int min, int max) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    // The library stores 3.0 as a floating-point number, so it is refused even though its value is
    // whole.
    if (!value->is_number_integer() && !value->is_number_unsigned()) {
        if (value->is_number()) Fail(key, "expected a whole number, got " + FormatNumber(value->get<double>()));
        Fail(key, "expected a whole number, got " + KindOf(*value));
    }
    // A double holds every int exactly and lets large values be compared before narrowing:
    // 4294967297 fails the range check instead of wrapping round to 1.
    const double number = value->get<double>();
    if (number < min || number > max) Fail(key, RangeMessage(static_cast<float>(min), static_cast<float>(max), number));
    return static_cast<int>(number);
}

std::uint64_t PrefabFields::UInt64(const std::string& key, std::uint64_t fallback) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    // Read as an integer and not through a double, which cannot hold every whole number above
    // 2^53. Parsed text gives this unsigned kind for non-negative numbers; the signed case below
    // serves JSON values built in code.
    if (value->is_number_unsigned()) return value->get<std::uint64_t>();
    if (value->is_number_integer() && value->get<long long>() >= 0) return static_cast<std::uint64_t>(value->get<long long>());
    Fail(key, "expected a whole number of 0 or more, got " + (value->is_number() ? FormatNumber(value->get<double>()) : KindOf(*value)));
}

Vector2 PrefabFields::Vec2(const std::string& key, Vector2 fallback) {
    // Widened to four parts to share VecN; the two padding zeros are dropped again.
    const Vector4 v = VecN(key, {fallback.x, fallback.y, 0.0f, 0.0f}, 2);
    return {v.x, v.y};
}

Vector3 PrefabFields::Vec3(const std::string& key, Vector3 fallback) {
    const Vector4 v = VecN(key, {fallback.x, fallback.y, fallback.z, 0.0f}, 3);
    return {v.x, v.y, v.z};
}

Vector4 PrefabFields::Vec4(const std::string& key, Vector4 fallback) { return VecN(key, fallback, 4); }

Vector4 PrefabFields::VecN(const std::string& key, Vector4 fallback, std::size_t count) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    // Just the four-part form takes a bare number, and its other parts become 0 rather than the
    // fallback's: 5 gives (5, 0, 0, 0), while [5] keeps the fallback's y, z and w.
    if (count == 4 && value->is_number()) return {NumberAt(*value, PathOf(key)), 0.0f, 0.0f, 0.0f};
    const std::string expected = "expected an array of 1 to " + std::to_string(count) + " numbers";
    if (!value->is_array()) Fail(key, expected + ", got " + KindOf(*value));
    if (value->empty() || value->size() > count) Fail(key, expected + ", got " + std::to_string(value->size()));
    // Starting from the fallback lets short arrays override the leading parts alone: with the
    // fallback (1, 1, 1), [2] gives (2, 1, 1).
    float parts[4] = {fallback.x, fallback.y, fallback.z, fallback.w};
    for (std::size_t i = 0; i < value->size(); ++i)
        parts[i] = NumberAt((*value)[i], PathOf(key) + "[" + std::to_string(i) + "]");
    return {parts[0], parts[1], parts[2], parts[3]};
}

Color PrefabFields::ColorValue(const std::string& key, Color fallback) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // All parts start at 1, so the form without alpha digits is opaque whatever the
            // fallback's alpha is.
            float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            bool ok = true;
            // Each step takes the two digits after position i, skipping the '#'. In "#ff8000", i =
            // 2 reads "80", which is 8 * 16 + 0 = 128, and stores 128 / 255, about 0.502, in
            // parts[1].
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                const int hi = HexDigit(text[i + 1]);
                const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
                // A bad digit leaves the loop and ends in the failure below, which quotes the
                // whole text.
                if (hi < 0 || lo < 0) { ok = false; break; }
                parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {parts[0], parts[1], parts[2], parts[3]};
        }
        Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
    }
    if (!value->is_array() || value->size() < 3 || value->size() > 4)
        Fail(key, "expected a colour [r, g, b] or [r, g, b, a], got " + KindOf(*value));
    // As in the text form, a missing alpha means 1. The range check below is needed for arrays
    // alone, since a pair of hex digits over 255 cannot leave 0..1.
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value->size(); ++i) {
        const std::string where = PathOf(key) + "[" + std::to_string(i) + "]";
        parts[i] = NumberAt((*value)[i], where);
        if (parts[i] < 0.0f || parts[i] > 1.0f)
            throw PrefabError(where, RangeMessage(0.0f, 1.0f, static_cast<double>(parts[i])));
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

std::pair<float, float> PrefabFields::Range(const std::string& key, std::pair<float, float> fallback, float min, float max) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    std::pair<float, float> range;
    if (value->is_number()) {
        // A single number becomes both ends, so 2 gives the constant range (2, 2).
        range = {NumberAt(*value, PathOf(key)), 0.0f};
        range.second = range.first;
    } else if (value->is_array() && value->size() == 2) {
        range = {NumberAt((*value)[0], PathOf(key) + "[0]"), NumberAt((*value)[1], PathOf(key) + "[1]")};
        if (range.first > range.second) Fail(key, "the minimum is above the maximum");
    } else {
        Fail(key, "expected a number or [min, max], got " + KindOf(*value));
    }
    // The ends are in order by now, so testing the lower one against min and the upper one against
    // max covers both. With limits 0 and 10, [-1, 12] reports -1, as the lower end is named first.
    if (range.first < min || range.second > max)
        Fail(key, RangeMessage(min, max, static_cast<double>(range.first < min ? range.first : range.second)));
    return range;
}

std::string PrefabFields::SortingLayer(const std::string& key, std::string fallback) {
    // The fallback is returned without asking whether the layers contain it.
    if (!Has(key)) return fallback;
    std::string name = String(key);
    if (!m_Layers.Contains(name)) Fail(key, "unknown sorting layer \"" + name + "\"");
    return name;
}

// The returned pointers lead into the JSON document, so they hold as long as it lives unchanged.
std::vector<std::pair<const nlohmann::json*, std::string>> PrefabFields::Objects(const std::string& key) {
    std::vector<std::pair<const nlohmann::json*, std::string>> out;
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return out;
    if (!value->is_array()) Fail(key, "expected an array, got " + KindOf(*value));
    for (std::size_t i = 0; i < value->size(); ++i) {
        // Nested objects are joined with '/' and fields with '.', which gives paths like
        // "root/children[2].name".
        const std::string where = m_Path + "/" + key + "[" + std::to_string(i) + "]";
        // Establishes what the PrefabFields constructor expects of the elements its callers wrap.
        if (!(*value)[i].is_object()) throw PrefabError(where, "expected an object, got " + KindOf((*value)[i]));
        out.emplace_back(&(*value)[i], where);
    }
    return out;
}

// Goes through the keys in the JSON object's own order and stops at the first one that neither a
// getter nor Skip has marked.
void PrefabFields::Finish() const {
    for (auto it = m_Object.begin(); it != m_Object.end(); ++it)
        if (m_Read.count(it.key()) == 0) throw PrefabError(PathOf(it.key()), "unknown field");
}

} // namespace Vedevuz
