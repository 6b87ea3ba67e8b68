// The claim buttons of the reward and offline dialogs.
#include "game/ui/CoinClaimButton.h"

#include "engine/core/Log.h"
#include "engine/ui/TextComponents.h"
#include "game/base/Constant.h"
#include "game/data/SoundExtension.h"
#include "game/host/LocalizeFormatHelper.h"

#include <vector>

namespace Vedevuz::CoinClaimButton {

Button* Bind(GameObject& formRoot, const char* path, int amount, const std::string& formName, std::function<void()> claim) {
    // Inactive objects are searched too, so a button that is still hidden can be bound.
    GameObject* object = formRoot.FindIncludingInactive(path);
    Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        Log::Error(formName + ": the layout has no button at '" + path + "'");
        return nullptr;
    }
    std::vector<UIText*> texts;
    button->Owner().GetComponentsInChildren(texts);
    // A missing text is not fatal: the button is still bound and returned. With a text, an amount
    // of 12500 shows as "12,500".
    if (texts.empty())
        Log::Error(formName + ": the button '" + path + "' has no text to show the coins");
    else
        texts.front()->SetText(LocalizeFormatHelper::FormatDecimal(amount, kCoinFormat));
    // Dropping the earlier listeners lets a form bind again without one press running several
    // claims. The new listener owns claim, which must hold a callable, since calling an empty
    // std::function throws.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([claim = std::move(claim)] {
        SoundExtension::PlaySound(Constant::Sound::ButtonTapped);
        claim();
    });
    return button;
}

} // namespace Vedevuz::CoinClaimButton
