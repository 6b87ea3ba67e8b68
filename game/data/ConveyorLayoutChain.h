// Whether the rows of one conveyor layout form a chain that the layout helper can turn into a
// way path running along its belts.
//
// The rule follows how the kitchen builds the path from the rows (in table order), worked in
// grid cells (a cell (c, r) covers [c, c+1] x [r, r+1]):
//  - Each piece is straight and runs its Direction: LeftToRight/RightToLeft keep StartPoint.Y =
//    EndPoint.Y with EndPoint.X >= / <= StartPoint.X; DownToUp/UpToDown keep X and order Y the
//    same way. Written coordinates lie in -1..6 and Direction is 1..4.
//  - A piece stands at the centre of its cells, except that a vertical piece whose start X is
//    greater than the previous piece's is moved to stand just right of it (the column after a
//    horizontal piece's right end).
//  - Waypoints: the first piece's entry edge (left edge for LeftToRight, right edge for
//    RightToLeft, bottom edge for a vertical piece); then for each later piece the joint with
//    the piece before (a horizontal piece: the previous piece's x on its own row; a vertical
//    piece: its own x at the previous piece's y); then the end (a last vertical piece: its top
//    cell; a last horizontal piece: its right edge, or its left edge when the piece before
//    stands further right). The small vertical offsets of the conveyor art (a fraction of a
//    cell) are left out.
//  - Consecutive pieces of the same orientation form one leg: they share the row (horizontal)
//    or the column where they stand (vertical), run the same way, and each starts in the cell
//    after the previous one's end.
//  - "Each piece starts where the previous one ended": the way path enters every leg in the
//    start cell of its first piece or the cell just before it, leaves it in the end cell of its
//    last piece or the cell just after it, and moves along it only in its Direction, by more
//    than nothing. No waypoint may repeat an earlier one (the helper would drop it).
#pragma once

#include "game/data/DRConveyorLayout.h"

#include <string>
#include <vector>

namespace Vedevuz {

struct ChainFault {
    int RowId = 0;      // the layout row the fault is reported at
    std::string Reason; // what is wrong, in grid terms
};

// Checks the rows of one layout (all sharing one OutId, in table order). Empty when they form a
// chain. Faults of single pieces (grid, straightness, direction) are reported first; the way
// path is then only checked when every piece is sound.
std::vector<ChainFault> CheckConveyorChain(const std::vector<const DRConveyorLayout*>& rows);

} // namespace Vedevuz
