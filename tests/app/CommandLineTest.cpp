// The window, screenshot and demo options of the command line, and the screenshot's frame.
#include "app/CommandLine.h"
#include "app/FrameRunner.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Feeds word lists to ParseCommandLine and checks either the filled CommandLine or the error text
// that comes back. A good list yields a value; a refused one yields an empty optional, with the
// reason in the string passed by reference. Tables of bad input compare that text, partly by
// substring and partly from its first character, so rewording a message in the parser can break
// them. The last test leaves the parser and checks how a screenshot time becomes a frame number
// and which screen size a headless run uses.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) { return ParseCommandLine(args, error); }

TEST(CommandLineWindowOptions, ScreenshotWindowSizeAndDemoAreRead) {
    std::string error;
    // "--ads silent" stands before "--fake-ads" here, and the expected "complete" shows that the
    // earlier choice is overwritten.
    const auto line = Parse({"--demo", "--screenshot", "out/shot.png", "--screenshot-at", "1.5", "--window-size", "600x1000",
                             "--script", "moves.txt", "--levels", "3", "--skip-tutorial", "--ads", "silent", "--fake-ads"},
                            error);
    // ASSERT rather than EXPECT: the lines below dereference the optional, which is undefined
    // behaviour when it is empty.
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Levels, 3);
    EXPECT_TRUE(line->SkipTutorial);
    EXPECT_EQ(line->Ads, "complete") << "--fake-ads is --ads complete";
    EXPECT_EQ(line->AutoplayReward, "video") << "--fake-ads collects the level's coins by video";
    // An explicit reward given after --fake-ads replaces the "video" that --fake-ads sets, so the
    // two can be combined.
    const auto reward = Parse({"--fake-ads", "--autoplay-reward", "plain"}, error);
    ASSERT_TRUE(reward) << error;
    EXPECT_EQ(reward->AutoplayReward, "plain");
    const auto autoplay = Parse({"--autoplay", "sloppy"}, error);
    ASSERT_TRUE(autoplay) << error;
    EXPECT_EQ(autoplay->Autoplay, std::optional<std::string>("sloppy"));
    EXPECT_EQ(autoplay->Levels, 1);
    EXPECT_EQ(line->ScriptFile, std::filesystem::path("moves.txt"));
    EXPECT_TRUE(line->Demo);
    EXPECT_EQ(line->Screenshot, std::filesystem::path("out/shot.png"));
    ASSERT_TRUE(line->ScreenshotAt);
    EXPECT_DOUBLE_EQ(*line->ScreenshotAt, 1.5);
    EXPECT_EQ(line->WindowWidth, 600);
    EXPECT_EQ(line->WindowHeight, 1000);

    // No words at all is a valid command line. The width stays 0, which marks "not given", since a
    // typed width of 0 is refused.
    const auto plain = Parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Demo);
    EXPECT_TRUE(plain->Screenshot.empty());
    EXPECT_FALSE(plain->ScreenshotAt);
    EXPECT_EQ(plain->WindowWidth, 0);
    EXPECT_EQ(plain->AutoplayReward, "plain");
}

TEST(CommandLineWindowOptions, BadValuesAreRefusedNamingTheOption) {
    // A size must be two nonzero numbers around a single x. "nan" has its own row because every
    // ordered comparison with NaN is false, so a test for "less than zero" alone would let it
    // through.
    const struct {
        std::vector<std::string> Args;
        const char* Expected;
    } cases[] = {
        {{"--window-size", "540"}, "--window-size 540"},
        {{"--window-size", "0x960"}, "--window-size 0x960"},
        {{"--window-size", "540x960x2"}, "--window-size 540x960x2"},
        {{"--window-size", "x960"}, "--window-size x960"},
        {{"--window-size", "99999x960"}, "--window-size 99999x960"},
        {{"--screenshot", "a.png", "--screenshot-at", "-1"}, "--screenshot-at -1"},
        {{"--screenshot", "a.png", "--screenshot-at", "soon"}, "--screenshot-at soon"},
        {{"--screenshot", "a.png", "--screenshot-at", "nan"}, "--screenshot-at nan"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs --screenshot"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--script"}, "--script needs a value"},
        {{"--script", ""}, "--script needs a file name"},
        {{"--autoplay", "lazy"}, "--autoplay lazy: expected perfect, good or sloppy"},
        {{"--autoplay-reward", "double"}, "--autoplay-reward double: expected plain or video"},
        {{"--levels", "0"}, "--levels 0"},
        {{"--levels", "many"}, "--levels many"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.Args, error)) << c.Expected;
        // A substring search pins the option and its offending value but leaves the wording around
        // them free.
        EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
    }
}

// Every option that takes a value takes the next word, which must be there, must not be empty
// and must not be the next option ("--fps --headless" is not 60 frames per second of headless).
TEST(CommandLineValues, AMissingEmptyOrOptionValueIsRefusedNamingTheOption) {
    const std::vector<std::string> valued = {"--fps",        "--frames",     "--seed",     "--assets",
                                             "--save-dir",   "--trace",      "--language", "--screenshot",
                                             "--screenshot-at", "--window-size", "--script", "--autoplay",
                                             "--levels"};
    for (const std::string& option : valued) {
        SCOPED_TRACE(option);
        std::string error;
        // --headless is itself a valid option. Taking it as the value would both corrupt this
        // option and silently drop the other.
        EXPECT_FALSE(Parse({option, "--headless"}, error));
        EXPECT_EQ(error, "option " + option + " needs a value, not the option --headless");
        // Cleared between attempts so that a message left by the previous one cannot satisfy the
        // next check.
        error.clear();
        // The option is now the last word, so the parser must check that a next word exists before
        // reading it.
        EXPECT_FALSE(Parse({"--headless", option}, error));
        EXPECT_EQ(error, "option " + option + " needs a value");
        error.clear();
        EXPECT_FALSE(Parse({option, ""}, error));
        // rfind with position 0 can match only at the start, which makes it a prefix test. This
        // message begins with the option's name, unlike the two above, which begin with "option ".
        EXPECT_EQ(error.rfind(option + " needs ", 0), 0u) << error;
        EXPECT_NE(error.find("empty"), std::string::npos) << error;
    }
    // A path that starts with "--" is written with its folder.
    std::string error;
    // The word begins with "./", so it is not taken for an option, and the path is kept exactly as
    // typed.
    const auto line = Parse({"--trace", "./--trace.jsonl", "--seed", "5"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->TraceFile, std::filesystem::path("./--trace.jsonl"));
    EXPECT_EQ(line->Seed, 5u);
}

TEST(CommandLineValues, NumbersMustBeWholeAndInRange) {
    // 2.5, 60fps and 1e3 all start with valid digits, so the parser must insist that the whole
    // word is used up. The twenty nines exceed the largest 64-bit value, and a seed of -1 must be
    // refused rather than wrapped to that value.
    const struct {
        std::vector<std::string> Args;
        const char* Expected;
    } cases[] = {
        {{"--fps", "0"}, "--fps 0: expected a whole number from 1 to 1000"},
        {{"--fps", "-5"}, "--fps -5: expected a whole number from 1 to 1000"},
        {{"--fps", "2.5"}, "--fps 2.5: expected a whole number"},
        {{"--fps", "60fps"}, "--fps 60fps: expected a whole number"},
        {{"--fps", "1001"}, "--fps 1001: expected a whole number from 1 to 1000"},
        {{"--frames", "-1"}, "--frames -1: expected a whole number, 0 or more"},
        {{"--frames", "1e3"}, "--frames 1e3: expected a whole number"},
        {{"--seed", "-1"}, "--seed -1: expected a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed 99999999999999999999: expected a whole number"},
        {{"--levels", "-2"}, "--levels -2: expected a whole number from 1 to 1000"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.Args, error)) << c.Expected;
        EXPECT_EQ(error.rfind(c.Expected, 0), 0u) << error;
    }
    std::string error;
    // The accepted edges: the seed is 2^64 - 1, the largest that fits, and zero frames is a real
    // request, distinct from an optional left empty.
    const auto line = Parse({"--fps", "30", "--frames", "0", "--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Fps, 30);
    EXPECT_EQ(line->Frames, std::optional<long long>(0));
    EXPECT_EQ(line->Seed, 18446744073709551615u);
}

TEST(CommandLineWindowOptions, TheScreenshotIsTakenAfterTheFrameThatReachesItsTime) {
    // The frame is seconds times fps, rounded up and at least 1. So 1.01 * 60 = 60.6 gives 61,
    // 0.001 * 60 = 0.06 gives 1, and time 0 also gives 1.
    EXPECT_EQ(ScreenshotFrame(1.0, 60), 60);
    EXPECT_EQ(ScreenshotFrame(0.0, 60), 1);
    EXPECT_EQ(ScreenshotFrame(0.001, 60), 1);
    EXPECT_EQ(ScreenshotFrame(0.5, 30), 15);
    EXPECT_EQ(ScreenshotFrame(1.01, 60), 61);
    // Two thirds has no exact double. If the product landed a hair above 40, a bare round-up would
    // give 41 and take the shot one frame late.
    EXPECT_EQ(ScreenshotFrame(2.0 / 3.0, 60), 40); // no rounding drift past a whole frame

    RunSettings settings;
    // Settings with no size chosen fall back to a portrait screen; a size that is set is used
    // unchanged.
    EXPECT_EQ(HeadlessScreenSize(settings), (WindowSize{540, 960}));
    settings.Size = {300, 500};
    EXPECT_EQ(HeadlessScreenSize(settings), (WindowSize{300, 500}));
}

} // namespace
} // namespace Vedevuz
