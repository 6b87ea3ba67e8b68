// Finger scripts: the accepted lines, every refusal with its line number, and the playing of the
// lines into the input one per frame at their game time.
#include "AppTestSupport.h"

#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace Vedevuz {
namespace {

// Line numbers count the physical lines of the text, comments and blanks included: the first press
// follows "# warm-up" and an empty line, so its Line is 3, not 1. The carriage return after it and
// the extra spaces around the first release are ignored. The last press lies exactly on the edge
// (x 0, y 1920), so the borders of the design screen belong to it.
TEST(InputScript, ReadsPressesAndReleasesSkippingCommentsAndBlankLines) {
    std::string error;
    const auto script = InputScript::Parse("# warm-up\n\n0.5 press 540 1200\r\n  2.25   release\n3 press 0 1920\n",
                                           "moves.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& actions = script->Actions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_DOUBLE_EQ(actions[0].Seconds, 0.5);
    EXPECT_EQ(actions[0].Type, InputScriptAction::Kind::Press);
    EXPECT_FLOAT_EQ(actions[0].X, 540.0f);
    EXPECT_FLOAT_EQ(actions[0].Y, 1200.0f);
    EXPECT_EQ(actions[0].Line, 3);
    EXPECT_EQ(actions[1].Type, InputScriptAction::Kind::Release);
    EXPECT_EQ(actions[1].Line, 4);
    EXPECT_EQ(actions[2].Line, 5);
}

TEST(InputScript, ACommentMayFollowTheFieldsOfALine) {
    std::string error;
    const auto script = InputScript::Parse("1.5 press 540 960  # hold\n"
                                           "2 release# lift\n"
                                           "   # an indented comment\n"
                                           "3 press 10 20\t#tab before it\r\n"
                                           "3.5 release #\n",
                                           "moves.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& actions = script->Actions();
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_DOUBLE_EQ(actions[0].Seconds, 1.5);
    EXPECT_EQ(actions[0].Type, InputScriptAction::Kind::Press);
    EXPECT_FLOAT_EQ(actions[0].X, 540.0f);
    EXPECT_FLOAT_EQ(actions[0].Y, 960.0f);
    EXPECT_EQ(actions[1].Type, InputScriptAction::Kind::Release);
    EXPECT_EQ(actions[1].Line, 2);
    EXPECT_FLOAT_EQ(actions[2].Y, 20.0f);
    EXPECT_EQ(actions[2].Line, 4);
    EXPECT_EQ(actions[3].Line, 5);

    // A bad line with a comment is still refused, naming its line.
    EXPECT_FALSE(InputScript::Parse("1 press 10 10 # down\n2 lift # up\n", "moves.txt", error));
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The tests fix the file, the line and the opening words of a message and leave its
    // tail free to change.
    EXPECT_EQ(error.rfind("moves.txt:2: unknown action 'lift'", 0), 0u) << error;
    EXPECT_FALSE(InputScript::Parse("# start\n1 press 10 # 10\n", "moves.txt", error));
    // The 10 behind the '#' is not taken as the missing Y: the comment is cut off before the
    // fields are counted, leaving press with one coordinate.
    EXPECT_EQ(error.rfind("moves.txt:2: expected 'SECONDS press X Y'", 0), 0u) << error;
}

// A host line is the exception to the comment rule, since JSON text may hold a '#' of its own.
// After the method name one space is dropped as the separator and the rest stays untouched,
// trailing spaces included. A background line has ordinary fields, so its comment is cut.
TEST(InputScript, HostLinesKeepTheRestOfTheLineAsTheArgumentAndBackgroundLinesTheSeconds) {
    std::string error;
    auto script = InputScript::Parse("1 host OnProductBought {\"productId\": \"a#b\",  \"x\": 1}  \n"
                                     "1.5 host OnRewardVideoCompleted\n"
                                     "2 host BackgroundBonus  12.5\n"
                                     "3 background 7200 # two hours\n"
                                     "4 host OnVideoFailed \n",
                                     "host.txt", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> delivered;
    Input input;
    // Feed plays one due line per call unless told otherwise, so five calls at the five times
    // drain the script in order.
    for (double t : {1.0, 1.5, 2.0, 3.0, 4.0})
        script->Feed(input, t, 1080, 1920,
                     [&](const std::string& method, const std::string& argument) { delivered.push_back(method + "|" + argument); });
    // The two spaces before 12.5 become one in the argument, because only the separator goes. The
    // background line arrives as the same callback as a written BackgroundBonus, with its seconds
    // as text, and the lone space after OnVideoFailed leaves an empty argument.
    const std::vector<std::string> expected = {"OnProductBought|{\"productId\": \"a#b\",  \"x\": 1}  ",
                                               "OnRewardVideoCompleted|", "BackgroundBonus| 12.5",
                                               "BackgroundBonus|7200", "OnVideoFailed|"};
    EXPECT_EQ(delivered, expected);
    EXPECT_FALSE(input.GetMouseButton()) << "host lines never touch the finger";
}

TEST(InputScript, RefusesABadLineNamingFileAndLine) {
    struct Case {
        std::string Text;
        std::string Expected;
    };
    // Some refusals depend on earlier lines: times may not go backwards, and press and release
    // must alternate from a finger that starts up. Others guard single values: 1081 and 1921 are
    // one past the design size of 1080 by 1920, and "nan" is refused although common number
    // parsers accept it.
    const std::vector<Case> cases = {
        {"1 press 10 10\nsoon release\n", "moves.txt:2: 'soon' is not a time"},
        {"-1 press 10 10\n", "moves.txt:1: the time -1 is negative"},
        {"2 press 10 10\n1 release\n", "moves.txt:2: the time 1 is earlier"},
        {"1 tap 10 10\n", "moves.txt:1: unknown action 'tap'"},
        {"1 press 10\n", "moves.txt:1: expected 'SECONDS press X Y'"},
        {"1 press 10 ten\n", "moves.txt:1: the point '10 ten' is not two numbers"},
        {"1 press 1081 10\n", "moves.txt:1: the point 1081 10 lies outside"},
        {"1 press 10 10\n2 press 20 20\n", "moves.txt:2: press while the finger is already down"},
        {"# c\n1 release\n", "moves.txt:2: release while the finger is up"},
        {"1 press 10 10\n2 release now\n", "moves.txt:2: expected 'SECONDS release'"},
        {"1\n", "moves.txt:1: expected 'press X Y', 'release'"},
        {"1 host\n", "moves.txt:1: expected 'SECONDS host METHOD ARGUMENT'"},
        {"1 background\n", "moves.txt:1: expected 'SECONDS background N'"},
        {"1 background 2.5\n", "moves.txt:1: '2.5' is not a whole number of seconds away"},
        {"1 background -3\n", "moves.txt:1: '-3' is not a whole number"},
        {"nan press 1 1\n", "moves.txt:1: 'nan' is not a time"},
        {"1 move 10\n", "moves.txt:1: expected 'SECONDS move X Y'"},
        {"1 move 10 1921\n", "moves.txt:1: the point 10 1921 lies outside"},
        {"1 back now\n", "moves.txt:1: expected 'SECONDS back'"},
        {"1 button jump down\n", "moves.txt:1: unknown button 'jump'"},
        {"1 button accept\n", "moves.txt:1: expected 'SECONDS button NAME down'"},
        {"1 button accept sideways\n", "moves.txt:1: expected 'SECONDS button NAME down'"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the previous case cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.Text, "moves.txt", error)) << c.Text;
        EXPECT_EQ(error.rfind(c.Expected, 0), 0u) << c.Text << " gave: " << error;
    }
}

TEST(InputScript, AFileThatCannotBeReadIsNamedWithTheReason) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/moves.txt", error));
    // The whole message is compared here, and the reason is taken from strerror because its
    // wording differs between platforms.
    EXPECT_EQ(error, std::string("/nonexistent/moves.txt: cannot be read (") + std::strerror(ENOENT) + ")");

    Testing::TempDir dir;
    Testing::WriteFile(dir.Path() / "moves.txt", "0.5 press 540 1100 # hold\n1 release\n");
    const auto script = InputScript::Load(dir.Path() / "moves.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Actions().size(), 2u);
}

// Only a regular file of at most 1 MiB is read: a folder is not an empty script, and a device
// such as /dev/zero or a pipe would be read for ever.
TEST(InputScript, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    Testing::TempDir dir;
    const auto fifo = dir.Path() / "moves.fifo";
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang
    // the test. Load has to turn it away by its file type first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Blank lines: a script the parser would accept, were it not too long.
    const auto large = dir.Path() / "large.txt";
    Testing::WriteFile(large, std::string(InputScript::kMaxScriptBytes + 1, '\n'));
    const auto limit = dir.Path() / "limit.txt";
    // Exactly the limit is still accepted; the file above is one byte longer. Newlines alone parse
    // to a script without actions, which is a valid result and not an error.
    Testing::WriteFile(limit, std::string(InputScript::kMaxScriptBytes, '\n'));
    const struct {
        std::filesystem::path File;
        std::string Expected; // empty: accepted
    } cases[] = {
        {dir.Path(), dir.Path().string() + ": is not a regular file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {fifo, fifo.string() + ": is not a regular file"},
        {large, large.string() + ": is larger than 1 MiB"},
        {limit, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File.string());
        std::string error;
        const auto script = InputScript::Load(c.File, error);
        EXPECT_EQ(script.has_value(), c.Expected.empty()) << error;
        EXPECT_EQ(error.rfind(c.Expected, 0), 0u) << error;
    }
}

TEST(InputScript, FeedsOneDueLinePerFrameMappedOntoTheScreen) {
    std::string error;
    // Press and release are both due at 0, so the time alone would let them through together; only
    // the one-line rule keeps them in separate frames.
    auto script = InputScript::Parse("0 press 270 480\n0 release\n1 press 1080 0\n", "s", error);
    ASSERT_TRUE(script) << error;
    Input input;
    input.BeginFrame();
    script->Feed(input, 0.0, 540, 960);
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_FALSE(input.GetMouseButtonUp()) << "the release waits for the next frame";
    // Design pixels, origin top left, onto a half-size screen read from the bottom left.
    EXPECT_FLOAT_EQ(input.MousePosition().x, 135.0f);
    // Y is scaled and then flipped: 480 of 1920 from the top is 240 of 960, and 960 - 240 = 720
    // from the bottom. X is only scaled: 270 * 540 / 1080 = 135.
    EXPECT_FLOAT_EQ(input.MousePosition().y, 720.0f);

    input.BeginFrame();
    // The release was due at 0 and is played a frame late: a line that had to wait is kept, not
    // dropped.
    script->Feed(input, 1.0 / 60.0, 540, 960);
    EXPECT_TRUE(input.GetMouseButtonUp());
    input.BeginFrame();
    script->Feed(input, 0.9, 540, 960);
    EXPECT_FALSE(input.GetMouseButton()) << "the next press is not due yet";
    EXPECT_FALSE(script->Finished());
    input.BeginFrame();
    // A line is due as soon as the game time equals its own, so 1.0 plays the line marked 1.
    script->Feed(input, 1.0, 540, 960);
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_FLOAT_EQ(input.MousePosition().x, 540.0f);
    // Design Y 0 is the top edge, which is the full height of 960 when counted from the bottom.
    EXPECT_FLOAT_EQ(input.MousePosition().y, 960.0f);
    EXPECT_TRUE(script->Finished());
}

TEST(InputScript, KeysButtonsAndMovesReachTheInputAndARecordingPlaysEveryDueLineOfAFrame) {
    std::string error;
    // A line starting with "#@" is read as a header of key and value, where a plain '#' would make
    // it a comment.
    auto script = InputScript::Parse("#@ seed 4\n0 press 270 480\n0 move 540 960\n0 release\n0 button accept down\n0 back\n"
                                     "0 fullscreen\n0.5 button accept up\n0.5 button left down\n",
                                     "s", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Header().size(), 1u) << "the header line is no action";
    EXPECT_EQ(script->Header()[0].Key, "seed");
    EXPECT_EQ(script->Header()[0].Value, "4");
    EXPECT_EQ(script->Actions().size(), 8u);
    // With this set, one Feed plays all six lines due at 0; otherwise they would take six frames.
    script->SetEveryDueLine(true);
    Input input;
    input.BeginFrame();
    script->Feed(input, 0.0, 540, 960);
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButtonUp()) << "a press and a release of one frame stay in it";
    // This is where the move ended, not the press: design 540 960 is halved to 270 and 960 - 480 =
    // 480. The press at design 270 480 had put the pointer at 135 720.
    EXPECT_FLOAT_EQ(input.MousePosition().x, 270.0f);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 480.0f);
    EXPECT_TRUE(input.ButtonPressed(PadButton::Accept));
    EXPECT_TRUE(input.HoldWentDown());
    EXPECT_TRUE(input.BackKeyDown());
    EXPECT_TRUE(input.FullScreenKeyDown());
    input.BeginFrame();
    script->Feed(input, 0.5, 540, 960);
    EXPECT_FALSE(input.Button(PadButton::Accept));
    // The finger was already up, and letting go of accept is the only release in this frame, so
    // the accept button works the hold just as the finger does.
    EXPECT_TRUE(input.HoldWentUp());
    EXPECT_TRUE(input.ButtonPressed(PadButton::Left));
    EXPECT_TRUE(script->Finished());

    // Screen points go back to design points the way they came.
    const Vector2 design = InputScript::ToDesign({135.0f, 720.0f}, 540, 960);
    // The inverse of the mapping in Feed: 135 * 1080 / 540 = 270, and (960 - 720) * 1920 / 960 =
    // 480.
    EXPECT_FLOAT_EQ(design.x, 270.0f);
    EXPECT_FLOAT_EQ(design.y, 480.0f);
}

// The listener hears changes of state, not calls: the ten calls below give six feeds. A repeated
// press at a new point is told as a move, so the listener never sees two presses without a release
// between them.
TEST(InputFeeds, EveryChangeIsToldOnceAndNoChangeIsNot) {
    Input input;
    std::vector<InputFeed::Kind> told;
    input.SetFeedListener([&told](const InputFeed& feed) { told.push_back(feed.Type); });
    input.PressPointer({1, 2});
    input.PressPointer({1, 2}); // down already, not moved: nothing
    input.PressPointer({3, 4}); // down already: a move
    input.MovePointer({3, 4});  // not moved: nothing
    input.ReleasePointer();
    input.ReleasePointer();     // up already: nothing
    input.SetButton(PadButton::Hold, true);
    input.SetButton(PadButton::Hold, true); // down already: nothing
    input.ReleaseButtons();     // only what is down lets go
    input.PressBackKey();
    using Kind = InputFeed::Kind;
    // The exact order is compared, so a missing, extra or swapped feed fails. The single ButtonUp
    // comes from ReleaseButtons, as Hold was the one button down.
    EXPECT_EQ(told, (std::vector<Kind>{Kind::Press, Kind::Move, Kind::Release, Kind::ButtonDown, Kind::ButtonUp, Kind::Back}));
}

} // namespace
} // namespace Vedevuz
