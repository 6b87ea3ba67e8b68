// The chain rule of conveyor layouts, worked on the way path the kitchen builds.
#include "game/data/ConveyorLayoutChain.h"

#include <cmath>
#include <cstdlib>

namespace Vedevuz {

namespace {

// Works out where each belt piece of a layout stands and which waypoints lead through the pieces,
// then reports where that route does not follow the belts. CheckConveyorChain drives the stages in
// a fixed order: single rows, placement, waypoints, then one leg check per run of pieces with
// equal orientation. Each stage relies on the one before having found sound input. Pieces and
// waypoints run in parallel: waypoint k enters piece k and waypoint k + 1 leaves it, so there is
// one waypoint more than there are pieces.
constexpr double kVerticalWidthCells = 0.82; // 1.64 x HS over a cell of 2 x HS

// The row parser casts the table integer directly, so a Direction of 7 can arrive here as a value
// without an enumerator.
bool IsKnownDirection(ConveyorDirection direction) {
    const int value = static_cast<int>(direction);
    return value >= 1 && value <= 4;
}
bool IsHorizontal(ConveyorDirection direction) {
    return direction == ConveyorDirection::LeftToRight || direction == ConveyorDirection::RightToLeft;
}
// The sign makes forward travel positive for each direction: from column 5 to 2, RightToLeft gives
// -3 * -1 = 3.
int StepOf(ConveyorDirection direction) {
    return direction == ConveyorDirection::LeftToRight || direction == ConveyorDirection::DownToUp ? 1 : -1;
}
const char* DirectionName(ConveyorDirection direction) {
    switch (direction) {
    case ConveyorDirection::LeftToRight: return "LeftToRight";
    case ConveyorDirection::RightToLeft: return "RightToLeft";
    case ConveyorDirection::DownToUp: return "DownToUp";
    case ConveyorDirection::UpToDown: return "UpToDown";
    }
    return "?";
}
std::string PointText(const PointCell& point) {
    return "(" + std::to_string(point.X) + "," + std::to_string(point.Y) + ")";
}

// Start and End are cell indexes, but X and Y are the centre of the placed rectangle. Row points
// to the caller's row and is not owned.
struct Piece {
    const DRConveyorLayout* Row = nullptr;
    bool Horizontal = true;
    int Step = 1;
    int Start = 0; // first cell along the travel axis
    int End = 0;   // last cell along the travel axis
    double X = 0.0, Y = 0.0, Width = 0.0, Height = 0.0;
    const char* AxisWord() const { return Horizontal ? "column" : "row"; }
};

// Equality is exact, without a tolerance. Joints copy a piece's X or Y without arithmetic, so
// coordinates taken from the same piece compare equal.
struct WayPoint {
    double X = 0.0, Y = 0.0;
    bool operator==(const WayPoint&) const = default;
};

// The faults of single rows: grid limits, a known direction, straight and directed.
void CheckPieces(const std::vector<const DRConveyorLayout*>& rows, std::vector<ChainFault>& faults) {
    for (const DRConveyorLayout* row : rows) {
        // The written coordinates are tested because StartPoint() and EndPoint() do not take over
        // a value outside the grid and would hide it.
        const PointCell& start = row->WrittenStartPoint();
        const PointCell& end = row->WrittenEndPoint();
        auto add = [&](std::string reason) { faults.push_back({row->Id(), std::move(reason)}); };
        for (const auto& [name, point] : {std::pair{"StartPoint", start}, std::pair{"EndPoint", end}})
            if (!HbPoint::IsValidCoordinate(point.X) || !HbPoint::IsValidCoordinate(point.Y))
                add(std::string(name) + " " + PointText(point) + " lies outside the grid -1..6");
        const ConveyorDirection direction = row->Direction();
        if (!IsKnownDirection(direction)) {
            add("Direction " + std::to_string(static_cast<int>(direction)) + " is not a ConveyorDirection (1..4)");
            // Orientation and step have no meaning here, so the remaining tests are skipped for
            // this row; its grid faults stay in the list.
            continue;
        }
        const bool horizontal = IsHorizontal(direction);
        if (horizontal && start.Y != end.Y)
            add("a horizontal piece needs StartPoint and EndPoint on one row, not " + PointText(start) + " and " +
                PointText(end));
        if (!horizontal && start.X != end.X)
            add("a vertical piece needs StartPoint and EndPoint in one column, not " + PointText(start) + " and " +
                PointText(end));
        const int along = horizontal ? end.X - start.X : end.Y - start.Y;
        // Equal points give 0 and pass, which allows a piece of one cell. RightToLeft from column
        // 2 to 4 gives 2 * -1 = -2 and is reported.
        if (along * StepOf(direction) < 0)
            add(std::string("runs ") + DirectionName(direction) + " but EndPoint " + PointText(end) +
                " lies behind StartPoint " + PointText(start));
    }
}

// Where the layout helper places each piece, in cell units.
std::vector<Piece> PlacePieces(const std::vector<const DRConveyorLayout*>& rows) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DRConveyorLayout* row = rows[i];
        const HbPoint& s = row->StartPoint();
        const HbPoint& e = row->EndPoint();
        Piece piece;
        piece.Row = row;
        piece.Horizontal = IsHorizontal(row->Direction());
        piece.Step = StepOf(row->Direction());
        piece.Start = piece.Horizontal ? s.X() : s.Y();
        piece.End = piece.Horizontal ? e.X() : e.Y();
        const int cells = s.DistanceToPoint(e.X(), e.Y());
        // This equals (start + end + 1) / 2, so the travel direction does not matter: columns 2 to
        // 5 and 5 to 2 both give 4.0, the middle of the span from 2 to 6.
        piece.X = s.X() + (e.X() - s.X() + 1) / 2.0;
        piece.Y = s.Y() + (e.Y() - s.Y() + 1) / 2.0;
        if (piece.Horizontal) {
            piece.Width = cells;
            piece.Height = 1.0;
        } else {
            piece.Width = kVerticalWidthCells;
            piece.Height = cells;
            // The shift builds on the placed X of the previous piece, so pieces must be placed in
            // table order. A previous piece centred at 2.0 and 4 wide puts this one at 2.0 + 2.0 +
            // 0.5 = 4.5, the centre of column 4.
            if (i > 0 && rows[i - 1]->StartPoint().X() < s.X())
                piece.X = pieces[i - 1].X + pieces[i - 1].Width / 2.0 + 0.5;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// The way path: the entry of the first piece, one joint per later piece, the end.
std::vector<WayPoint> BuildWayPoints(const std::vector<Piece>& pieces) {
    std::vector<WayPoint> points;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.Horizontal) {
            // A joint takes x from the piece before and y from this one, so a turn lies where the
            // two centre lines cross. Only the first piece is entered at its edge.
            const double x = i > 0 ? pieces[i - 1].X
                                   : (piece.Step > 0 ? piece.X - piece.Width / 2.0 : piece.X + piece.Width / 2.0);
            points.push_back({x, piece.Y});
        } else {
            const double y = i > 0 ? pieces[i - 1].Y : piece.Y - piece.Height / 2.0;
            points.push_back({piece.X, y});
        }
    }
    // Needs at least one piece; CheckConveyorChain returns before this point for an empty layout.
    const Piece& last = pieces.back();
    WayPoint end = points.back();
    if (!last.Horizontal) {
        // The top edge less half a cell is the centre of the top cell: Y 3.0 with Height 4 ends at
        // 4.5. The x of the last waypoint is kept.
        end.Y = last.Y + last.Height / 2.0 - 0.5;
    } else {
        end.X = last.X + last.Width / 2.0;
        // The side is chosen from the position of the previous piece, not from Direction; CheckLeg
        // later compares the resulting travel with Direction.
        if (pieces.size() >= 2 && pieces[pieces.size() - 2].X > last.X) end.X = last.X - last.Width / 2.0;
    }
    points.push_back(end);
    return points;
}

// Floor is needed because the grid begins at -1: -0.5 belongs to cell -1, while a bare cast would
// give 0.
int CellOf(double coordinate) { return static_cast<int>(std::floor(coordinate)); }

// Checks the leg of pieces [first, last] (one orientation) and the path points along it.
void CheckLeg(const std::vector<Piece>& pieces, const std::vector<WayPoint>& points, std::size_t first,
              std::size_t last, std::vector<ChainFault>& faults) {
    bool joined = true;
    for (std::size_t k = first + 1; k <= last; ++k) {
        const Piece& a = pieces[k - 1];
        const Piece& b = pieces[k];
        auto add = [&](std::string reason) {
            faults.push_back({b.Row->Id(), std::move(reason)});
            joined = false;
        };
        // Each pair gives at most one fault, reported at the later piece. The tests go from
        // direction to shared line to cell, and a failed one skips the rest.
        if (a.Row->Direction() != b.Row->Direction()) {
            add(std::string("runs ") + DirectionName(b.Row->Direction()) + " straight after a " +
                DirectionName(a.Row->Direction()) + " piece");
            continue;
        }
        if (b.Horizontal && b.Row->StartPoint().Y() != a.Row->StartPoint().Y()) {
            add("continues the horizontal piece before it but lies on row " + std::to_string(b.Row->StartPoint().Y()) +
                ", not " + std::to_string(a.Row->StartPoint().Y()));
            continue;
        }
        // The placed X is compared rather than the written column, because PlacePieces may have
        // shifted a vertical piece.
        if (!b.Horizontal && b.X != a.X) {
            add("continues the vertical piece before it but stands in column " + std::to_string(CellOf(b.X)) +
                ", not " + std::to_string(CellOf(a.X)));
            continue;
        }
        // After a piece that ends in column 2, the next must start in 3 when running right and in
        // 1 when running left.
        if (b.Start != a.End + a.Step)
            add(std::string("does not start in the ") + b.AxisWord() + " after the end of the piece before it (" +
                std::to_string(a.End + a.Step) + " expected, " + std::to_string(b.Start) + " written)");
    }
    // The path is measured against the first and last piece as one straight run, which means
    // little once the run is broken.
    if (!joined) return;

    const Piece& head = pieces[first];
    const Piece& tail = pieces[last];
    auto along = [&](const WayPoint& point) { return head.Horizontal ? point.X : point.Y; };
    const int entry = CellOf(along(points[first]));
    // The cell before the start is accepted because a joint lies on the previous piece's line:
    // coming from row 2 at y 2.5, an upward piece may start in row 2 or 3.
    if (entry != head.Start && entry != head.Start - head.Step)
        faults.push_back({head.Row->Id(), std::string("the way path enters this piece in ") + head.AxisWord() + " " +
                                              std::to_string(entry) + ", not in its start " + head.AxisWord() + " " +
                                              std::to_string(head.Start) + " or the one before it"});
    // This point is the joint to the next leg or, for the last leg, the end of the path. A right
    // edge at 4.0 falls in cell 4 although the piece ends in column 3, hence the extra cell
    // allowed.
    const int exit = CellOf(along(points[last + 1]));
    if (exit != tail.End && exit != tail.End + tail.Step)
        faults.push_back({tail.Row->Id(), std::string("the way path leaves this piece in ") + tail.AxisWord() + " " +
                                              std::to_string(exit) + ", not in its end " + tail.AxisWord() + " " +
                                              std::to_string(tail.End) + " or the one after it"});
    bool backwards = false;
    for (std::size_t k = first; k <= last; ++k) {
        const double delta = (along(points[k + 1]) - along(points[k])) * head.Step;
        // A delta of zero passes here; a leg without any travel is caught by the total below.
        if (delta < 0.0) {
            faults.push_back({pieces[k].Row->Id(), std::string("the way path runs against its direction ") +
                                                       DirectionName(pieces[k].Row->Direction()) + " here, from " +
                                                       head.AxisWord() + " " + std::to_string(CellOf(along(points[k]))) +
                                                       " to " + std::to_string(CellOf(along(points[k + 1])))});
            backwards = true;
        }
    }
    // Skipped after a backward step, which has already been reported for this leg.
    if (!backwards && (along(points[last + 1]) - along(points[first])) * head.Step <= 0.0)
        faults.push_back({head.Row->Id(), "the way path does not move along this piece"});
}

} // namespace

std::vector<ChainFault> CheckConveyorChain(const std::vector<const DRConveyorLayout*>& rows) {
    std::vector<ChainFault> faults;
    if (rows.empty()) return faults;
    CheckPieces(rows, faults);
    // Placement reads the grid-limited points, so going on with faulty rows could check a layout
    // that differs from the table.
    if (!faults.empty()) return faults;

    const std::vector<Piece> pieces = PlacePieces(rows);
    const std::vector<WayPoint> points = BuildWayPoints(pieces);

    std::size_t first = 0;
    while (first < pieces.size()) {
        // The range includes last, so continuing at last + 1 moves on by at least one piece and
        // the loop ends.
        std::size_t last = first;
        while (last + 1 < pieces.size() && pieces[last + 1].Horizontal == pieces[first].Horizontal) ++last;
        CheckLeg(pieces, points, first, last, faults);
        first = last + 1;
    }

    // A waypoint equal to an earlier, non-adjacent one is dropped by the helper, which changes
    // the path (an adjacent repeat only means no travel, reported above).
    for (std::size_t k = 2; k < points.size(); ++k)
        for (std::size_t j = 0; j + 1 < k; ++j)
            if (points[k] == points[j]) {
                // The final waypoint has no piece of its own: with three pieces, point 3 is
                // reported at piece 2.
                const std::size_t piece = k < pieces.size() ? k : pieces.size() - 1;
                faults.push_back({pieces[piece].Row->Id(), "the way path comes back to a point it passed before"});
                break; // one report per point
            }
    return faults;
}

} // namespace Vedevuz
