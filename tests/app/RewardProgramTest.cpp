// The level reward and the settings dialog through the program. The scripted host answers only
// what the script says, so a reference run tells when the reward form asks for its video and the
// runs under test answer it then: completed, failed, completed twice, or after the plain claim
// was pressed. Three levels in a row bring one interstitial (after every third plain collection),
// a reward form that cannot load still gives the board its choice, and the settings switches
// change the mixer and are the same after a restart.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Vedevuz {
namespace {

using Testing::Quote;
using Testing::TempDir;

using GameRun = Testing::ProgramRun;

// The options in args come after the fixed one. Calls given the same dir share its saved
// preferences, which is how a later run here sees what an earlier one stored; a fresh dir starts a
// new player.
GameRun RunGame(const std::filesystem::path& dir, const std::string& args) {
    return Testing::PlayProgram(dir, "--skip-tutorial " + args);
}

std::vector<nlohmann::json> Events(const GameRun& run, const std::string& name) { return Testing::EventsNamed(run.Trace, name); }

// Counts calls from the game out to the host, as traced. Answers that a script sends back are not
// looked at here.
int HostCalls(const GameRun& run, const std::string& method) {
    int n = 0;
    for (const auto& call : Events(run, "host_call")) n += call["method"] == method ? 1 : 0;
    return n;
}

// Gives just the "fields" objects of the matching statistics, in the order they were reported, so
// index 0 belongs to the first level.
std::vector<nlohmann::json> StatsNamed(const GameRun& run, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : run.Stats)
        if (line["name"] == name) found.push_back(line["fields"]);
    return found;
}

// A save without a coin entry counts as 0, but the "int" section itself must be there: a const
// json object cannot add a missing key on lookup.
int SavedCoins(const std::filesystem::path& dir) {
    const auto saved = Testing::SavedPreferences(dir);
    return saved["int"].value("CoinCount", 0);
}

// The reference run and the cases share these options, because a time measured in one is only
// right in the other while seed and player behave the same.
constexpr const char* kVideoRun = "--host scripted --seed 3 --autoplay good --autoplay-reward video";
// The reward form's plain claim on the design screen (its frame stands in the middle).
constexpr const char* kPlainClaim = "press 540 1330";

// Builds one script line that ends in a newline, so that results can be joined with +. At(2.5,
// "host OnVideoFailed") gives "2.500 host OnVideoFailed" and a line break.
std::string At(double seconds, const std::string& line) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f ", seconds);
    return time + line + "\n";
}

// Each case is the reference run again up to the moment the video is asked for, and only the
// host's answer differs. The amounts expected come from the reference form as well, so a change to
// the reward table does not break the test.
TEST(RewardProgram, TheRewardVideoPaysItsMultipleOnceAndAFailureOrAnEarlierPlainClaimPaysThePlainCoins) {
    // Where the video is asked for, from a run where nobody answers it.
    TempDir reference;
    const GameRun silent = RunGame(reference.Path(), kVideoRun);
    ASSERT_EQ(silent.ExitStatus, 0) << silent.Output;
    const auto opens = Events(silent, "reward_open");
    ASSERT_EQ(opens.size(), 1u);
    const int coins = opens[0]["coins"];
    const int adCoins = opens[0]["ad_coins"];
    ASSERT_GT(coins, 0);
    // Stays negative if no call is found, which the assertion below catches. With several calls
    // the last one would win.
    double asked = -1.0;
    for (const auto& call : Events(silent, "host_call"))
        if (call["method"] == "ShowRewardVideo") asked = call["time"];
    ASSERT_GT(asked, 0.0) << "the unattended player asked for the video";
    ASSERT_EQ(Events(silent, "reward_collect").size(), 1u) << "without an answer it takes the plain claim in the end";
    EXPECT_EQ(Events(silent, "reward_collect")[0]["multiple"], 1);

    // Paid, Multiple and Tip describe the first level's reward. Levels is text because it goes
    // into the command line; the checks turn it back into a number.
    struct Case {
        const char* Name;
        std::string Script; // host lines only: the unattended player drives the finger
        int Paid;
        int Multiple;
        bool Tip;
        const char* Levels;
    };
    // Past the unattended player's patience it takes the plain claim; the video completes later.
    const double late = asked + 600.0 / 60.0 + 2.0;
    // With the video asked for at 40 s, the prompt answers come at 40.3 s, the repeated one at
    // 40.35 s, and the late one at 40 + 10 + 2 = 52 s. The late case plays two levels, which also
    // shows that the stale answer does not raise the second reward.
    const Case cases[] = {
        {"complete", At(asked + 0.3, "host OnRewardVideoCompleted"), adCoins, 3, false, "1"},
        {"double", At(asked + 0.3, "host OnRewardVideoCompleted") + At(asked + 0.35, "host OnRewardVideoCompleted"), adCoins,
         3, false, "1"},
        {"fail", At(asked + 0.3, "host OnVideoFailed"), coins, 1, true, "1"},
        {"plain first, video later", At(late, "host OnRewardVideoCompleted"), coins, 1, false, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        // A short run without a level writes the save first, so the starting balance is read and
        // not assumed to be zero.
        ASSERT_EQ(RunGame(dir.Path(), "--host scripted --frames 30").ExitStatus, 0);
        const int before = SavedCoins(dir.Path());
        Testing::WriteFile(dir.Path() / "host.txt", c.Script);
        const GameRun run = RunGame(dir.Path(), std::string(kVideoRun) + " --levels " + c.Levels + " --script " +
                                                    Quote(dir.Path() / "host.txt"));
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        const auto collected = Events(run, "reward_collect");
        ASSERT_EQ(collected.size(), static_cast<std::size_t>(std::stoi(c.Levels))) << "one reward per level";
        EXPECT_EQ(collected[0]["coins"], c.Paid);
        EXPECT_EQ(collected[0]["multiple"], c.Multiple);
        const auto work = StatsNamed(run, "work_complete");
        ASSERT_EQ(work.size(), collected.size());
        // The statistic keeps the plain amount even when the video paid more; the multiple is
        // reported beside it.
        EXPECT_EQ(work[0]["coin"], coins);
        EXPECT_EQ(work[0]["multiple_type"], c.Multiple);
        // Completing twice must still count as one watched video, so "double" expects 1 here, like
        // "complete".
        EXPECT_EQ(StatsNamed(run, "active_rewardvideo").size(), c.Multiple == 3 ? 1u : 0u);
        bool tip = false;
        // Form 8 is the tip, expected only when the video failed.
        for (const auto& open : Events(run, "form_open")) tip = tip || open["id"] == 8;
        EXPECT_EQ(tip, c.Tip);
        EXPECT_EQ(Events(run, "result_choice").size(), collected.size()) << "the board offers its choice after the reward";
        // The balance may grow only by the board's coin credits and the collected rewards. A
        // second payment that left no trace event would show up here as a difference. Diamond
        // credits are skipped because they have their own counter.
        int credited = 0;
        for (const auto& e : Events(run, "result_credit")) credited += e["reward"] == "coin" ? e["value"].get<int>() : 0;
        int paid = 0;
        for (const auto& e : collected) paid += e["coins"].get<int>();
        EXPECT_EQ(SavedCoins(dir.Path()), before + credited + paid);
        // True when the name starts with "plain first". Renaming that case would silently switch
        // these checks off.
        if (std::string(c.Name).rfind("plain first", 0) == 0) {
            EXPECT_NE(run.Output.find("nothing is granted"), std::string::npos) << "the late video reached the game";
            EXPECT_EQ(collected[1]["multiple"], 1);
        }
    }
}

TEST(RewardProgram, BesideTheUnattendedPlayerAScriptThatMovesTheFingerIsRefusedNamingItsLine) {
    TempDir dir;
    Testing::WriteFile(dir.Path() / "both.txt", "1.0 host OnVideoReady\n2.0 press 540 1330\n2.1 release\n");
    const GameRun run = RunGame(dir.Path(), "--autoplay good --script " + Quote(dir.Path() / "both.txt"));
    EXPECT_NE(run.ExitStatus, 0);
    EXPECT_NE(run.Output.find("both.txt:2"), std::string::npos) << run.Output;
}

TEST(RewardProgram, ThreePlainCollectionsInARowBringOneInterstitialAfterTheThird) {
    TempDir dir;
    const GameRun run = RunGame(dir.Path(), "--host scripted --seed 5 --autoplay good --levels 3 --autoplay-after restart");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    const auto collected = Events(run, "reward_collect");
    ASSERT_EQ(collected.size(), 3u);
    for (const auto& e : collected) EXPECT_EQ(e["multiple"], 1);
    ASSERT_EQ(HostCalls(run, "ShowInterstitialAD"), 1);
    // Frames are compared because the call must come strictly later than the collection, not
    // merely in the same run.
    long long interstitial = -1;
    for (const auto& call : Events(run, "host_call"))
        if (call["method"] == "ShowInterstitialAD") interstitial = call["frame"];
    EXPECT_GT(interstitial, collected[2]["frame"].get<long long>()) << "after the third collection, as its form closes";
    const auto sources = StatsNamed(run, "active_interstitial");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]["from"], "collect");
    EXPECT_EQ(StatsNamed(run, "work_complete").size(), 3u);
    EXPECT_EQ(Events(run, "result_choice").size(), 3u);
}

TEST(RewardProgram, WithoutItsLayoutTheRewardFormGivesTheBoardItsChoiceAndWithoutItsParameterTheGameDoesNotStart) {
    {
        TempDir dir;
        const auto assets = Testing::CopyShippedAssets(dir.Path());
        // Removed from a copy, so the shipped assets stay whole for other tests.
        std::filesystem::remove(assets / "UI" / "UIForms" / "RewardForm.prefab");
        const GameRun run = RunGame(dir.Path(), "--host none --seed 3 --autoplay good --assets " + Quote(assets));
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        EXPECT_TRUE(Events(run, "reward_collect").empty());
        EXPECT_EQ(Events(run, "result_choice").size(), 1u) << "the board did not wait for a form that never came";
        EXPECT_NE(run.Output.find("the reward form did not load"), std::string::npos) << run.Output;
    }
    TempDir dir;
    const auto assets = Testing::CopyShippedAssets(dir.Path());
    const auto param = assets / "DataTables" / "Param.txt";
    std::string table = Testing::ReadFile(param);
    // The tabs on both sides match the whole cell, not a longer name that contains it.
    const std::size_t row = table.find("\tGame_Reward_Extra\t");
    ASSERT_NE(row, std::string::npos);
    // Cuts the whole row with one line break. In "a\nrow\nb" the breaks are at 1 and 5, so 4
    // characters go from position 2 and "a\nb" is left.
    table.erase(table.rfind('\n', row) + 1, table.find('\n', row) - table.rfind('\n', row));
    Testing::WriteFile(param, table);
    // The frame limit ends the run even if the game should start after all, so the test fails on
    // the exit status and does not hang.
    const GameRun run = RunGame(dir.Path(), "--host none --frames 60 --assets " + Quote(assets));
    EXPECT_NE(run.ExitStatus, 0) << run.Output;
    EXPECT_NE(run.Output.find("Game_Reward_Extra"), std::string::npos) << run.Output;
}

TEST(RewardProgram, TheSettingsSwitchesChangeTheMixerAndAreTheSameAfterARestart) {
    // The menu's settings button, then the sound and vibration switches.
    constexpr const char* kSwitchOff = "2.0 press 995 256\n2.1 release\n3.0 press 770 490\n3.1 release\n"
                                       "3.5 press 770 750\n3.6 release\n";
    // Opens the dialog without touching a switch, so its open event reports what was loaded from
    // the save.
    constexpr const char* kLook = "2.0 press 995 256\n2.1 release\n";
    TempDir dir;
    Testing::WriteFile(dir.Path() / "off.txt", kSwitchOff);
    Testing::WriteFile(dir.Path() / "look.txt", kLook);
    // The frame count has to outlast the last release, at 3.6 s in this script and 2.1 s in the
    // shorter one.
    const GameRun first = RunGame(dir.Path(), "--host none --frames 300 --script " + Quote(dir.Path() / "off.txt"));
    ASSERT_EQ(first.ExitStatus, 0) << first.Output;
    const auto opened = Events(first, "settings_open");
    ASSERT_EQ(opened.size(), 1u) << "the menu opened the settings";
    EXPECT_EQ(opened[0]["sound"], true);
    EXPECT_EQ(opened[0]["music"], true);
    EXPECT_EQ(opened[0]["vibration"], true) << "on by default";
    // The events follow the order of the presses, sound before vibration, and each is read by the
    // key of its own switch.
    const auto toggled = Events(first, "settings_toggle");
    ASSERT_EQ(toggled.size(), 2u);
    EXPECT_EQ(toggled[0]["sound"], false);
    EXPECT_EQ(toggled[1]["vibration"], false);

    const GameRun again = RunGame(dir.Path(), "--host none --frames 200 --script " + Quote(dir.Path() / "look.txt"));
    ASSERT_EQ(again.ExitStatus, 0) << again.Output;
    const auto reopened = Events(again, "settings_open");
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0]["sound"], false);
    // Music was never pressed, so it must come back on: a restart that loaded one value for all
    // switches would fail here.
    EXPECT_EQ(reopened[0]["music"], true);
    EXPECT_EQ(reopened[0]["vibration"], false);
}

} // namespace
} // namespace Vedevuz
