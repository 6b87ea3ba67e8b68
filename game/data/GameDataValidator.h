// Cross-table checks of the loaded game data, run once all fifteen tables are loaded. Each
// message names the table, the line of the row (when there is one) and the reason:
// "Data table 'Target' line 7: ConveyorLayoutId 12 names no row of table 'ConveyorLayout'".
//
// Checked:
//  - every table is loaded; scene ids run 1, 2, 3 ... without gaps; every scene has a target;
//  - every id a row refers to exists: scene BackgroundId (Entity) and BackgroundMusicId (Music),
//    ingredient Id (Entity), target SceneId and the rows its reward names (scene, ingredient,
//    decoration), ingredient and decoration Level (Scene), the target a TargetUnlock item names
//    (a target of the item's Level), the Conveyor row of every conveyor decoration, the rows
//    the Default_* parameters name (decorations of their type, a HamburgTop ingredient);
//  - enumeration cells hold known values; condition and reward cells are "type,value" integers
//    of known types; coin and diamond unlocks have a price;
//  - every parameter of the catalogue that is present parses in its shape, and the required
//    ones (Burger_addTime_Perfect, Reborn_Time, Game_Coin_FomulaPara, Game_Reward_Extra) are
//    present; a repeated parameter name is reported (only its first row is read);
//  - scene ranges: HamburgTopCounter two integers with Min >= 0 and Max >= Min; Main, Auxiliary
//    and Flavour counts two integers with Min <= Max; ClassWeight three non-negative integers;
//  - the three upgrade ladders are non-empty and without gaps between their smallest and
//    greatest Id; perfect-time MinTime <= MaxTime;
//  - UIForm rows for form ids 1..17, Sound rows 1..36, Entity rows for the entity catalogue
//    (1-10, 12-16, 18, 100-103), an ingredient 101 of class HamburgTop;
//  - the rows of every ConveyorLayoutId a target names form a chain: each piece straight, in
//    the grid -1..6 and running its Direction (horizontal pieces share Y, vertical pieces X),
//    and the way path the kitchen builds from them enters each piece in its start cell (or the
//    cell before), leaves it in its end cell (or the cell after) and runs along it in its
//    Direction; ConveyorLayoutChain.h gives the rule in full.
#pragma once

#include "framework/datatable/DataTableManager.h"

#include <string>
#include <vector>

namespace Vedevuz {

// All findings, in table order; empty when the data is consistent. Reads only `tables`.
std::vector<std::string> ValidateGameData(const DataTableManager& tables);

} // namespace Vedevuz
