// The page's URL parameters as the program's command-line words: "?autoplay=perfect&levels=1&seed=5"
// is "--autoplay perfect --levels 1 --seed 5". Only the options a page may set are taken (no file
// or folder of the machine: the trace goes to the console with trace=console, a screenshot to the
// page's file system with screenshot=1); their values are checked by the command-line parser.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Vedevuz::Web {

// Where the page's screenshot is written in its file system (screenshot=1).
inline constexpr const char* kScreenshotFile = "/vedevuz-shots/screenshot.png";

// The command-line words of a query ("?a=b&c", the "?" optional; '+' and %XX decoded). An
// unknown parameter, a parameter given twice, a flag with a value other than 1, an option
// without a value or a malformed escape is refused with error naming the parameter.
std::optional<std::vector<std::string>> QueryArguments(const std::string& query, std::string& error);

} // namespace Vedevuz::Web
