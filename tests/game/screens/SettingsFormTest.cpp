// The settings dialog: each switch shows exactly one of its two images, the sound and music
// switches mute and unmute their groups in the mixer and store it, vibration is on when never
// set and its switch stores the new state; the close button closes at once.
#include "InLevelFormsFixture.h"

#include "framework/sound/SoundManager.h"
#include "game/base/Constant.h"
#include "game/data/SoundExtension.h"
#include "game/screens/SettingsForm.h"
#include "game/ui/ActivityHelper.h"

namespace Vedevuz::UITesting {
namespace {

class SettingsFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        WriteAsset(AssetUtility::GetUIFormAsset("SettingsForm"), ShippedAsset("UI/UIForms/SettingsForm.prefab"));
    }
    SettingsForm* OpenSettings() { return Open<SettingsForm>(UIFormId::SettingsForm); }

    // "on", "off", or what is wrong with the pair.
    static std::string Shown(const GameObject* on, const GameObject* off) {
        if (on == nullptr || off == nullptr) return "missing";
        if (on->ActiveSelf() == off->ActiveSelf()) return "both or neither";
        return on->ActiveSelf() ? "on" : "off";
    }
};

TEST_F(SettingsFormTest, TheSwitchesShowTheStoredStateAndVibrationIsOnWhenNeverSet) {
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
    ASSERT_TRUE(close->Click());
    EXPECT_FALSE(form->Available());
}

} // namespace
} // namespace Vedevuz::UITesting
