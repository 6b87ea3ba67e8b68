// "+points" rising over a finished burger: plays its score tween and hides itself when its
// out tween has completed.
#pragma once

#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

#include <vector>

namespace Vedevuz {

class TextMesh;

class PointEffect : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::PointEffect;
    static constexpr const char* kScoreTween = "BurgerComplete_Score";
    static constexpr const char* kOutTween = "BurgerComplete_Out";

    // Hooks the out tween's completion (rewind both tweens, hide the entity) once per instance.
    void OnInit(const std::any& userData) override;
    // The child label shows "+<points>" (PointEffectData); the score tween plays.
    void OnShow(const std::any& userData) override;

private:
    // The labels a showing looks through, kept for the list's capacity only.
    std::vector<TextMesh*> m_Labels;
};

} // namespace Vedevuz
