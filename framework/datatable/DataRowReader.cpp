// Cell splitting and the locale-independent parsers of the table cell kinds.
#include "framework/datatable/DataRowReader.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Vedevuz {

namespace {

// Splits a line of table text into tab-separated cells and reads them as typed values. The
// TryParse functions report bad text as nullopt, while DataRowReader turns a missing, malformed or
// out-of-range cell into a DataRowError naming the cell and field. A typed read goes through Text,
// which checks that the cell exists, then ValueText, which refuses stray blanks, then the parser,
// and finally CheckRange if a range was given. Numbers are parsed with std::from_chars, so the
// process locale has no effect on them.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes a leading "+" (which std::from_chars does not take) when a number follows it.
// Returns false for a sign that is not followed by a digit or a ".".
bool StripPlusSign(std::string_view& text) {
    if (text.empty() || text.front() != '+') return true;
    text.remove_prefix(1);
    // Looking at the next character keeps out "+-5", which from_chars would read as -5 once the
    // plus is gone.
    return !text.empty() && (IsDigit(text.front()) || text.front() == '.');
}

// Decimal notation only: digits, one optional leading "-", ".", and an exponent. This keeps out
// the spellings from_chars also takes ("inf", "nan") and makes the accepted set explicit.
bool IsDecimalNotation(std::string_view text) {
    // Checks only which characters occur and that one is a digit, not their order. Text such as
    // "1-2" passes here and is refused later, because the parser stops before its end.
    bool digit = false;
    for (char c : text) {
        if (IsDigit(c)) digit = true;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    }
    return digit;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    text = TrimBlanks(text);
    if (!StripPlusSign(text) || !IsDecimalNotation(text)) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The whole text must be used up, so "1.5x" fails although a number was read. A value too
    // large for the type, such as 1e999, fails through ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

} // namespace

// Returns one part more than there are separators, keeping empty ones: with a comma, "a,,b" gives
// three parts, "a," gives two and an empty text gives one empty part.
std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> SplitDataRow(std::string_view line) { return SplitText(line, '\t'); }

std::optional<int> TryParseInt(std::string_view text) {
    text = TrimBlanks(text);
    // A lone "+" is refused by StripPlusSign and a blank text by the empty check.
    if (!StripPlusSign(text) || text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // Rejects "12.5", where parsing stops at the point, as well as numbers that do not fit an int.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> TryParseFloat(std::string_view text) { return ParseFloating<float>(text); }

std::optional<double> TryParseDouble(std::string_view text) { return ParseFloating<double>(text); }

// Accepts just the two words, in any letter case and with blanks around them; "1" or "yes" gives
// nullopt.
std::optional<bool> TryParseBool(std::string_view text) {
    text = TrimBlanks(text);
    auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        // The casts to unsigned char are needed because std::tolower is undefined for negative
        // values, which a plain char can hold for bytes beyond ASCII.
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
                return false;
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

// The cells are copies, so the reader does not need the line to stay alive.
DataRowReader::DataRowReader(std::string_view line) : m_Cells(SplitDataRow(line)) {}

// Does not return: it throws, and the typed readers rely on that by ending in this call. Cell
// numbers in the message count from 0.
void DataRowReader::Fail(std::size_t cell, std::string_view field, const std::string& reason) const {
    throw DataRowError("cell " + std::to_string(cell) + " (" + std::string(field) + "): " + reason);
}

// An empty cell is returned as it is; only one beyond the end of the row is an error. Cell 3 of a
// row with 3 cells is already missing.
const std::string& DataRowReader::Text(std::size_t cell, std::string_view field) const {
    if (cell >= m_Cells.size()) {
        const std::size_t count = m_Cells.size();
        Fail(cell, field, "missing (the row has " + std::to_string(count) + (count == 1 ? " cell)" : " cells)"));
    }
    return m_Cells[cell];
}

// An infinite bound leaves its side open, since every finite value lies within it.
bool CellRange::Holds(double value) const {
    const bool aboveMin = MinIncluded ? value >= Min : value > Min;
    const bool belowMax = MaxIncluded ? value <= Max : value < Max;
    return aboveMin && belowMax;
}

std::string CellRange::Describe() const {
    // The shortest text that reads back as the same number (not every standard library has
    // std::to_chars for doubles).
    auto number = [](double value) {
        char text[32];
        // Whole numbers are written without an exponent up to this limit, which also keeps the
        // text well inside the buffer.
        if (value == std::trunc(value) && std::fabs(value) < 1e15) {
            std::snprintf(text, sizeof text, "%.0f", value);
            return std::string(text);
        }
        // Tries more digits until the text reads back as the same value: 0.1 needs one digit and
        // 0.125 three. 17 are enough for any double.
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, value);
            if (std::strtod(text, nullptr) == value) break;
        }
        return std::string(text);
    };
    const bool hasMin = std::isfinite(Min);
    const bool hasMax = std::isfinite(Max);
    // A range with both ends included reads "from 0 to 1". Others are put together from halves,
    // such as "above 0 and at most 1", or just "at least 0" when the top is open.
    if (hasMin && hasMax && MinIncluded && MaxIncluded) return "from " + number(Min) + " to " + number(Max);
    std::string text;
    if (hasMin) text = (MinIncluded ? "at least " : "above ") + number(Min);
    if (hasMin && hasMax) text += " and ";
    if (hasMax) text += (MaxIncluded ? "at most " : "below ") + number(Max);
    return text.empty() ? "a number" : text;
}

const std::string& DataRowReader::ValueText(std::size_t cell, std::string_view field) const {
    const std::string& text = Text(cell, field);
    // The parsers trim blanks themselves, so padding has to be caught before them. A cell of
    // nothing but blanks is let through and then fails in the parser with the message for its
    // type.
    if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())) && !TrimBlanks(text).empty())
        Fail(cell, field, Quoted(text) + " has a blank around the value");
    return text;
}

void DataRowReader::CheckRange(std::size_t cell, std::string_view field, double value, const CellRange& range) const {
    // The message quotes the cell as written, not the parsed number, so it can be found in the
    // table.
    if (!range.Holds(value)) Fail(cell, field, Quoted(Text(cell, field)) + " must be " + range.Describe());
}

int DataRowReader::Int(std::size_t cell, std::string_view field) const {
    const std::string& text = ValueText(cell, field);
    if (auto value = TryParseInt(text)) return *value;
    Fail(cell, field, Quoted(text) + " is not an integer");
}

int DataRowReader::Int(std::size_t cell, std::string_view field, const CellRange& range) const {
    const int value = Int(cell, field);
    // The range works on doubles, which hold a 32-bit int exactly, so the comparison loses
    // nothing.
    CheckRange(cell, field, value, range);
    return value;
}

float DataRowReader::Float(std::size_t cell, std::string_view field) const {
    const std::string& text = ValueText(cell, field);
    if (auto value = TryParseFloat(text)) return *value;
    Fail(cell, field, Quoted(text) + " is not a float");
}

float DataRowReader::Float(std::size_t cell, std::string_view field, const CellRange& range) const {
    const float value = Float(cell, field);
    CheckRange(cell, field, static_cast<double>(value), range);
    return value;
}

double DataRowReader::Double(std::size_t cell, std::string_view field) const {
    const std::string& text = ValueText(cell, field);
    if (auto value = TryParseDouble(text)) return *value;
    Fail(cell, field, Quoted(text) + " is not a float");
}

double DataRowReader::Double(std::size_t cell, std::string_view field, const CellRange& range) const {
    const double value = Double(cell, field);
    CheckRange(cell, field, value, range);
    return value;
}

bool DataRowReader::Bool(std::size_t cell, std::string_view field) const {
    const std::string& text = ValueText(cell, field);
    if (auto value = TryParseBool(text)) return *value;
    Fail(cell, field, Quoted(text) + " is not a bool (True or False)");
}

// Only an empty cell counts as absent. A blank or malformed one goes on to Int and throws.
std::optional<int> DataRowReader::IntEmptyAbsent(std::size_t cell, std::string_view field) const {
    if (Text(cell, field).empty()) return std::nullopt;
    return Int(cell, field);
}

// More lenient than IntEmptyAbsent: text that is not an integer also counts as absent, and blanks
// around a number are accepted. A cell missing from the row still throws.
std::optional<int> DataRowReader::IntOrAbsent(std::size_t cell, std::string_view field) const {
    return TryParseInt(Text(cell, field));
}

} // namespace Vedevuz
