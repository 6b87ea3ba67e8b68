// Every form and the kitchen, in each language, played headless through the moments the forms
// stand open (an unattended level with the revive taken, a finger script for the pause dialog,
// the back key on the menu for the quit dialog): each shown UI text, fitted with the shipped
// fonts, lies within its rect, and no shown text is empty unless its prefab says it may be.
#include "AppTestSupport.h"

#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "backend/headless/SoftwareRenderer.h"
#include "engine/input/Input.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/TextComponents.h"
#include "engine/ui/UILayout.h"
#include "game/base/GameEntry.h"
#include "game/data/DRMaterail.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using Testing::TempDir;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Measured sizes are whole pixels; the rect may be fractional.
constexpr float kSlack = 0.5f;

// Design-screen pixels: play on the menu, hold the kitchen after the count-down, pause, leave.
constexpr const char* kPauseScript = "2.0 press 540 1460\n2.1 release\n9.0 press 540 1000\n11.0 release\n"
                                     "12.0 press 980 120\n12.1 release\n14.0 press 540 1190\n14.1 release\n";
// Back on the menu after three hours away: the offline offer, its video failing (the tip), then
// the plain claim.
constexpr const char* kOfflineScript = "2.0 background 10800\n3.5 press 540 1070\n3.6 release\n"
                                       "7.0 press 540 1330\n7.1 release\n";

// The settings button on the menu, then the sound, music, vibration and full-screen switches.
constexpr const char* kSettingsScript = "2.0 press 995 256\n2.1 release\n3.0 press 770 490\n3.1 release\n"
                                        "3.4 press 770 620\n3.5 release\n3.8 press 770 750\n3.9 release\n"
                                        "4.2 press 770 880\n4.3 release\n";
// The settings button, then "Reset progress": the question over the dialog.
constexpr const char* kResetScript = "2.0 press 995 256\n2.1 release\n3.0 press 540 1330\n3.1 release\n";
// The target button on the menu, then the board's next page (a locked scene), its diamond
// unlock without diamonds (the tip), and the back button.
constexpr const char* kTargetScript = "2.0 press 960 1210\n2.1 release\n3.0 press 1022 940\n3.1 release\n"
                                      "4.0 press 540 1402\n4.1 release\n6.5 press 980 238\n6.6 release\n";

// The burger shop from the menu, every tab in turn and the egg bought on the main page (its unlock
// dialog, then a tap that closes it).
constexpr const char* kBurgerShopScript = "2.0 press 960 1460\n2.1 release\n3.0 press 160 450\n3.1 release\n"
                                          "3.5 press 540 450\n3.6 release\n4.0 press 730 450\n4.1 release\n"
                                          "4.5 press 920 450\n4.6 release\n5.0 press 350 450\n5.1 release\n"
                                          "5.5 press 860 950\n5.6 release\n7.0 press 540 1800\n7.1 release\n";
// The coin store from the bar's "+", a pack bought, back, then the diamond store.
constexpr const char* kStoreScript = "2.0 press 394 80\n2.1 release\n3.0 press 700 720\n3.1 release\n"
                                     "4.0 press 970 315\n4.1 release\n5.0 press 994 80\n5.1 release\n";

struct Place {
    std::string Form;  // the prefab the object was made from ("PauseForm")
    std::string Asset; // its asset name
    std::string Path;  // the object's path below the prefab's root ("Panel_Pause/Text_Title")
};

Place PlaceOf(const GameObject& object) {
    std::vector<std::string> names;
    const GameObject* at = &object;
    while (at != nullptr && at->GetComponent<PrefabInstance>() == nullptr) {
        names.push_back(at->Name());
        at = at->Parent();
    }
    Place place;
    place.Asset = at != nullptr ? at->GetComponent<PrefabInstance>()->AssetName() : "";
    place.Form = at != nullptr ? std::filesystem::path(place.Asset).stem().string() : "(no prefab)";
    for (auto name = names.rbegin(); name != names.rend(); ++name) place.Path += (place.Path.empty() ? "" : "/") + *name;
    if (place.Path.empty()) place.Path = "(root)";
    return place;
}

// What one language's runs found: texts that overflow or are empty, and where texts were shown.
class TextAudit {
public:
    explicit TextAudit(std::string language) : m_Language(std::move(language)) {}

    // Looks at the frame the program shows now.
    void Look(GameApplication& app, SoftwareRenderer& renderer) {
        app.Collect(m_List, kWidth, kHeight);
        for (const DrawItem& item : m_List.Items) {
            if (item.Type != DrawItem::Kind::Text || item.Source == nullptr) continue;
            const Place place = PlaceOf(*item.Source);
            m_Shown.insert(place.Form);
            if (place.Asset.find("/Entities/Scene/") != std::string::npos) m_KitchenTexts = true;
            const DrawText& text = item.Text;
            if (!(text.FitSize.x > 0.0f && text.FitSize.y > 0.0f && text.Box.w > 0.0f && text.Box.h > 0.0f)) continue;
            const FittedText fitted = renderer.FitText(text);
            if (!(fitted.Extent.Width > 0.0f && fitted.Extent.Height > 0.0f)) {
                Note(place, "'" + text.Text + "' cannot be measured in font '" + text.Font + "'");
                continue;
            }
            if (fitted.Extent.Width <= text.FitSize.x + kSlack && fitted.Extent.Height <= text.FitSize.y + kSlack) continue;
            std::ostringstream what;
            what << "'" << text.Text << "' measures " << fitted.Extent.Width << " x " << fitted.Extent.Height << " at size "
                 << fitted.PixelSize << " in a rect of " << text.FitSize.x << " x " << text.FitSize.y;
            Note(place, what.str());
        }
        for (const UIElement& element : UILayout::Collect(app.GetEngine().Root(), ScreenSize{kWidth, kHeight})) {
            std::vector<UITextElement*> texts;
            element.Object->GetComponents(texts);
            for (const UITextElement* text : texts)
                if (text->Enabled() && element.Alpha * text->GetColor().a > 0.0f) CheckNotEmpty(*element.Object, *text);
        }
        VisitWorld(app.GetEngine().Root());
    }

    const std::set<std::string>& Findings() const { return m_Findings; }
    const std::set<std::string>& Shown() const { return m_Shown; }
    bool KitchenTexts() const { return m_KitchenTexts; }

private:
    void VisitWorld(const GameObject& object) {
        if (!object.ActiveSelf()) return;
        std::vector<TextMesh*> texts;
        object.GetComponents(texts);
        for (const TextMesh* text : texts)
            if (text->Enabled() && text->GetColor().a > 0.0f) CheckNotEmpty(object, *text);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) VisitWorld(object.Child(i));
    }

    void CheckNotEmpty(const GameObject& object, const TextElement& text) {
        if (!text.Text().empty() || text.MayBeEmpty()) return;
        Note(PlaceOf(object), "is shown without a text (mark it \"mayBeEmpty\" if that is meant)");
    }

    void Note(const Place& place, const std::string& what) {
        m_Findings.insert("form " + place.Form + ", element " + place.Path + ", language " + m_Language + ": " + what);
    }

    std::string m_Language;
    DrawList m_List;
    std::set<std::string> m_Findings;
    std::set<std::string> m_Shown;
    bool m_KitchenTexts = false;
};

// Plays one run of the program headless (with the finger script when one is given, and the back
// key pressed in frame backKeyFrame when it is not -1), looking at every frame; false when it
// cannot start. beforeFrame, when given, runs before each frame with the frame's number. A fresh
// save skips the tutorial unless tutorial is set.
bool Play(CommandLine line, const char* script, int maxFrames, TextAudit& audit, int backKeyFrame = -1,
          const std::function<void(int)>& beforeFrame = {}, bool tutorial = false) {
    TempDir dir;
    line.Headless = true;
    line.SaveDir = dir.Path() / "save";
    line.Seed = 9;
    line.SkipTutorial = !tutorial;
    if (script != nullptr) {
        line.ScriptFile = dir.Path() / "script.txt";
        Testing::WriteFile(line.ScriptFile, script);
    }
    GameApplication app(line);
    Engine& engine = app.GetEngine();
    engine.Device().ScreenWidth = kWidth;
    engine.Device().ScreenHeight = kHeight;
    if (!app.Start()) return false;
    SoftwareRenderer renderer(kWidth, kHeight, app.Resolvers());
    for (int frame = 0; frame < maxFrames && !app.Finished() && app.FailureStatus() == 0; ++frame) {
        engine.GetInput().BeginFrame();
        if (frame == backKeyFrame) engine.GetInput().PressBackKey();
        if (beforeFrame) beforeFrame(frame);
        app.Frame(kFrameSeconds);
        audit.Look(app, renderer);
    }
    app.Shutdown();
    return true;
}

class TextFitCheck : public testing::TestWithParam<const char*> {};

TEST_P(TextFitCheck, EveryShownTextFitsItsRectAndHasAString) {
    const std::string language = GetParam();
    TextAudit audit(language);

    CommandLine level;
    level.Language = language;
    level.Autoplay = "sloppy";
    level.Levels = 2;
    ASSERT_TRUE(Play(level, nullptr, 60 * 600, audit)) << "the unattended level did not start";

    CommandLine pause;
    pause.Language = language;
    ASSERT_TRUE(Play(pause, kPauseScript, 60 * 19, audit)) << "the pause run did not start";

    CommandLine offline;
    offline.Language = language;
    offline.Ads = "fail";
    ASSERT_TRUE(Play(offline, kOfflineScript, 60 * 9, audit)) << "the offline run did not start";

    // The back key on the menu: the quit dialog.
    CommandLine quit;
    quit.Language = language;
    ASSERT_TRUE(Play(quit, nullptr, 60 * 3, audit, 60)) << "the menu run did not start";

    // The settings dialog from the menu, each switch turned off.
    CommandLine settings;
    settings.Language = language;
    ASSERT_TRUE(Play(settings, kSettingsScript, 60 * 5, audit)) << "the settings run did not start";

    // The reset question over the settings dialog.
    CommandLine reset;
    reset.Language = language;
    ASSERT_TRUE(Play(reset, kResetScript, 60 * 4, audit)) << "the reset question run did not start";

    // The target board from the menu: an open and a locked scene page, the tip over it.
    CommandLine target;
    target.Language = language;
    ASSERT_TRUE(Play(target, kTargetScript, 60 * 7, audit)) << "the target board run did not start";

    // The item unlock dialog over the menu, for the first ingredient of the table.
    CommandLine item;
    item.Language = language;
    ASSERT_TRUE(Play(item, nullptr, 60 * 4, audit, -1, [](int frame) {
        if (frame != 90) return;
        const auto* table = GameEntry::DataTable().GetDataTable<DRMaterail>();
        ASSERT_TRUE(table != nullptr && table->Count() > 0);
        UIExtension::OpenItemUnlockForm(GameEntry::UI(), *table->GetAllDataRows().front());
    })) << "the item unlock run did not start";

    // The burger shop's pages and the two currency stores.
    CommandLine shop;
    shop.Language = language;
    ASSERT_TRUE(Play(shop, kBurgerShopScript, 60 * 8, audit)) << "the burger shop run did not start";
    CommandLine store;
    store.Language = language;
    ASSERT_TRUE(Play(store, kStoreScript, 60 * 6, audit)) << "the store run did not start";

    // The tutorial from a fresh save: every lesson's texts, finger, windows and hints, up to the
    // shop and target-board parts over the menu.
    CommandLine lesson;
    lesson.Language = language;
    lesson.Autoplay = "perfect";
    lesson.Levels = 4;
    ASSERT_TRUE(Play(lesson, nullptr, 60 * 410, audit, -1, {}, true)) << "the lesson run did not start";

    std::ostringstream findings;
    for (const std::string& finding : audit.Findings()) findings << "\n  " << finding;
    EXPECT_TRUE(audit.Findings().empty()) << audit.Findings().size() << " text problems:" << findings.str();

    // Every form that exists was seen with its texts, and so were the kitchen's.
    for (const auto& entry : std::filesystem::directory_iterator(Testing::ShippedAssets() / "UI" / "UIForms")) {
        if (entry.path().extension() != ".prefab") continue;
        EXPECT_TRUE(audit.Shown().count(entry.path().stem().string()) == 1)
            << "form " << entry.path().stem().string() << " never showed a text in " << language;
    }
    EXPECT_TRUE(audit.KitchenTexts()) << "the kitchen never showed a text in " << language;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitCheck, testing::Values("English", "ChineseSimplified", "ChineseTraditional"),
                         [](const testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

} // namespace
} // namespace Vedevuz
