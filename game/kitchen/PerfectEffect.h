// The perfect banner with the streak count: plays its text tween and hides itself when its out
// tween has completed.
#pragma once

#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

namespace Vedevuz {

class PerfectEffect : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::PerfectEffect;
    static constexpr const char* kTextTween = "BurgerPerfect_Text";
    static constexpr const char* kOutTween = "BurgerPerfect_Out";
    static constexpr const char* kComboLabel = "Num_Combo";
    static constexpr const char* kWordLabel = "Text_Perfect";
    static constexpr const char* kWordKey = "Effect_Perfect";

    // Hooks the out tween's completion (rewind every tween, hide the entity) once per instance.
    void OnInit(const std::any& userData) override;
    // "Text_Perfect" shows the dictionary string of "Effect_Perfect" in the current language;
    // "Num_Combo" shows "x<count>" (PerfectEffectData), visible only for a count above 0; the
    // text tween plays.
    void OnShow(const std::any& userData) override;
};

} // namespace Vedevuz
