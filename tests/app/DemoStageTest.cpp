// The demo stage in process: its labels per language, the three sample lines, clicks on the
// button and drags of the slider routed from the pointer, the scrolling belt, and the messages
// of a damaged stage.
#include "AppTestSupport.h"

#include "app/DemoStage.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

CommandLine DemoLine(const char* language, std::filesystem::path assets = {}) {
    CommandLine line;
    line.Demo = true;
    line.Language = language;
    line.AssetDir = std::move(assets);
    return line;
}

std::vector<std::string> Texts(DemoStage& demo) {
    DrawList list;
    demo.Collect(list, kWidth, kHeight);
    std::vector<std::string> texts;
    for (const DrawItem& item : list.Items)
        if (item.Type == DrawItem::Kind::Text) texts.push_back(item.Text.Text);
    return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A tap at a point given as shares of the screen from the top left.
void Tap(DemoStage& demo, float x, float y) {
    Input& input = demo.GetEngine().GetInput();
    const Vector2 point{x * kWidth, (1.0f - y) * kHeight};
    input.BeginFrame();
    input.PressPointer(point);
    demo.Frame(kFrame);
    input.BeginFrame();
    input.ReleasePointer();
    demo.Frame(kFrame);
}

std::unique_ptr<DemoStage> StartDemo(const char* language, std::filesystem::path assets = {}) {
    auto demo = std::make_unique<DemoStage>(DemoLine(language, std::move(assets)));
    demo->GetEngine().Device().ScreenWidth = kWidth;
    demo->GetEngine().Device().ScreenHeight = kHeight;
    return demo;
}

TEST(DemoStage, LabelsFollowTheLanguageAndTheThreeSampleLinesAlwaysShow) {
    const struct {
        const char* Language;
        const char* Title;
        const char* Button;
    } cases[] = {
        {"English", "Renderer test stage", "Press me"},
        {"ChineseSimplified", "渲染测试舞台", "点我"},
        {"ChineseTraditional", "渲染測試舞台", "點我"},
    };
    for (const auto& c : cases) {
        auto demo = StartDemo(c.Language);
        ASSERT_TRUE(demo->Start()) << c.Language;
        demo->Frame(kFrame);
        const auto texts = Texts(*demo);
        EXPECT_TRUE(Shows(texts, c.Title)) << c.Language;
        EXPECT_TRUE(Shows(texts, c.Button)) << c.Language;
        for (const char* sample : {"Hello, burger kitchen!", "你好，汉堡厨房！", "你好，漢堡廚房！"})
            EXPECT_TRUE(Shows(texts, sample)) << c.Language << ": " << sample;
        EXPECT_EQ(demo->FontLanguage(), c.Language);
    }
}

TEST(DemoStage, TheButtonCountsClicksAndTheSliderFollowsThePointer) {
    auto demo = StartDemo("ChineseSimplified");
    ASSERT_TRUE(demo->Start());
    demo->Frame(kFrame);
    EXPECT_TRUE(Shows(Texts(*demo), "点击次数：0"));
    Tap(*demo, 0.5f, 0.7656f); // on the button's label: the click goes to the button under it
    Tap(*demo, 0.4f, 0.7656f);
    EXPECT_EQ(demo->Clicks(), 2);
    EXPECT_TRUE(Shows(Texts(*demo), "点击次数：2"));
    Tap(*demo, 0.5f, 0.60f); // on nothing
    EXPECT_EQ(demo->Clicks(), 2);

    // The slider spans 720 of 1080 reference pixels, centred: a quarter of it is at x = 0.3333.
    Tap(*demo, 1.0f / 3.0f, 1690.0f / 1920.0f);
    EXPECT_NEAR(demo->SliderValue(), 0.25f, 0.01f);
    EXPECT_TRUE(Shows(Texts(*demo), "滑块：25%"));
    // Once touched it stays where it was put.
    for (int frame = 0; frame < 30; ++frame) demo->Frame(kFrame);
    EXPECT_NEAR(demo->SliderValue(), 0.25f, 0.01f);
}

TEST(DemoStage, TheBeltScrollsWithTheFixedStep) {
    auto demo = StartDemo("English");
    ASSERT_TRUE(demo->Start());
    auto beltOffset = [&] {
        DrawList list;
        demo->Collect(list, kWidth, kHeight);
        for (const DrawItem& item : list.Items)
            if (item.Type == DrawItem::Kind::Quad && item.Quad.Texture == "Assets/Game/Scenes/DemoBelt.png") return item.Quad.SourceUV;
        ADD_FAILURE() << "no belt drawn";
        return ScreenRect{};
    };
    const ScreenRect before = beltOffset();
    EXPECT_FLOAT_EQ(before.w, 6.0f); // the texture repeats six times across
    for (int frame = 0; frame < 30; ++frame) demo->Frame(kFrame);
    // Half a second at half a texture per second: a quarter texture on.
    EXPECT_NEAR(beltOffset().x - before.x, 0.25f, 0.02f);
}

TEST(DemoStage, ADamagedStageStopsTheStartNamingTheFileAndThePlace) {
    Testing::TempDir dir;
    const auto scenes = dir.Path() / "Scenes";
    std::filesystem::create_directories(scenes);
    for (const char* file : {"Demo.prefab", "DemoBelt.mat", "DemoTexts.json"})
        std::filesystem::copy_file(Testing::ShippedAssets() / "Scenes" / file, scenes / file);

    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    // A label path that names no text.
    std::string texts = Testing::ReadFile(scenes / "DemoTexts.json");
    const std::string path = "\"Canvas/Clicks\"";
    texts.replace(texts.find(path), path.size(), "\"Canvas/NoSuchLabel\"");
    Testing::WriteFile(scenes / "DemoTexts.json", texts);
    EXPECT_FALSE(StartDemo("English", dir.Path())->Start());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Canvas/NoSuchLabel"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("DemoTexts.json"), std::string::npos) << errors.back();

    // A prefab with a value of the wrong kind.
    Testing::WriteFile(scenes / "Demo.prefab", R"({"name": "DemoStage", "children": [{"name": 5}]})");
    errors.clear();
    EXPECT_FALSE(StartDemo("English", dir.Path())->Start());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Demo.prefab"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("children[0]"), std::string::npos) << errors.back();

    std::filesystem::remove(scenes / "Demo.prefab");
    errors.clear();
    EXPECT_FALSE(StartDemo("English", dir.Path())->Start());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Demo.prefab"), std::string::npos) << errors.back();
}

} // namespace
} // namespace Vedevuz
