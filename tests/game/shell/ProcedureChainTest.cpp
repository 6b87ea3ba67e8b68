// The start-up chain in process over the shipped assets: the procedures' order, the language,
// quality and sound settings they apply, first-start values, the way back to the menu and the
// fallback for a saved level without a scene.
#include "engine/core/Log.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DRScene.h"
#include "game/data/SoundExtension.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContext.h"
#include "game/shell/procedures/GameProcedures.h"
#include "game/shell/procedures/ProcedureChangeScene.h"
#include "game/shell/procedures/ProcedureLaunch.h"
#include "game/shell/procedures/ProcedureMain.h"
#include "game/shell/procedures/ProcedurePreload.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Boots a whole game context over the shipped assets and steps it frame by frame until the level
// procedure is current. A test first fills the stored values and the forced language, then calls
// MakeContext, which copies them into a new context and starts the chain. RunToMain and Frame
// drive it from there, while m_Walk collects the names of the procedures as they change. The
// stored values and m_Walk outlive a context, so a test that starts twice carries both over unless
// it clears them.
class ProcedureChainTest : public ::testing::Test {
protected:
    // A context over the shipped assets with an in-memory store that the test may fill first.
    void MakeContext(const std::string& deviceLanguage = "English", const std::string& deviceModel = "Desktop") {
        // The old context has to be gone before the next one is built. Assigning the new pointer
        // alone would construct the second context while the first was still alive, and both are
        // reached through the static GameEntry.
        m_Context.reset();
        GameContextOptions options;
        options.AssetRoot = VEDEVUZ_SOURCE_ASSETS;
        options.Engine.Device.Language = deviceLanguage;
        options.Engine.Device.Model = deviceModel;
        options.ForcedLanguage = m_ForcedLanguage;
        m_Context = std::make_unique<GameContext>(std::move(options));
        // The values go in after the context has made its store but before the start below, so the
        // start-up finds them as if an earlier run had saved them.
        for (const auto& [key, value] : m_StoredInts) m_Context->GetEngine().Preferences().SetInt(key, value);
        for (const auto& [key, value] : m_StoredStrings) m_Context->GetEngine().Preferences().SetString(key, value);
        for (const auto& [key, value] : m_StoredFloats) m_Context->GetEngine().Preferences().SetFloat(key, value);
        ProcedureManager& procedures = m_Context->GetFramework().Procedure();
        // The listener is set before the first procedure starts, otherwise ProcedureLaunch would
        // be absent from m_Walk.
        procedures.SetChangeListener([this](std::string_view name) { m_Walk.emplace_back(name); });
        RegisterGameProcedures(procedures);
        GameEntry::Start();
        // Language and quality are settled by the time this returns: several tests read them right
        // after MakeContext without running a frame.
        procedures.Start<ProcedureLaunch>();
    }

    // Runs frames until the level procedure is entered (or a limit passes).
    bool RunToMain(int maxFrames = 120) {
        // The state is checked before each frame, so a chain that is already in the level runs
        // none. The default limit of 120 frames is two seconds of game time at 60 frames a second.
        for (int i = 0; i < maxFrames; ++i) {
            if (IsIn("ProcedureMain")) return true;
            // A preload failure ends the wait at once and reports its own text, where running on
            // would only show that the level was not reached.
            const auto& failures = GameEntry::Procedure().Get<ProcedurePreload>()->Failures();
            if (!failures.empty()) {
                ADD_FAILURE() << failures.front();
                return false;
            }
            Frame();
        }
        // The last pass of the loop ends with a frame, so its result still has to be checked here.
        return IsIn("ProcedureMain");
    }
    void Frame() {
        // The framework is updated from the second callback with the scaled and unscaled time of
        // the frame; the first callback has nothing to do in these tests.
        m_Context->GetEngine().Loop().Advance(1.0f / 60.0f, [](const GameTime&) {},
                                               [this](const GameTime& t) { m_Context->GetFramework().Update(t.DeltaTime, t.UnscaledDeltaTime); });
    }
    bool IsIn(std::string_view name) const {
        const auto* current = GameEntry::Procedure().Current();
        return current != nullptr && current->Name() == name;
    }

    std::vector<std::pair<std::string, int>> m_StoredInts;
    std::vector<std::pair<std::string, std::string>> m_StoredStrings;
    std::vector<std::pair<std::string, float>> m_StoredFloats;
    std::optional<Language> m_ForcedLanguage;
    std::vector<std::string> m_Walk;
    std::unique_ptr<GameContext> m_Context;
};

TEST_F(ProcedureChainTest, ColdStartWalksTheChainAndAppliesSettings) {
    MakeContext();
    ASSERT_TRUE(RunToMain());
    const std::vector<std::string> expected = {"ProcedureLaunch", "ProcedureSplash", "ProcedurePreload",
                                               "ProcedureChangeScene", "ProcedureMain"};
    EXPECT_EQ(m_Walk, expected);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Music"), 0.3f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Sound"), 1.0f);
    EXPECT_FALSE(SoundExtension::IsMuted("Music"));
    EXPECT_TRUE(SoundExtension::IsMuted("Ambience")); // no such group
    // The fallback -1 differs from the expected 1, so this passes only if the start-up really
    // stored the switch.
    EXPECT_EQ(GameEntry::Setting().GetInt(Constant::Setting::VibrateSwitch, -1), 1);
    EXPECT_TRUE(GameEntry::Scene().IsLoaded("Assets/Game/Scenes/Stage1.stage"));
    EXPECT_TRUE(GameEntry::SplashShowing);
    // Preload has stored the first-start values by now, which closes the first start.
    EXPECT_FALSE(GameEntry::PersistentData().IsFirstOpen());

    // The scene change started the art of the player's conveyor style, desk and decorations.
    Frame();
    EXPECT_EQ(ConveyorHelper::CachedConveyorId(), GameEntry::PersistentData().GetUsedDecoration(DecorationType::Conveyor));
    EXPECT_NE(ConveyorHelper::HBelt(), nullptr);
    EXPECT_NE(ConveyorHelper::DeskBelt(), nullptr);
    EXPECT_NE(DecorationHelper::CachedHamburgTop(), nullptr);
    EXPECT_NE(DecorationHelper::CachedFlag(), nullptr);
}

TEST_F(ProcedureChainTest, UnsupportedDeviceLanguagesStartInEnglishAndStoreIt) {
    struct Case {
        std::string Device;
        std::string Stored;
        Language Expected;
        std::string StoredAfter;
    };
    // An unsupported device language (Korean) and an unknown saved name (Klingon) both end in
    // English, which is then stored. A valid saved language wins over the device and stays as it
    // was.
    const Case cases[] = {
        {"Korean", "", Language::English, "English"},
        {"ChineseTraditional", "", Language::ChineseTraditional, ""},
        {"English", "ChineseSimplified", Language::ChineseSimplified, "ChineseSimplified"},
        {"English", "Klingon", Language::English, "English"},
    };
    for (const Case& c : cases) {
        // The stored values are members of the fixture, so without this a language saved for one
        // case would leak into the next.
        m_StoredStrings.clear();
        if (!c.Stored.empty()) m_StoredStrings.emplace_back(Constant::Setting::Language, c.Stored);
        MakeContext(c.Device);
        EXPECT_EQ(GameEntry::Localization().GetLanguage(), c.Expected) << c.Device << "/" << c.Stored;
        EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language), c.StoredAfter) << c.Device;
    }
}

TEST_F(ProcedureChainTest, AStoredLanguageWinsOverTheDeviceAndAForcedOneWinsForTheRunWithoutBeingStored) {
    m_StoredStrings = {{Constant::Setting::Language, "ChineseTraditional"}};
    MakeContext("ChineseSimplified");
    EXPECT_EQ(GameEntry::Localization().GetLanguage(), Language::ChineseTraditional);
    // MakeContext copies the forced language into the options, so it has to be set before the
    // call.
    m_ForcedLanguage = Language::English;
    MakeContext("ChineseSimplified");
    EXPECT_EQ(GameEntry::Localization().GetLanguage(), Language::English);
    // MakeContext wrote ChineseTraditional into the new store again, so finding it here shows that
    // the forced English did not overwrite it during the start.
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language), "ChineseTraditional");
}

TEST_F(ProcedureChainTest, FaultyStoredSettingsAreLoggedNamingTheKeyAndReplacedByTheirDefaults) {
    // The faults differ in kind: an unknown language name, text under a switch, the number 7 where
    // a switch holds 0 or 1, and a float under a key that is read as an integer. SoundMuted is the
    // valid value among them.
    m_StoredStrings = {{Constant::Setting::Language, "Klingon"}, {Constant::Setting::MusicMuted, "yes"}};
    m_StoredInts = {{Constant::Setting::FullScreen, 7}, {Constant::Setting::SoundMuted, 1}};
    m_StoredFloats = {{Constant::Setting::VibrateSwitch, 0.5f}};
    std::vector<std::string> errors;
    // The sink has to be in place before MakeContext, because the faulty settings are reported
    // during the start.
    const ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    MakeContext("Korean");
    const auto logged = [&errors](const std::string& key) {
        // The key is matched together with its quotes, so a longer key that merely contains it
        // does not count.
        for (const std::string& message : errors)
            if (message.find("'" + key + "'") != std::string::npos) return true;
        return false;
    };
    for (const char* key : {Constant::Setting::Language, Constant::Setting::MusicMuted, Constant::Setting::FullScreen,
                            Constant::Setting::VibrateSwitch})
        EXPECT_TRUE(logged(key)) << key;
    EXPECT_FALSE(logged(Constant::Setting::SoundMuted)) << "a good value is not reported";
    EXPECT_EQ(GameEntry::Localization().GetLanguage(), Language::English);
    EXPECT_FALSE(SoundExtension::IsMuted("Music"));
    EXPECT_TRUE(SoundExtension::IsMuted("Sound"));
    EXPECT_FALSE(GameEntry::GetEngine().FullScreen());
    // The defaults replace the faulty values, so the next start reads them cleanly.
    PreferenceStore& store = GameEntry::GetEngine().Preferences();
    EXPECT_EQ(store.GetString(Constant::Setting::Language), "English");
    // The fallback -1 tells a stored 0 from a key that was removed and not replaced.
    EXPECT_EQ(store.GetInt(Constant::Setting::MusicMuted, -1), 0);
    EXPECT_EQ(store.GetInt(Constant::Setting::FullScreen, -1), 0);
    EXPECT_EQ(store.GetInt(Constant::Setting::VibrateSwitch, -1), 1);
}

TEST_F(ProcedureChainTest, QualityComesFromTheSettingElseTheDeviceList) {
    MakeContext("English", "Some Phone");
    // A model that is not in the shipped list gets level 0.
    EXPECT_EQ(GameEntry::GetEngine().QualityLevel(), 0);
    MakeContext("English", "Desktop");
    EXPECT_EQ(GameEntry::GetEngine().QualityLevel(), 3); // the shipped list's entry
    m_StoredInts.emplace_back(Constant::Setting::QualityLevel, 5);
    MakeContext("English", "Some Phone");
    // The same unlisted phone gave 0 above, so the 5 can only come from the stored setting.
    EXPECT_EQ(GameEntry::GetEngine().QualityLevel(), 5);
}

TEST_F(ProcedureChainTest, FirstStartValuesAreGrantedOnce) {
    MakeContext();
    ASSERT_TRUE(RunToMain());
    PersistentDataComponent& data = GameEntry::PersistentData();
    const int coins = data.GetCoinCount();
    const int diamonds = data.GetDiamondCount();
    EXPECT_GT(coins, 0);
    // The fallback is 0, so a missing default decoration fails here as well.
    EXPECT_NE(data.GetIntValue("Default_Conveyor", 0), 0);
    EXPECT_NE(data.GetIntValue("Default_HamburgTop", 0), 0);

    // A second start over the same store changes nothing.
    m_StoredInts = {{"FirstOpen", 0}, {"CoinCount", coins}, {"DiamondCount", diamonds}};
    MakeContext();
    ASSERT_TRUE(RunToMain());
    EXPECT_EQ(GameEntry::PersistentData().GetCoinCount(), coins);
    EXPECT_EQ(GameEntry::PersistentData().GetDiamondCount(), diamonds);
}

TEST_F(ProcedureChainTest, BackToTheMenuPassesMainMenuAndReloadsTheStageButNotTheSplash) {
    MakeContext();
    ASSERT_TRUE(RunToMain());
    // Dropping the names of the cold start leaves only the way back in the comparison below.
    m_Walk.clear();
    // The target has to be set before the state change, as ProcedureChangeScene reads it. Scene id
    // 0 leads to the menu and not to a level.
    GameEntry::Procedure().SetData(Constant::ProcedureData::NextSceneId, 0);
    GameEntry::Procedure().ChangeState<ProcedureChangeScene>();
    // The stage is already unloaded when ChangeState returns, before any frame has run.
    EXPECT_FALSE(GameEntry::Scene().IsLoaded("Assets/Game/Scenes/Stage1.stage"));
    ASSERT_TRUE(RunToMain());
    // The change procedure appears twice, once on the way to the menu and once from the menu back
    // to the level.
    const std::vector<std::string> expected = {"ProcedureChangeScene", "MainMenu", "ProcedureChangeScene",
                                               "ProcedureMain"};
    EXPECT_EQ(m_Walk, expected);
    EXPECT_TRUE(GameEntry::Scene().IsLoaded("Assets/Game/Scenes/Stage1.stage"));
    EXPECT_TRUE(GameEntry::Scene().IsLoaded("Assets/Game/Scenes/Splash.stage"));
    EXPECT_TRUE(GameEntry::SplashShowing);
}

TEST_F(ProcedureChainTest, ASavedLevelWithoutSceneFallsBackToTheLowestScene) {
    m_StoredInts.emplace_back("CurrentLevel", 999);
    std::vector<std::string> warnings;
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        // Only warnings about the saved level are kept, so others from the start-up cannot satisfy
        // the checks below.
        if (level == LogLevel::Warning && message.find("Saved level") != std::string::npos) warnings.push_back(message);
    });
    MakeContext();
    ASSERT_TRUE(RunToMain());
    EXPECT_EQ(GameEntry::PersistentData().GetCurrentLevel(), 1);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find("999"), std::string::npos) << warnings.front();
}

TEST_F(ProcedureChainTest, TheTargetBoardsSceneChangeRefusesALockedSceneAndMakesAnOpenOneCurrent) {
    MakeContext();
    ASSERT_TRUE(RunToMain());
    auto* level = GameEntry::Procedure().Get<ProcedureMain>();
    const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>();
    // Row 2 is dereferenced further down, so its presence is asserted first.
    ASSERT_TRUE(level != nullptr && scenes != nullptr && scenes->GetDataRow(2) != nullptr);
    PersistentDataComponent& data = GameEntry::PersistentData();
    ASSERT_EQ(data.GetCurrentLevel(), 1);
    {
        // The inner block limits the sink to the refused change, so its single expected error
        // cannot mix with messages from the second change.
        std::vector<std::string> errors;
        ScopedLogSink sink([&](LogLevel severity, const std::string& message) {
            if (severity == LogLevel::Error) errors.push_back(message);
        });
        // The lock is set explicitly, so the test does not depend on the state in which scene 2
        // starts.
        data.SetLevelLockState(2, true);
        level->ChangeGameScene(*scenes->GetDataRow(2));
        EXPECT_EQ(data.GetCurrentLevel(), 1) << "a locked scene became current";
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find("scene 2 is locked"), std::string::npos) << errors.front();
    }
    data.SetLevelLockState(2, false);
    level->ChangeGameScene(*scenes->GetDataRow(2));
    // The level changes within the call, with no frame run in between.
    EXPECT_EQ(data.GetCurrentLevel(), 2);
}

} // namespace
} // namespace Vedevuz
