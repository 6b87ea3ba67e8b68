// Cutting a table text into its row lines.
#include "framework/datatable/DataTable.h"

#include <string_view>

namespace Vedevuz {

void ForEachDataRowLine(const std::string& text, const std::function<void(int lineNumber, const std::string& line)>& onRow) {
    std::string_view rest = text;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) rest.remove_prefix(kByteOrderMark.size());

    int lineNumber = 0;
    while (!rest.empty()) {
        // Counted before the skip below, so reported numbers match the text's own lines.
        ++lineNumber;
        const std::size_t end = rest.find_first_of("\r\n");
        // Without a further line end, end is npos and substr takes the whole rest.
        const std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            // For "a" CR LF "b", end is 1 and 3 characters go, so the pair counts as one line end;
            // with a lone CR or LF only 2 go.
            const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
            rest.remove_prefix(end + (crlf ? 2 : 1));
        }
        if (line.empty() || line.front() == '#') continue;
        onRow(lineNumber, std::string(line));
    }
}

} // namespace Vedevuz
