// A dialog's claim button that shows a coin amount: found by path under the form, the amount
// written into its first UI text with group separators ("#,##0"), and a press that sounds the tap
// and runs the claim. A missing button or text is logged under the form's name.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>

namespace Vedevuz::CoinClaimButton {

inline constexpr const char* kCoinFormat = "#,##0";

// The button at path, shown with amount and bound to claim (its earlier listeners dropped); null
// (logged) when the layout has none.
Button* Bind(GameObject& formRoot, const char* path, int amount, const std::string& formName, std::function<void()> claim);

} // namespace Vedevuz::CoinClaimButton
