// What the game adds to a new framework: the asset kinds (pictures as sprites, ".mat" files as
// materials), the four entity groups, the UI groups with their
// helper and the root canvas, and the load of the currency bar.
#pragma once

#include "framework/Framework.h"

#include <array>
#include <string>

namespace Vedevuz {

class GameCurrencyComponent;

class GameFrameworkSetup {
public:
    struct UIGroupDepth {
        const char* Name;
        int Depth;
    };
    // The UI groups of the "UIForm" table, bottom to top.
    static constexpr std::array<UIGroupDepth, 5> kUIGroups{
        {{"Main", 0}, {"Board", 1}, {"Popup", 2}, {"Guide", 3}, {"Tips", 4}}};

    // Adds the entity groups "Conveyor", "Path", "HamburgGroup" and "Background"; makes the form
    // manager's instance root the root canvas (Canvas, CanvasScaler, GameCanvas) and adds the UI
    // groups with UGuiGroupHelper; gives currency the loader of the currency bar (asked for at its
    // first use), which puts the bar under the root canvas and hands it to currency when it has
    // loaded (a later update). A bar that fails to load is logged.
    static void Setup(Framework& framework, GameCurrencyComponent& currency);
};

} // namespace Vedevuz
