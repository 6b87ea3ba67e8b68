// The shipped in-level and menu form layouts: each opens as its form class without a layout
// error or an unbound method, and carries the elements and animations its class looks for.
#include "InLevelFormsFixture.h"

#include "engine/anim/TweenSystem.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/level/ResultData.h"
#include "game/screens/ContinueForm.h"
#include "game/screens/GameReady.h"
#include "game/screens/GameTimeForm.h"
#include "game/screens/MenuForm.h"
#include "game/screens/PauseForm.h"
#include "game/screens/ResultForm.h"
#include "game/screens/TimesUpForm.h"

namespace Vedevuz::UITesting {
namespace {

// Opens the shipped layouts with the real form classes and checks that the names used in code are
// present in the assets. The first test walks a table of forms: it opens one, checks its class,
// the log, the element paths and the tweens, then closes it before the next. The second searches
// the dictionary texts for the keys of these forms. Renaming an element, tween or key in an asset
// therefore fails here with its name in the message.
class HudFormPrefabsTest : public InLevelFormsFixture {};

// One row of the table. Id decides which form is opened; Asset only labels the failures of that
// row.
struct ShippedForm {
    UIFormId Id;
    const char* Asset;
    std::function<bool(UGuiForm*)> IsItsClass;
    std::vector<std::string> Paths;                              // elements the code looks up
    std::vector<std::pair<std::string, std::string>> Animations; // (element path, tween id) in its subtree
};

// Wraps the class check in a function, so rows for different classes fit in one table. A null form
// gives false.
template <class T>
std::function<bool(UGuiForm*)> IsA() {
    return [](UGuiForm* form) { return dynamic_cast<T*>(form) != nullptr; };
}

TEST_F(HudFormPrefabsTest, EveryShippedFormOpensAsItsClassWithEverythingBound) {
    // A new lookup in a form class needs its path or tween id added here, or a layout without it
    // goes unnoticed. An empty path in an animation entry stands for the form's own object.
    const std::vector<ShippedForm> forms = {
        {UIFormId::GameTimeForm, "GameTimeForm", IsA<GameTimeForm>(),
         {"Panel_Time", "Panel_Time/Image_Time", "Panel_Time/Time", "Panel_Time/Time_Change", "Button_Pause"},
         {{"", "GameStart_In"}, {"Panel_Time", "NoTime_Scale"}, {"Panel_Time", "NoTime_Scale_Time"},
          {"Panel_Time/Image_Time", "TimeRotate"}, {"Panel_Time/Time_Change", "TimeChange_Add"},
          {"Panel_Time/Time_Change", "TimeChange_Reduce"}, {"Panel_Time/Time_Change", "TimeChange_FadeOut"}}},
        {UIFormId::ReadyForm, "GameReady", IsA<GameReady>(), {}, {{"", "Ready_In"}, {"", "Go_Out"}}},
        {UIFormId::TimesUpForm, "TimesUpForm", IsA<TimesUpForm>(), {}, {{"", "Time_In"}, {"", "Time_Out"}}},
        {UIFormId::GamePauseForm, "PauseForm", IsA<PauseForm>(), {}, {{"", "Frame_BG_Shadow_In"}}},
        {UIFormId::ContinueForm, "ContinueForm", IsA<ContinueForm>(),
         {ContinueForm::kCountdownPath, ContinueForm::kAdButtonPath, ContinueForm::kDontPlayButtonPath},
         {{"", "Frame_BG_Shadow_In"}, {"", "Frame_BG_Shadow_Out"}, {"", "Panel_Out"}}},
        {UIFormId::MenuForm, "MenuForm", IsA<MenuForm>(),
         {MenuForm::kPlayButtonPath, MenuForm::kBurgerButtonPath, MenuForm::kTargetButtonPath, MenuForm::kSettingButtonPath,
          MenuForm::kUpgradeButtonPath, MenuForm::kStageButtonPath, MenuForm::kBurgerTipPath, MenuForm::kTargetTipPath,
          MenuForm::kLogoPath},
         {{MenuForm::kPlayButtonPath, MenuForm::kPlayOutTween}, {"", MenuForm::kLogoOutTween},
          {MenuForm::kLogoPath, MenuForm::kLogoInTween}, {MenuForm::kLogoPath, MenuForm::kTargetInTween},
          {MenuForm::kBurgerTipPath, MenuForm::kTipZoomTween}, {MenuForm::kTargetTipPath, MenuForm::kTipZoomTween}}},
        {UIFormId::GameOverForm, "ResultForm", IsA<ResultForm>(),
         {ResultForm::kScoreTextPath, ResultForm::kRecordPath, ResultForm::kSliderBestPath, ResultForm::kSliderNowPath,
          ResultForm::kStageEndActivePath, ResultForm::kContinueTextPath, ResultForm::kChoicePath,
          ResultForm::kMainButtonPath, ResultForm::kRestartButtonPath, ResultForm::kMainTipPath, ResultForm::kNextPointPath,
          ResultForm::kBurgerContPath, ResultForm::kCupboardPath, ResultForm::kItemTemplatePath,
          ResultForm::kCoinMaterialPath, ResultForm::kDiamondMaterialPath},
         {{"", "Result_In"}, {ResultForm::kProgressPath, "Progress_In"}, {ResultForm::kRecordPath, "Record_ScaleIn"},
          {ResultForm::kCupboardPath, "Cupboard_In"}, {ResultForm::kCupboardPath, "Cupboard_Move"}}},
    };
    // The result board reads the current scene and its targets.
    using ShellTesting::Row;
    // These rows must be in place before the loop reaches the result form, which reads them while
    // it opens.
    CreateTable<DRScene>(ShellTesting::SceneRow(1) + ShellTesting::SceneRow(2));
    CreateTable<DRTarget>(Row({"101", "1", "Reward_Coin", "0,300", "0,60", "1", "0"}) +
                          Row({"102", "1", "Scene_2", "2,600", "2,2", "1", "0"}));
    for (const ShippedForm& shipped : forms) {
        SCOPED_TRACE(shipped.Asset);
        // A fresh collector for each form, made before the opening, ties every message to the form
        // named in the trace.
        LogCollector log;
        // The same default result goes to every form, so the loop needs no special case for the
        // result form.
        UGuiForm* form = OpenNow(shipped.Id, ResultData{});
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(shipped.IsItsClass(form));
        // Any message at all is a failure. Reporting them one by one shows the full text of each,
        // where a check for an empty log would only say that there were some.
        for (const std::string& message : log.Messages()) ADD_FAILURE() << message;
        // Inactive objects are included because elements such as tips or panels may start hidden
        // and still have to exist.
        for (const std::string& path : shipped.Paths) EXPECT_NE(form->Object().FindIncludingInactive(path), nullptr) << path;
        for (const auto& [path, id] : shipped.Animations) {
            GameObject* object = path.empty() ? &form->Object() : form->Object().FindIncludingInactive(path);
            // A missing object ends the test, since the tween search below dereferences it. A
            // missing tween is only recorded, so one run can list several.
            ASSERT_NE(object, nullptr) << path;
            EXPECT_NE(TweenSystem::Find(*object, id, true), nullptr) << path << " " << id;
        }
        // Closed before the next row, so the forms are checked one at a time and do not pile up.
        UI().CloseUIForm(*form);
    }
}

// Looks for 24 keys in three languages as plain text, so it proves that a key is present, not that
// its translation is right or even filled in.
TEST_F(HudFormPrefabsTest, TheTextKeysOfTheShippedFormsExistInEveryLanguage) {
    for (const char* language : {"English", "ChineseSimplified", "ChineseTraditional"}) {
        const std::string dictionary = ShippedAsset(std::string("Localization/") + language + "/Dictionaries/Default.xml");
        for (const char* key : {"Game_Time", "Ready_Ready", "Ready_Go", "TimesUp_Title", "Pause_Title", "Pause_Resume",
                                "Pause_Exit", "Pause_ExitHint", "Continue_Title", "Continue_Desc", "Continue_Ad",
                                "Continue_NoThanks", "Menu_Title", "Menu_Play", "Result_Title", "Result_Score", "Result_Best",
                                "Result_NewRecord", "Result_TapToContinue", "Result_NextLevel", "Result_LevelNum",
                                "Result_FinishLevel", "Result_Menu", "Result_PlayAgain"})
            EXPECT_NE(dictionary.find(std::string("Key=\"") + key + "\""), std::string::npos) << language << " " << key;
    }
}

} // namespace
} // namespace Vedevuz::UITesting
