// A form base for boards that count numbers up on screen: an optional list of rolling numbers,
// each a text that goes from its start value to its end value in a fixed number of frames, one
// step per update. A form that hands it no list behaves exactly as the form base below it.
#pragma once

#include "engine/ui/TextComponents.h"
#include "game/ui/UGuiForm.h"

#include <vector>

namespace Vedevuz {

class TextRollingBaseForm : public UGuiForm {
public:
    // One number: Text shows From at its start and To after Frames updates (Frames < 1: at once).
    struct RollingText {
        UIText* Text = nullptr;
        int From = 0;
        int To = 0;
        int Frames = 1;
        int Done = 0; // updates run so far
    };

    // The form base's opening; the list is emptied (each opening hands in its own numbers).
    void OnOpen(const std::any& userData) override;
    // The form base's update, then one step of every number that has not reached its end.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Adds a number to roll from the next update on; a null text is logged and ignored.
    void AddRollingText(UIText* text, int from, int to, int frames);
    const std::vector<RollingText>& RollingTexts() const { return m_RollingTexts; }

private:
    std::vector<RollingText> m_RollingTexts;
};

} // namespace Vedevuz
