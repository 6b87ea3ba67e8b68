// Switching the game's language while it runs. The new language's dictionary is read through the
// resource loader; once it is accepted, the language, the resource variant and the stored choice
// change together, and every open form and every loaded entity shows its texts in the new
// language (fonts follow the language in the renderers). A dictionary that cannot be read or is
// refused is logged, and the game stays in the old language with its old strings.
#pragma once

#include "framework/localization/LocalizationManager.h"

#include <functional>

namespace Vedevuz {

class LanguageSwitch {
public:
    // Asks for the switch; onDone(switched) is called when the loader has completed it (or at
    // once with false for a language the game's texts do not exist in). Switching to the current
    // language reloads its dictionary all the same.
    static void Switch(Language language, std::function<void(bool switched)> onDone = {});

    // Every open form and loaded entity shows its texts in the current language.
    static void RelocalizeOpenTexts();
};

} // namespace Vedevuz
