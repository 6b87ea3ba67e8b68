// Localising text elements, filling placeholders and formatting decimal numbers.
#include "game/host/LocalizeFormatHelper.h"

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "game/base/GameEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Vedevuz {

namespace {

// Replaces from left to right and goes on behind each inserted value, so a value that itself
// contains the marker is not expanded again.
void ReplaceAll(std::string& text, std::string_view marker, std::string_view value) {
    // An empty marker would match at every position and the loop would not end.
    if (marker.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(marker, at)) != std::string::npos) {
        text.replace(at, marker.size(), value);
        at += value.size();
    }
}

// Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 0x1F. One wrong character
// rejects the whole text. An empty text gives 0, so the caller checks the length; Unescape passes
// two or four digits, which fit an unsigned.
std::optional<unsigned> HexValue(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        value <<= 4;
        if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
    }
    return value;
}

// The lead byte carries the length and the top bits, each following byte six more bits. U+20AC
// becomes E2 82 AC: 0x20AC >> 12 is 2, the middle six bits are 0x02 and the low six 0x2C. Unescape
// joins surrogate pairs beforehand, so a surrogate arriving here has no partner.
void AppendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) codePoint = 0xFFFD; // a lone surrogate
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Independent of the locale. Bytes of multi-byte UTF-8 characters count as not alphanumeric, so in
// Unescape a backslash before such a character is dropped and the character stays whole.
bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The places of a custom number format.
struct NumberPattern {
    std::string Prefix;
    std::string Suffix;
    // Integer places from the first '0' on: 1 for "#,##0", 0 for "#,###". Shorter numbers are
    // padded with zeros to this length.
    int MinIntegerDigits = 0;
    bool Grouping = false;
    // Position of the last '0' behind the point; trailing zeros up to here are kept. "0.0#" has
    // MinDecimals 1 and MaxDecimals 2.
    int MinDecimals = 0;
    int MaxDecimals = 0;
};

bool IsPlace(char c) { return c == '#' || c == '0'; }

// Splits the format at its first and last place, comma or point: "+0.0#%" gives prefix "+", suffix
// "%" and body "0.0#". Literal text therefore cannot hold these characters itself: in "approx. 0"
// the body starts at the point, the space behind it is no place, and the format is rejected.
std::optional<NumberPattern> ParsePattern(std::string_view format) {
    const auto isBody = [](char c) { return IsPlace(c) || c == ',' || c == '.'; };
    std::size_t first = 0;
    while (first < format.size() && !isBody(format[first])) ++first;
    std::size_t last = format.size();
    while (last > first && !isBody(format[last - 1])) --last;
    if (first == last) return std::nullopt;

    NumberPattern pattern;
    pattern.Prefix = std::string(format.substr(0, first));
    pattern.Suffix = std::string(format.substr(last));
    const std::string_view body = format.substr(first, last - first);
    const std::size_t point = body.find('.');
    // Without a point, point is npos and substr takes the whole body as the integer part.
    const std::string_view integer = body.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);

    // Stays false for a body such as "," or ".", which has separators but nowhere to put a digit;
    // such a format is rejected at the end.
    bool anyPlace = false;
    bool zeroSeen = false;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        const char c = integer[i];
        if (c == ',') {
            // A comma between digit places groups; one after the last place would scale, which
            // no game text uses.
            if (integer.find_first_of("#0", i) != std::string_view::npos && anyPlace) pattern.Grouping = true;
        } else if (IsPlace(c)) {
            anyPlace = true;
            if (c == '0') zeroSeen = true;
            // A '#' behind a '0' counts as well, since a digit to its left is already required:
            // "0#" needs two digits.
            if (zeroSeen) ++pattern.MinIntegerDigits;
        } else {
            return std::nullopt;
        }
    }
    int place = 0;
    for (const char c : decimals) {
        // A second point or a comma among the decimals ends up here and rejects the format.
        if (!IsPlace(c)) return std::nullopt;
        ++place;
        anyPlace = true;
        if (c == '0') pattern.MinDecimals = place;
    }
    pattern.MaxDecimals = place;
    if (!anyPlace) return std::nullopt;
    return pattern;
}

// The digits of |value| rounded half away from zero at maxDecimals, from its 15 significant
// digits: integer digits (no leading zeros) and decimal digits (exactly maxDecimals).
void RoundedDigits(double magnitude, int maxDecimals, std::string& integer, std::string& decimals) {
    // The results are set to zero first, so the early returns below already leave a valid answer:
    // no integer digits and maxDecimals zeros.
    integer.clear();
    decimals.assign(static_cast<std::size_t>(maxDecimals), '0');
    if (magnitude == 0.0) return;

    char buffer[64];
    // One digit before the point and 14 behind it make the 15 significant digits. This removes
    // binary noise: 1.005 is stored slightly too small but prints as 1.00500000000000, so two
    // decimals give 1.01. The magnitude must be finite, because "inf" has no 'e' to find;
    // FormatDecimal returns earlier for such values.
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    const std::string_view text = buffer; // read in place: the 20 characters would reach the heap
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    // magnitude = 0.<digits> x 10^pointPos
    int pointPos = std::atoi(buffer + e + 1) + 1;

    // For 1234.5 with two decimals pointPos is 4 and cut is 6, so "123450" is kept: "1234" and
    // "50".
    const int cut = pointPos + maxDecimals; // digits kept
    // The first digit lies at least one place beyond the last decimal, so the value rounds to
    // zero: 0.0004 with two decimals has pointPos -3 and cut -1. A cut of 0 must go on, since
    // 0.005 still rounds up to .01.
    if (cut < 0) return;
    if (cut < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(cut)] >= '5';
        digits.resize(static_cast<std::size_t>(cut));
        if (up) {
            // Carries to the left through the nines until a digit can take the one.
            int i = cut - 1;
            for (; i >= 0; --i) {
                auto& d = digits[static_cast<std::size_t>(i)];
                if (d == '9') {
                    d = '0';
                } else {
                    ++d;
                    break;
                }
            }
            // Every kept digit was a nine, or none was kept. 9.996 with two decimals keeps "999",
            // which turns into "000" and then "1000" with pointPos 2, giving "10" and "00".
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Place the digits around the point.
    for (int i = 0; i < pointPos; ++i)
        integer += i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    // Positions before the first or behind the last digit keep the zeros set at the start: 0.05
    // has pointPos -1, so its first decimal stays '0'.
    for (int i = 0; i < maxDecimals; ++i) {
        const int at = pointPos + i;
        if (at >= 0 && at < static_cast<int>(digits.size()))
            decimals[static_cast<std::size_t>(i)] = digits[static_cast<std::size_t>(at)];
    }
    // Below 1 no integer digit was placed and the string stays empty; a zero before the point
    // comes only from the pattern's MinIntegerDigits.
    const std::size_t nonZero = integer.find_first_not_of('0');
    integer.erase(0, nonZero == std::string::npos ? integer.size() : nonZero);
}

} // namespace

// Only a null element gives nullopt. The key of an existing element holds at least the dash, which
// is why LocalizeOne and CachedKeyOf dereference the result without a check.
std::optional<std::string> LocalizeFormatHelper::GetKey(const TextElement* text) {
    if (text == nullptr) return std::nullopt;
    const GameObject& element = text->Owner();
    const GameObject* parent = element.Parent();
    return (parent != nullptr ? parent->Name() : std::string()) + "-" + element.Name();
}

// The fallback is returned as it is, with its backslashes unresolved. A text that is no dictionary
// key thus passes through unchanged.
std::string LocalizeFormatHelper::GetLocalizedString(const std::string& key) {
    const std::optional<std::string> value = GameEntry::Localization().GetRawString(key);
    if (!value) return key;
    return Unescape(*value);
}

// In each turn i stands on the character to read; a resolved escape moves i to its own last
// character and the loop steps past it. Leaving the switch by break writes just the backslash, and
// the next turn copies the character behind it as ordinary text.
std::string LocalizeFormatHelper::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[i + 1];
        switch (next) {
        case 'n': out += '\n'; ++i; continue;
        case 't': out += '\t'; ++i; continue;
        case 'r': out += '\r'; ++i; continue;
        case 'f': out += '\f'; ++i; continue;
        case 'v': out += '\v'; ++i; continue;
        case 'a': out += '\a'; ++i; continue;
        case 'e': out += '\x1B'; ++i; continue;
        case 'u':
        case 'x': {
            const std::size_t width = next == 'u' ? 4 : 2;
            // The length is checked before the cut, because substr would shorten the text silently
            // and HexValue would accept the few digits left.
            const std::optional<unsigned> unit =
                i + 2 + width <= text.size() ? HexValue(text.substr(i + 2, width)) : std::nullopt;
            if (!unit) break; // kept as written
            unsigned codePoint = *unit;
            i += 1 + width;
            // A high surrogate followed by an escaped low one is one code point.
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 6 < text.size() && text[i + 1] == '\\' &&
                text[i + 2] == 'u') {
                if (const auto low = HexValue(text.substr(i + 3, 4)); low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
                    i += 6;
                }
            }
            AppendUtf8(out, codePoint);
            continue;
        }
        default:
            // This also resolves a doubled backslash to a single one, while an unknown letter as
            // in \d keeps its backslash.
            if (!IsAsciiAlnum(next)) {
                out += next;
                ++i;
                continue;
            }
            break;
        }
        out += c; // an escape that means nothing: kept as written
    }
    return out;
}

// Elements already on screen keep their font until LocalizedTexts or Relocalize handles them. The
// asset is held until another main font or ResetMainFont replaces it; a call without an asset
// drops the earlier one.
void LocalizeFormatHelper::SetMainFont(const std::string& fontName, std::shared_ptr<Asset> fontAsset) {
    if (fontName.empty()) return;
    s_MainFont = fontName;
    s_MainFontAsset = std::move(fontAsset);
    // Warm the font: a throw-away text that uses it, destroyed at once.
    GameObject warmer("FontWarmer");
    warmer.AddComponent<UIText>().SetFontName(s_MainFont);
}

// With the name empty, later localisation leaves each element's font as it is.
void LocalizeFormatHelper::ResetMainFont() {
    s_MainFont.clear();
    s_MainFontAsset.reset();
}

std::string LocalizeFormatHelper::FormatValue(const std::string& stringValue, int value) {
    if (stringValue.empty()) return {};
    std::string result = stringValue;
    ReplaceAll(result, Replace_Int, std::to_string(value));
    return result;
}

std::string LocalizeFormatHelper::FormatValue(const std::string& stringValue, const std::string& value) {
    std::string result = stringValue;
    ReplaceAll(result, Replace_String, value);
    return result;
}

std::string LocalizeFormatHelper::FormatValue(const std::string& stringValue, double value,
                                              std::string_view valueFormat) {
    std::string result = stringValue;
    // Without the marker the number is not formatted at all, so an unusable valueFormat is not
    // logged either.
    if (result.find(Replace_Decimal) == std::string::npos) return result;
    ReplaceAll(result, Replace_Decimal, FormatDecimal(value, valueFormat));
    return result;
}

std::string LocalizeFormatHelper::FormatDecimal(double value, std::string_view valueFormat) {
    std::optional<NumberPattern> pattern = ParsePattern(valueFormat);
    if (!pattern) {
        Log::Error("Number format \"" + std::string(valueFormat) + "\" has no digit places; \"" +
                   kDecimalFormatPattern + "\" is used instead");
        // The default has digit places and parses, so pattern holds a value from here on.
        pattern = ParsePattern(kDecimalFormatPattern);
    }
    // Non-finite values have no digits to round and are returned without the pattern's prefix and
    // suffix.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    std::string integer;
    std::string decimals;
    RoundedDigits(std::fabs(value), pattern->MaxDecimals, integer, decimals);
    // Judged on the rounded digits and before the padding below, which would fill the empty
    // integer part: -0.001 in "0.00" counts as zero and shows "0.00".
    const bool zero = integer.empty() && decimals.find_first_not_of('0') == std::string::npos;

    // Optional decimal places drop their trailing zeros.
    std::size_t keep = decimals.size();
    while (keep > static_cast<std::size_t>(pattern->MinDecimals) && decimals[keep - 1] == '0') --keep;
    // 0.5 in "0.00" keeps "50" because MinDecimals is 2; in "#,###.##" it is cut to "5".
    decimals.resize(keep);
    if (integer.size() < static_cast<std::size_t>(pattern->MinIntegerDigits))
        integer.insert(0, static_cast<std::size_t>(pattern->MinIntegerDigits) - integer.size(), '0');
    if (pattern->Grouping && integer.size() > 3) {
        std::string grouped;
        const std::size_t lead = integer.size() % 3;
        for (std::size_t i = 0; i < integer.size(); ++i) {
            if (i != 0 && (i - lead) % 3 == 0) grouped += ',';
            grouped += integer[i];
        }
        integer = std::move(grouped);
    }

    std::string result;
    // The sign stands before the literal prefix: -5 in "+0.0" would read "-+5.0".
    if (value < 0 && !zero) result += '-';
    result += pattern->Prefix;
    result += integer;
    // The point is written only with decimals behind it, so 5 in "#,###.##" is "5".
    if (!decimals.empty()) result += '.' + decimals;
    result += pattern->Suffix;
    return result;
}

void LocalizeFormatHelper::LocalizedTexts(const std::vector<UIText*>& texts) {
    for (UIText* text : texts) {
        if (text == nullptr) continue;
        if (!s_MainFont.empty()) text->SetFontName(s_MainFont);
        LocalizeOne(*text);
    }
}

void LocalizeFormatHelper::LocalizedTexts(const std::vector<TextMesh*>& texts) {
    for (TextMesh* text : texts) {
        if (text == nullptr) continue;
        if (!s_MainFont.empty()) {
            text->SetFontName(s_MainFont);
            // The font's one material is named after the font.
            if (text->HasRenderer()) text->SetRendererMaterial(s_MainFont);
        }
        LocalizeOne(*text);
    }
}

// Rich texts are only localised here; their font is left alone.
void LocalizeFormatHelper::LocalizedTexts(const std::vector<RichUIText*>& texts) {
    for (RichUIText* text : texts)
        if (text != nullptr) LocalizeOne(*text);
}

// The element's current text is the dictionary key. A second pass over the same element would
// therefore take the string already shown as its key.
void LocalizeFormatHelper::LocalizeOne(TextElement& text) {
    if (text.Text().empty()) return;
    const std::string key = *GetKey(&text);
    if (std::find(m_IgnoredKeys.begin(), m_IgnoredKeys.end(), key) != m_IgnoredKeys.end()) return;
    // Copied before Show overwrites the element's text; the copy serves as the key for later
    // languages.
    const std::string source = text.Text();
    const std::string localized = GetLocalizedString(source);
    if (localized.find("{[") != std::string::npos && localized.find("]}") != std::string::npos)
        m_CachedFormats[key] = source;
    // The function captures the key and not the localised string, so that calling it after a
    // language switch looks the key up again.
    Show(text, [source] { return GetLocalizedString(source); });
}

void LocalizeFormatHelper::Show(TextElement& text, std::function<std::string()> produce) {
    std::string shown = produce();
    text.SetText(shown);
    // Replaces an earlier record of the element. The text is kept beside the function so that
    // Relocalize can tell whether code has changed the element since.
    m_Shown[&text] = ShownText{std::move(shown), std::move(produce), {}};
}

void LocalizeFormatHelper::SetLocalizedText(TextElement* text, const std::string& key) {
    if (text == nullptr) return;
    // Written into the element's record in place: an effect shown again reuses its strings.
    ShownText& record = m_Shown[text];
    // Relocalize prefers Produce over Key, so a function left from an earlier FormatText would
    // bring back the old content.
    record.Produce = nullptr;
    record.Key.assign(key);
    record.Text = GetLocalizedString(record.Key);
    text->SetText(record.Text);
}

// Works through the list into a new map that replaces the old one at the end. The list must name
// every element that should follow later language switches too, since the others lose their
// records.
void LocalizeFormatHelper::Relocalize(const std::vector<TextElement*>& texts) {
    std::map<const TextElement*, ShownText> kept;
    for (TextElement* text : texts) {
        if (text == nullptr) continue;
        const auto it = m_Shown.find(text);
        if (it == m_Shown.end()) continue;
        ShownText record = std::move(it->second);
        // Taken out at once, so an element listed twice is handled only the first time.
        m_Shown.erase(it);
        if (text->Text() != record.Text) continue; // code wrote it since; its code refreshes it
        if (!s_MainFont.empty()) {
            if (auto* ui = dynamic_cast<UIText*>(text)) ui->SetFontName(s_MainFont);
            if (auto* mesh = dynamic_cast<TextMesh*>(text)) {
                mesh->SetFontName(s_MainFont);
                if (mesh->HasRenderer()) mesh->SetRendererMaterial(s_MainFont);
            }
        }
        // The dictionary must already hold the new language at this point, as both ways read it
        // now.
        record.Text = record.Produce ? record.Produce() : GetLocalizedString(record.Key);
        text->SetText(record.Text);
        kept.emplace(text, std::move(record));
    }
    m_Shown = std::move(kept);
}

// Only LocalizeOne consults the ignored keys. SetLocalizedText, FormatText and Relocalize still
// change an ignored element.
void LocalizeFormatHelper::AddIgnoreText(const TextElement* text) {
    const std::optional<std::string> key = GetKey(text);
    if (!key || key->empty()) return;
    // Each key is stored once, so the single erase in RemoveIgnoreText is enough to lift it.
    if (std::find(m_IgnoredKeys.begin(), m_IgnoredKeys.end(), *key) == m_IgnoredKeys.end()) m_IgnoredKeys.push_back(*key);
}

void LocalizeFormatHelper::RemoveIgnoreText(const TextElement* text) {
    const std::optional<std::string> key = GetKey(text);
    if (!key) return;
    const auto it = std::find(m_IgnoredKeys.begin(), m_IgnoredKeys.end(), *key);
    if (it != m_IgnoredKeys.end()) m_IgnoredKeys.erase(it);
}

bool LocalizeFormatHelper::IsFormatCached(const TextElement* text) const {
    return text != nullptr && CachedKeyOf(*text) != nullptr;
}

// The pointer leads into m_CachedFormats; callers that keep the key beyond the call copy it, as
// the FormatText functions do.
const std::string* LocalizeFormatHelper::CachedKeyOf(const TextElement& text) const {
    const auto it = m_CachedFormats.find(*GetKey(&text));
    return it == m_CachedFormats.end() ? nullptr : &it->second;
}

// A bare number reads the same in each language, so it is written without a record. An older
// record no longer matches the new text, and Relocalize then drops it.
void LocalizeFormatHelper::FormatText(TextElement* text, int value) {
    if (text == nullptr) return;
    if (const std::string* key = CachedKeyOf(*text))
        Show(*text, [key = *key, value] { return FormatValue(GetLocalizedString(key), value); });
    else
        text->SetText(std::to_string(value));
}

// In the cached case value is inserted as given and is not looked up, so after a language switch
// the sentence changes but the inserted word does not.
void LocalizeFormatHelper::FormatText(TextElement* text, const std::string& value) {
    if (text == nullptr) return;
    if (const std::string* key = CachedKeyOf(*text))
        Show(*text, [key = *key, value] { return FormatValue(GetLocalizedString(key), value); });
    else
        Show(*text, [value] { return GetLocalizedString(value); });
}

void LocalizeFormatHelper::FormatText(TextElement* text, double value, std::string_view valueFormat) {
    if (text == nullptr) return;
    // The stored function outlives this call, so the format is copied into a string; the view
    // could by then point to text that is gone.
    if (const std::string* key = CachedKeyOf(*text))
        Show(*text, [key = *key, value, format = std::string(valueFormat)] {
            return FormatValue(GetLocalizedString(key), value, format);
        });
    else
        text->SetText(FormatDecimal(value, valueFormat));
}

void LocalizeFormatHelper::CacheTextFormat(const TextElement* text) {
    const std::optional<std::string> key = GetKey(text);
    if (!key || key->empty()) return;
    // Stored without looking for a placeholder. The text is later looked up as a key, and one the
    // dictionary lacks serves as the format itself: "x{[Int]}" filled with 5 shows "x5".
    m_CachedFormats[*key] = text->Text();
}

} // namespace Vedevuz
