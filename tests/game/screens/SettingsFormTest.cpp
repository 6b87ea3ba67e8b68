// The settings dialog: each switch shows exactly one of its two images, the sound and music
// switches mute and unmute their groups in the mixer and store it, vibration is on when never
// set and its switch stores the new state; the close button closes at once. The language buttons
// switch every open text (and a closed dialog's at its next opening) and store the choice, a
// refused dictionary keeps the old language; the full-screen switch and the window's key both
// switch the stored mode; the reset asks first, then wipes the progress but not the settings.
#include "InLevelFormsFixture.h"

#include "engine/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "game/base/Constant.h"
#include "game/data/SoundExtension.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/LanguageSwitch.h"
#include "game/screens/ResetConfirmForm.h"
#include "game/screens/SettingsForm.h"
#include "game/shell/GameContext.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/FullScreenSetting.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace Vedevuz::UITesting {
namespace {

// Runs the shipped SettingsForm prefab against the settings store, the sound mixer and the
// localization. A test presses the buttons by their path in the layout and compares the form's
// images and texts with what was stored.
class SettingsFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        WriteAsset(AssetUtility::GetUIFormAsset("SettingsForm"), ShippedAsset("UI/UIForms/SettingsForm.prefab"));
    }
    SettingsForm* OpenSettings() { return Open<SettingsForm>(UIFormId::SettingsForm); }

    // The shipped dictionaries of the three languages, the English one read as at start-up.
    void UseShippedDictionaries() {
        // The files go where a language switch reads them; English is also parsed here at once,
        // because the tests expect English texts before any switch. A failed ASSERT_TRUE leaves
        // only this helper, not the test that called it.
        for (const char* language : {"English", "ChineseSimplified", "ChineseTraditional"})
            WriteAsset(std::string("Assets/Game/Localization/") + language + "/Dictionaries/Default.xml",
                       ShippedAsset(std::string("Localization/") + language + "/Dictionaries/Default.xml"));
        GameEntry::Localization().SetLanguage(Language::English);
        ASSERT_TRUE(GameEntry::Localization().ParseDictionary(ShippedAsset("Localization/English/Dictionaries/Default.xml")));
    }

    // A missing object or text gives a message with the path instead of a null access, so the
    // comparison in the test fails and says where. Inactive objects are searched too.
    static std::string TextAt(const UGuiForm& form, const std::string& path) {
        const GameObject* object = form.Object().FindIncludingInactive(path);
        const auto* text = object != nullptr ? object->GetComponent<UIText>() : nullptr;
        return text != nullptr ? text->Text() : "(no text at " + path + ")";
    }

    // Which language buttons carry the selection mark, as "E S T" letters (or '-').
    static std::string Marked(const SettingsForm& form) {
        std::string marks;
        // One character for each entry of ImgLanguageSelected, in its order: '*' for an active
        // mark, '-' for an inactive one, '?' for a missing one. English selected alone reads
        // "*--".
        for (const GameObject* mark : form.ImgLanguageSelected) marks += mark == nullptr ? '?' : mark->ActiveSelf() ? '*' : '-';
        return marks;
    }

    bool RunUntilLanguage(Language language) {
        return FramesUntil([language] { return GameEntry::Localization().GetLanguage() == language; }, 10) <= 10;
    }

    // "on", "off", or what is wrong with the pair.
    static std::string Shown(const GameObject* on, const GameObject* off) {
        if (on == nullptr || off == nullptr) return "missing";
        // Exactly one of the pair may be active; equal states are reported as an error of their
        // own, not as on or off.
        if (on->ActiveSelf() == off->ActiveSelf()) return "both or neither";
        return on->ActiveSelf() ? "on" : "off";
    }
};

TEST_F(SettingsFormTest, TheSwitchesShowTheStoredStateAndVibrationIsOnWhenNeverSet) {
    // Vibration must have no stored value here, or the check below would not show the default.
    // Music is muted before the form opens, so its off image has to come from the state found at
    // opening.
    ASSERT_FALSE(GameEntry::Setting().HasSetting(Constant::Setting::VibrateSwitch));
    SoundExtension::Mute(SoundExtension::kMusicGroup, true);
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Shown(form->ImgSoundOn, form->ImgSoundOff), "on");
    EXPECT_EQ(Shown(form->ImgMusicOn, form->ImgMusicOff), "off");
    EXPECT_EQ(Shown(form->ImgVibrationOn, form->ImgVibrationOff), "on");
}

TEST_F(SettingsFormTest, EachSwitchTogglesItsStateInTheMixerOrTheSettingsAndBack) {
    struct Case {
        const char* Name;
        const char* Button; // path of the switch's button
        std::function<bool()> IsOn;
        const char* StoredKey;
    };
    SoundManager& mixer = GameEntry::Sound();
    // The two sound keys hold the muted state and the vibration key the on state, so switching off
    // stores true for sound and music but false for vibration.
    const Case cases[] = {
        {"sound", "Panel_Settings/Row_Sound/Button_Sound", [&] { return !mixer.IsGroupMuted("Sound"); }, "Setting.SoundMuted"},
        {"music", "Panel_Settings/Row_Music/Button_Music", [&] { return !mixer.IsGroupMuted("Music"); }, "Setting.MusicMuted"},
        {"vibration", "Panel_Settings/Row_Vibration/Button_Vibration", [] { return ActivityHelper::VibrationOn(); },
         "Setting.VibrateSwitch"},
    };
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    const auto shown = [form](const std::string& name) {
        if (name == "sound") return Shown(form->ImgSoundOn, form->ImgSoundOff);
        if (name == "music") return Shown(form->ImgMusicOn, form->ImgMusicOff);
        return Shown(form->ImgVibrationOn, form->ImgVibrationOff);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Button* button = ButtonAt(*form, c.Button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(c.IsOn());
        ASSERT_TRUE(button->Click());
        EXPECT_FALSE(c.IsOn());
        EXPECT_EQ(shown(c.Name), "off");
        // The key must exist before its value counts: for vibration the expected value is false,
        // which a key that was never written could also give.
        ASSERT_TRUE(GameEntry::Setting().HasSetting(c.StoredKey));
        EXPECT_EQ(GameEntry::Setting().GetBool(c.StoredKey), std::string(c.Name) == "vibration" ? false : true);
        ASSERT_TRUE(button->Click());
        EXPECT_TRUE(c.IsOn());
        EXPECT_EQ(shown(c.Name), "on");
    }
    // The other switches were left as they were by each toggle.
    EXPECT_FALSE(mixer.IsGroupMuted("Sound"));
    EXPECT_FALSE(mixer.IsGroupMuted("Music"));
}

TEST_F(SettingsFormTest, TheCloseButtonClosesAtOnce) {
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    Button* close = ButtonAt(*form, "Panel_Settings/Button_Close");
    ASSERT_NE(close, nullptr);
    // No frame runs between the click and the check, so the form has to close within the click.
    ASSERT_TRUE(close->Click());
    EXPECT_FALSE(form->Available());
}

TEST_F(SettingsFormTest, ALanguageButtonSwitchesEveryOpenTextAtOnceAndStoresTheChoice) {
    UseShippedDictionaries();
    WriteAsset(AssetUtility::GetUIFormAsset("PauseForm"), ShippedAsset("UI/UIForms/PauseForm.prefab"));
    UGuiForm* pause = OpenNow(UIFormId::GamePauseForm);
    ASSERT_NE(pause, nullptr);
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextAt(*form, "Panel_Settings/Text_Title"), "Settings");
    EXPECT_EQ(Marked(*form), "*--");

    struct Case {
        Language Target;
        std::size_t Button;
        const char* Title;      // the dialog's title
        const char* PauseTitle; // the other open form's
        const char* Marks;
    };
    // Button is an index into kLanguageButtonPaths and not the order of the cases. English comes
    // last, as the form starts in English and only a switch back from another language can be seen
    // in the texts.
    const Case cases[] = {
        {Language::ChineseSimplified, 1, "设置", "已暂停", "-*-"},
        {Language::ChineseTraditional, 2, "設定", "已暫停", "--*"},
        {Language::English, 0, "Settings", "Paused", "*--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LanguageName(c.Target));
        Button* button = ButtonAt(*form, SettingsForm::kLanguageButtonPaths[c.Button]);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Click());
        // The texts are read only once the new language is in force, since the click need not
        // finish the switch.
        ASSERT_TRUE(RunUntilLanguage(c.Target));
        EXPECT_EQ(TextAt(*form, "Panel_Settings/Text_Title"), c.Title);
        EXPECT_EQ(TextAt(*pause, "Panel_Pause/Text_Title"), c.PauseTitle);
        EXPECT_EQ(Marked(*form), c.Marks);
        EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language), LanguageName(c.Target));
    }
    // The language names read the same in every language.
    EXPECT_EQ(TextAt(*form, std::string(SettingsForm::kLanguageButtonPaths[1]) + "/Text"), "简体中文");
}

TEST_F(SettingsFormTest, AClosedDialogShowsTheNewLanguageWhenItOpensAgain) {
    UseShippedDictionaries();
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    ButtonAt(*form, "Panel_Settings/Button_Close")->Click();
    ASSERT_FALSE(form->Available());
    // The dialog is closed and its buttons are out of reach, so the switch is made directly. The
    // dialog must show the new texts and the new mark when it opens again.
    LanguageSwitch::Switch(Language::ChineseTraditional);
    ASSERT_TRUE(RunUntilLanguage(Language::ChineseTraditional));
    SettingsForm* again = OpenSettings();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TextAt(*again, "Panel_Settings/Text_Title"), "設定");
    EXPECT_EQ(Marked(*again), "--*");
}

TEST_F(SettingsFormTest, ADictionaryThatIsRefusedOrMissingKeepsTheLanguageAndItsTexts) {
    UseShippedDictionaries();
    // This dictionary is cut off in the middle of a tag, so it cannot be parsed; the next one is
    // deleted. Both steps come after UseShippedDictionaries, which would otherwise write the good
    // files over them. The loop below takes them in the same order, button 2 and then 1.
    WriteAsset("Assets/Game/Localization/ChineseTraditional/Dictionaries/Default.xml", "<Dictionaries><Dictionary");
    std::filesystem::remove(GameEntry::Resource().ResolvePath("Assets/Game/Localization/ChineseSimplified/Dictionaries/Default.xml"));
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    for (std::size_t button : {2u, 1u}) {
        SCOPED_TRACE(button);
        // A new collector for each pass, so the error of the first dictionary cannot satisfy the
        // check for the second.
        const LogCollector log;
        ASSERT_TRUE(ButtonAt(*form, SettingsForm::kLanguageButtonPaths[button])->Click());
        Frames(3);
        EXPECT_EQ(GameEntry::Localization().GetLanguage(), Language::English);
        EXPECT_EQ(TextAt(*form, "Panel_Settings/Text_Title"), "Settings");
        EXPECT_EQ(LocalizeFormatHelper::GetLocalizedString("Settings_Close"), "Close") << "the old strings stay";
        EXPECT_EQ(Marked(*form), "*--");
        // The choice is stored only by a switch that succeeds; storing it at the click would leave
        // a key here.
        EXPECT_FALSE(GameEntry::Setting().HasSetting(Constant::Setting::Language));
        EXPECT_TRUE(log.Contains("/Dictionaries/Default.xml")) << "the error names the dictionary";
    }
}

TEST_F(SettingsFormTest, TheFullScreenSwitchAndTheWindowKeyBothSwitchTheStoredMode) {
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Shown(form->ImgFullScreenOn, form->ImgFullScreenOff), "off");
    ASSERT_TRUE(ButtonAt(*form, "Panel_Settings/Row_FullScreen/Button_FullScreen")->Click());
    EXPECT_TRUE(GameEntry::GetEngine().FullScreen());
    EXPECT_EQ(Shown(form->ImgFullScreenOn, form->ImgFullScreenOff), "on");
    EXPECT_EQ(GameEntry::Setting().GetInt(Constant::Setting::FullScreen, -1), 1);

    // F11 in the window: the stored mode changes and the open switch follows.
    Input& input = GameEntry::GetEngine().GetInput();
    // BeginFrame opens a new input frame for the key press, and Frame then handles it. The second
    // BeginFrame below starts the next one without the key, so the mode is not switched back; the
    // image is checked after that further frame.
    input.BeginFrame();
    input.PressFullScreenKey();
    Frame();
    EXPECT_FALSE(GameEntry::GetEngine().FullScreen());
    EXPECT_EQ(GameEntry::Setting().GetInt(Constant::Setting::FullScreen, -1), 0);
    input.BeginFrame();
    Frame();
    EXPECT_EQ(Shown(form->ImgFullScreenOn, form->ImgFullScreenOff), "off");
}

// Adds a player with progress and changed settings to the settings dialog. The values differ from
// the fresh defaults, so what survives and what is wiped can be told apart: 4567 coins against
// 300, guide step 0 against 1.
class ResetProgressTest : public SettingsFormTest {
protected:
    void SetUp() override {
        SettingsFormTest::SetUp();
        WriteAsset(AssetUtility::GetUIFormAsset("ResetConfirmForm"), ShippedAsset("UI/UIForms/ResetConfirmForm.prefab"));
        using ShellTesting::ParamRow;
        CreateTable<DRParam>(ParamRow(1, "Defalut_Resource", "300,20") + ParamRow(2, "Default_Conveyor", "1001") +
                             ParamRow(3, "Reborn_Time", "5"));
        // A player well on: coins, a second scene, a score, a finished tutorial; and settings.
        PersistentDataComponent& data = GameEntry::PersistentData();
        data.SetCoinCount(4567);
        data.SetDiamondCount(89);
        data.SetLevelLockState(2, false);
        data.SetCurrentLevel(2);
        data.SetLevelHighestScore(1, 1308);
        data.SetGuideStep(0);
        data.SetFirstOpen();
        // Credited purchases are neither a level result nor a setting, yet the key has to survive
        // the reset, as the list of expected keys below shows.
        data.SetStringValue("Purchase.Credited", "[\"token-1\"]");
        Global::SetLevelPrevScore(1, 900);
        SoundExtension::Mute(SoundExtension::kMusicGroup, true);
        GameEntry::Setting().SetString(Constant::Setting::Language, "ChineseTraditional");
        FullScreenSetting::Set(true);
    }

    ResetConfirmForm* AskToReset(SettingsForm& form) {
        if (!ButtonAt(form, SettingsForm::kResetButtonPath)->Click()) return nullptr;
        // One frame without elapsed time lets the question open; it is then found by its type
        // among the loaded forms. nullptr means that the click was refused or no question
        // appeared.
        RunFrame(0.0f);
        for (UIFormLogic* open : GameEntry::UI().GetAllLoadedUIForms())
            if (auto* question = dynamic_cast<ResetConfirmForm*>(open)) return question;
        return nullptr;
    }
};

TEST_F(ResetProgressTest, CancelChangesNothing) {
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    ResetConfirmForm* question = AskToReset(*form);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(ButtonAt(*question, ResetConfirmForm::kCancelButtonPath)->Click());
    EXPECT_FALSE(question->Available());
    EXPECT_TRUE(form->Available());
    EXPECT_EQ(Store().GetInt("CoinCount"), 4567);
    EXPECT_EQ(Count("Exit"), 0);
}

TEST_F(ResetProgressTest, ResetWipesTheProgressInOneSaveKeepsTheSettingsAndGoesBackToTheMenu) {
    SettingsForm* form = OpenSettings();
    ASSERT_NE(form, nullptr);
    ResetConfirmForm* question = AskToReset(*form);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(ButtonAt(*question, ResetConfirmForm::kResetButtonPath)->Click());
    Frames(2);

    const std::map<std::string, int> freshInts{{"CoinCount", 300}, {"DiamondCount", 20}, {"Default_Conveyor", 1001},
                                               {"FirstOpen", 0}, {"Setting.MusicMuted", 1}, {"Setting.FullScreen", 1}};
    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : freshInts) {
        // With -1 as the fallback a missing key fails, even for FirstOpen, whose expected value is
        // 0.
        EXPECT_EQ(Store().GetInt(key, -1), value) << key;
        expectedKeys.push_back(key);
    }
    for (const char* kept : {"Purchase.Credited", "Setting.Language"}) expectedKeys.push_back(kept);
    // Any other key that starts with "Setting." is accepted as found, while a leftover key without
    // that prefix makes the lists differ.
    for (const std::string& key : Store().Keys())
        if (key.rfind("Setting.", 0) == 0 && freshInts.count(key) == 0) expectedKeys.push_back(key); // volumes, vibration
    // Setting.Language is in the list twice, once by name and once by its prefix. unique drops
    // only equal neighbours, so the sort has to come first; it also brings the list into the order
    // expected of Keys().
    std::sort(expectedKeys.begin(), expectedKeys.end());
    expectedKeys.erase(std::unique(expectedKeys.begin(), expectedKeys.end()), expectedKeys.end());
    EXPECT_EQ(Store().Keys(), expectedKeys) << "levels, scores, targets, the tutorial step: all gone";
    EXPECT_EQ(Store().GetString("Setting.Language"), "ChineseTraditional");
    // The component is asked as well as the store, because it could still hold the 4567 coins from
    // before the reset.
    EXPECT_EQ(GameEntry::PersistentData().GetCoinCount(), 300) << "no stale cached value";
    EXPECT_EQ(GameEntry::PersistentData().GetGuideStep(), 1) << "a fresh player";
    EXPECT_EQ(Global::GetLevelPrevScore(1), 0);
    EXPECT_FALSE(Store().IsDirty()) << "written at once";
    EXPECT_FALSE(form->Available());
    EXPECT_FALSE(question->Available());
    EXPECT_EQ(Count("Exit"), 1) << "the level procedure is asked once to go back to the menu";
}

} // namespace
} // namespace Vedevuz::UITesting
