// Localising the text elements of one form or entity: every element's text is a dictionary key
// replaced by its localised string; strings with a placeholder remember their key so that code
// can fill in a number or a word later. Also the main font given to every localised text.
#pragma once

#include "engine/ui/TextComponents.h"
#include "framework/resource/ResourceLoader.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

class LocalizeFormatHelper {
public:
    static constexpr const char* Replace_Int = "{[Int]}";
    static constexpr const char* Replace_String = "{[String]}";
    static constexpr const char* Replace_Decimal = "{[Decimal]}";
    static constexpr const char* Replace_Image = "{[Image]}"; // declared with the others; nothing fills it
    // The number format of decimal values: grouped by three, at most two decimals, no trailing
    // zeros, no digit before the point below 1, empty for 0.
    static constexpr const char* kDecimalFormatPattern = "#,###.##";

    // "<parent name>-<element name>" (parent name empty for an object without parent);
    // nullopt for no element. Equally named elements under equally named parents share a key.
    static std::optional<std::string> GetKey(const TextElement* text);

    // The dictionary string of key with its backslash escapes resolved; key itself when the
    // dictionary does not hold it.
    static std::string GetLocalizedString(const std::string& key);
    // Resolves backslash escapes as regular-expression text does: \n \t \r \f \v \a \e, \\,
    // \uXXXX and \xXX (to UTF-8), a backslash before any other non-alphanumeric character gives
    // that character. Anything else (an unknown letter, a short \u, a last lone backslash) stays.
    static std::string Unescape(std::string_view text);

    // An empty name is none and changes nothing. Otherwise the font (name, and its loaded asset
    // when there is one) becomes the main font and is warmed once.
    static void SetMainFont(const std::string& fontName, std::shared_ptr<Asset> fontAsset = nullptr);
    static const std::string& GetMainFont() { return s_MainFont; }
    static const std::shared_ptr<Asset>& GetMainFontAsset() { return s_MainFontAsset; }
    // Forgets the main font (a new game context).
    static void ResetMainFont();

    // Empty input gives empty text; otherwise every "{[Int]}" becomes the decimal digits of value.
    static std::string FormatValue(const std::string& stringValue, int value);
    // Every "{[String]}" becomes value.
    static std::string FormatValue(const std::string& stringValue, const std::string& value);
    // Every "{[Decimal]}" becomes value formatted with valueFormat (see FormatDecimal).
    static std::string FormatValue(const std::string& stringValue, double value,
                                   std::string_view valueFormat = kDecimalFormatPattern);

    // value in a custom number format of '#' and '0' digit places, ',' grouping and '.' point
    // ("#,###.##", "0.00", "#,##0"), with literal text allowed before and after the places.
    // Rounds half away from zero at the last decimal place (of the value's 15 significant
    // digits). A value that rounds to zero carries no sign. A format without digit places is
    // logged and gives the value in "#,###.##".
    static std::string FormatDecimal(double value, std::string_view valueFormat);
    // FormatDecimal(value, "#,###.##"): 1234.5 -> "1,234.5", 0.99 -> ".99", 0 -> "".
    static std::string DecimalFormat(double value) { return FormatDecimal(value, kDecimalFormatPattern); }

    // For each element in order: UI and 3D texts take the main font (a 3D text's renderer takes
    // the font's material); an empty or ignored element is left alone; otherwise its text
    // becomes the localised string, and a string holding "{[" and "]}" caches the key.
    void LocalizedTexts(const std::vector<UIText*>& texts);
    void LocalizedTexts(const std::vector<TextMesh*>& texts);
    void LocalizedTexts(const std::vector<RichUIText*>& texts);

    // Localisation leaves the element alone from now on (its key, when not empty).
    void AddIgnoreText(const TextElement* text);
    void RemoveIgnoreText(const TextElement* text);
    bool IsFormatCached(const TextElement* text) const;

    // Cached: the element shows its key's current string with "{[Int]}" filled; otherwise value.
    void FormatText(TextElement* text, int value);
    // Cached: the key's current string with "{[String]}" filled; otherwise value read as a key.
    void FormatText(TextElement* text, const std::string& value);
    // Cached: the key's current string with "{[Decimal]}" filled; otherwise value formatted.
    void FormatText(TextElement* text, double value, std::string_view valueFormat = kDecimalFormatPattern);
    // Remembers the element's current text as its format key (when the element key is not empty).
    void CacheTextFormat(const TextElement* text);

    // The element shows the string of key; a language switch shows the new language's string.
    void SetLocalizedText(TextElement* text, const std::string& key);
    // After a language switch: every element of texts that still shows what this localiser gave
    // it (a dictionary string, or a cached format filled with its value) shows it again from the
    // current dictionary, and takes the main font. Elements that code has written since are left
    // to their code; remembered elements missing from texts are forgotten.
    void Relocalize(const std::vector<TextElement*>& texts);

    const std::map<std::string, std::string>& CachedFormats() const { return m_CachedFormats; }
    const std::vector<std::string>& IgnoredKeys() const { return m_IgnoredKeys; }

private:
    // What the localiser made an element show, and how to make it again in another language.
    struct ShownText {
        std::string Text;
        std::function<std::string()> Produce;
        // Without Produce: the text is the dictionary's for this key (kept in the record, so that
        // showing a key again on the same element builds no function).
        std::string Key;
    };
    void LocalizeOne(TextElement& text);
    // The element shows produce()'s text, remembered for Relocalize.
    void Show(TextElement& text, std::function<std::string()> produce);
    // The cached dictionary key of the element, or null.
    const std::string* CachedKeyOf(const TextElement& text) const;

    static inline std::string s_MainFont;
    static inline std::shared_ptr<Asset> s_MainFontAsset;

    std::map<std::string, std::string> m_CachedFormats;
    std::map<const TextElement*, ShownText> m_Shown;
    std::vector<std::string> m_IgnoredKeys;
};

} // namespace Vedevuz
