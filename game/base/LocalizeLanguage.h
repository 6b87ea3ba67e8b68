// The languages the game's texts exist in.
#pragma once

namespace Vedevuz {

enum class LocalizeLanguage : int { English = 0, ChineseSimplified = 1, ChineseTraditional = 2 };

} // namespace Vedevuz
