// The chain rule of conveyor layouts: which row sequences give a way path along the belts.
#include "DataTestSupport.h"

#include "game/data/ConveyorLayoutChain.h"
#include "game/data/DRConveyorLayout.h"

namespace Vedevuz::DataTesting {
namespace {

// Feeds short layouts to CheckConveyorChain and compares the first fault it returns with the
// expected one. Each case is written as pieces with a start cell, an end cell and a direction
// number. Check turns them into table rows, parses these as DRConveyorLayout and passes pointers
// to them on. An empty result means that the rows form a chain. The rule covers single pieces, the
// joints between neighbours and the way path as a whole.
struct PieceText {
    const char* Start;
    const char* End;
    int Direction;
};

// One line of the case table. Name appears in the failure messages, as all cases run inside a
// single test.
struct ChainCase {
    const char* Name;
    std::vector<PieceText> Pieces;
    // Matches the RowId of the fault. Check numbers rows from 1, which leaves 0 free to mean a
    // sound layout.
    int FaultRow;        // 0: the rows form a chain
    const char* Reason;  // a part of the first fault's reason
};

// Ids follow the position, so the first piece becomes row 1, and all rows get the same second
// cell. Going through ParseRow means the cells are read from text, as in a table.
std::vector<ChainFault> Check(const std::vector<PieceText>& pieces) {
    std::vector<DRConveyorLayout> rows;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        rows.push_back(ParseRow<DRConveyorLayout>(Row({std::to_string(i + 1), "1", pieces[i].Start, pieces[i].End,
                                                       std::to_string(pieces[i].Direction)})));
    // The pointers are collected in a second loop, after rows has stopped growing. Taken during
    // the first loop, they could dangle when push_back moves the vector to larger storage. They
    // are valid only until Check returns, so faults must not be used to reach the rows.
    std::vector<const DRConveyorLayout*> pointers;
    for (const auto& row : rows) pointers.push_back(&row);
    return CheckConveyorChain(pointers);
}

// The numbers as written in the Direction cell. 5 is therefore the first value past the known
// ones, which the case with the unknown direction uses.
constexpr int L2R = 1, R2L = 2, UP = 3, DOWN = 4;

TEST(ConveyorLayoutChainTest, AcceptsChainsAndNamesTheFirstBrokenPiece) {
    // A vertical may share the end cell of the row before it or stand one column further along.
    // After a piece ending at (4,5) to the right, columns 4 and 5 both fit; after one ending at
    // column 1 to the left, 1 and 0 fit but -1 does not. A vertical in the shared column counts as
    // shifted by one, so after a row ending in column 4 a second vertical also written in column 4
    // is reported as standing in 4, not 5.
    const ChainCase cases[] = {
        // Sound layouts.
        {"one piece left to right", {{"(0,2)", "(3,2)", L2R}}, 0, ""},
        {"snake sharing corner cells",
         {{"(0,5)", "(4,5)", L2R}, {"(4,5)", "(4,3)", DOWN}, {"(4,3)", "(0,3)", R2L}, {"(0,3)", "(0,1)", DOWN},
          {"(0,1)", "(4,1)", L2R}},
         0, ""},
        {"snake with the verticals beside the rows",
         {{"(0,5)", "(3,5)", L2R}, {"(4,5)", "(4,3)", DOWN}, {"(3,3)", "(0,3)", R2L}, {"(-1,3)", "(-1,1)", DOWN},
          {"(0,1)", "(3,1)", L2R}},
         0, ""},
        {"rising first and last verticals", {{"(0,0)", "(0,3)", UP}, {"(0,3)", "(3,3)", L2R}, {"(4,3)", "(4,6)", UP}},
         0, ""},
        {"two horizontal pieces in a row", {{"(0,4)", "(2,4)", L2R}, {"(3,4)", "(5,4)", L2R}}, 0, ""},
        {"two vertical pieces in a column",
         {{"(0,5)", "(2,5)", L2R}, {"(3,5)", "(3,4)", DOWN}, {"(3,3)", "(3,2)", DOWN}, {"(2,2)", "(0,2)", R2L}}, 0,
         ""},
        // Single pieces.
        {"off the grid", {{"(0,2)", "(7,2)", L2R}}, 1, "EndPoint (7,2) lies outside the grid -1..6"},
        {"unknown direction", {{"(0,2)", "(3,2)", 5}}, 1, "Direction 5 is not a ConveyorDirection"},
        {"horizontal piece changing row", {{"(0,2)", "(3,3)", L2R}}, 1, "on one row"},
        {"vertical piece changing column", {{"(0,0)", "(1,3)", UP}}, 1, "in one column"},
        {"end behind start", {{"(3,2)", "(0,2)", L2R}}, 1, "runs LeftToRight but EndPoint (0,2) lies behind"},
        {"falling piece written upwards", {{"(0,5)", "(4,5)", L2R}, {"(4,3)", "(4,5)", DOWN}}, 2, "lies behind"},
        // Joints.
        {"vertical a column too far left",
         {{"(4,5)", "(1,5)", R2L}, {"(-1,5)", "(-1,3)", DOWN}, {"(-1,3)", "(3,3)", L2R}}, 1,
         "leaves this piece in column -1, not in its end column 1 or the one after it"},
        {"vertical starting below the row", {{"(0,5)", "(4,5)", L2R}, {"(4,3)", "(4,1)", DOWN}}, 2,
         "enters this piece in row 5, not in its start row 3"},
        {"row far from the vertical's end",
         {{"(0,5)", "(4,5)", L2R}, {"(4,5)", "(4,3)", DOWN}, {"(4,1)", "(0,1)", R2L}}, 2,
         "leaves this piece in row 1, not in its end row 3"},
        {"row starting far left of the vertical",
         {{"(0,5)", "(2,5)", L2R}, {"(2,5)", "(2,3)", DOWN}, {"(6,3)", "(5,3)", R2L}}, 3,
         "enters this piece in column 3, not in its start column 6"},
        // Alone, a right-to-left piece ends at its own right edge, where the path starts.
        {"one piece right to left", {{"(3,2)", "(0,2)", R2L}}, 1,
         "leaves this piece in column 4, not in its end column 0"},
        {"last one-cell piece under its vertical ends on the wrong side",
         {{"(0,5)", "(2,5)", L2R}, {"(3,5)", "(3,3)", DOWN}, {"(3,3)", "(3,3)", R2L}}, 3,
         "leaves this piece in column 4, not in its end column 3"},
        {"last vertical falling ends where it starts", {{"(0,5)", "(4,5)", L2R}, {"(4,5)", "(4,2)", DOWN}}, 2,
         "the way path"},
        {"first vertical falling starts at its bottom", {{"(0,5)", "(0,2)", DOWN}, {"(0,2)", "(3,2)", L2R}}, 1,
         "the way path"},
        {"horizontal pieces on two rows", {{"(0,4)", "(2,4)", L2R}, {"(3,3)", "(5,3)", L2R}}, 2,
         "lies on row 3, not 4"},
        {"horizontal pieces with a gap", {{"(0,4)", "(2,4)", L2R}, {"(4,4)", "(5,4)", L2R}}, 2,
         "does not start in the column after the end of the piece before it (3 expected, 4 written)"},
        {"horizontal pieces facing each other", {{"(0,4)", "(2,4)", L2R}, {"(5,4)", "(3,4)", R2L}}, 2,
         "runs RightToLeft straight after a LeftToRight piece"},
        {"second vertical left behind by the shift",
         {{"(0,5)", "(4,5)", L2R}, {"(4,5)", "(4,4)", DOWN}, {"(4,3)", "(4,2)", DOWN}}, 3,
         "stands in column 4, not 5"},
    };
    // Sound cases must give no fault at all. For broken ones only the first fault is compared, so
    // a case may cause further faults behind it without failing.
    for (const ChainCase& c : cases) {
        const auto faults = Check(c.Pieces);
        if (c.FaultRow == 0) {
            EXPECT_TRUE(faults.empty()) << c.Name << ": " << (faults.empty() ? "" : faults[0].Reason);
            continue;
        }
        // An assertion and not an expectation, because faults[0] is read next. It ends the whole
        // test, so later cases do not run after it fails.
        ASSERT_FALSE(faults.empty()) << c.Name;
        EXPECT_EQ(faults[0].RowId, c.FaultRow) << c.Name << ": " << faults[0].Reason;
        // A part of the text is enough, which lets the cases quote the telling columns or rows
        // without repeating the full sentence.
        EXPECT_NE(faults[0].Reason.find(c.Reason), std::string::npos) << c.Name << ": " << faults[0].Reason;
    }
}

// Each joint is sound by itself here, so only a look at the whole path can find the fault. The
// fourth piece ends at column 1, and the fifth rises in column 0 beside it, the same cells as the
// first piece.
TEST(ConveyorLayoutChainTest, AWayPathReturningToAnEarlierPointIsReported) {
    // Up, right, down, left, then up the first column again: the joint above it repeats.
    const auto faults = Check({{"(0,0)", "(0,2)", UP},
                               {"(0,2)", "(2,2)", L2R},
                               {"(3,2)", "(3,0)", DOWN},
                               {"(3,0)", "(1,0)", R2L},
                               {"(0,0)", "(0,2)", UP},
                               {"(0,2)", "(2,2)", L2R}});
    // Exactly one fault, which shows that the joints raised none of their own.
    ASSERT_EQ(faults.size(), 1u);
    // The repeated point is the joint between a rising vertical and the row to its right, first
    // met between rows 1 and 2. It comes up again between rows 5 and 6, and the fault is charged
    // to row 6, the piece that starts there.
    EXPECT_EQ(faults[0].RowId, 6);
    EXPECT_EQ(faults[0].Reason, "the way path comes back to a point it passed before");
}

// An empty list gives the same empty result as a sound chain, so a caller that needs at least one
// piece has to check for that itself.
TEST(ConveyorLayoutChainTest, NoRowsIsNoFault) { EXPECT_TRUE(CheckConveyorChain({}).empty()); }

} // namespace
} // namespace Vedevuz::DataTesting
