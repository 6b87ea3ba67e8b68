// The per-frame save: its retry wait after failures, the notice the player sees while progress is
// not saved (in every language), and the notice in a running game's frame.
#include "AppTestSupport.h"

#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "app/ProgressAutosave.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// File operations whose file creations fail while the switch is on, counting every save tried.
struct SaveSwitch {
    bool Failing = true;
    int Tries = 0;
};

class SwitchedFiles : public PreferenceFiles {
public:
    explicit SwitchedFiles(SaveSwitch& saves) : m_Saves(saves) {}
    int Create(const std::filesystem::path& path, int& fd) override {
        // The last-good copy is written after a save that succeeded; only the save itself counts.
        if (path.string().find(PreferenceStore::kLastGoodSuffix) == std::string::npos) ++m_Saves.Tries;
        if (m_Saves.Failing) return EIO;
        return PreferenceFiles::Create(path, fd);
    }

private:
    SaveSwitch& m_Saves;
};

constexpr double kFrame = 1.0 / 60.0;

// A failing save is tried at once, then after 1, 2, 4, 8, 16 and then every 30 seconds of game
// time, said once; a save that succeeds again ends the wait and the next change saves at once.
TEST(ProgressAutosave, AFailedSaveIsRetriedAfterADoublingWaitAndSaidOnce) {
    Testing::TempDir dir;
    SaveSwitch saves;
    PreferenceStore store(dir.Path() / PreferenceStore::kFileName, std::make_unique<SwitchedFiles>(saves));
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, const std::string& m) {
        if (level >= LogLevel::Error) errors.push_back(m);
    });
    ProgressAutosave autosave(store);

    struct Step {
        double UntilSeconds; // frames run up to this game time, changing the store every frame
        int Tries;           // saves tried by then, in all
        double Wait;         // the wait after the last failure
    };
    // Tries at 0, 1, 3, 7, 15, 31, 61 s.
    const Step steps[] = {{0.5, 1, 1.0}, {2.0, 2, 2.0}, {6.0, 3, 4.0}, {14.0, 4, 8.0}, {30.0, 5, 16.0}, {60.0, 6, 30.0}, {62.0, 7, 30.0}};
    double now = 0.0;
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.UntilSeconds);
        while (now < step.UntilSeconds) {
            store.SetInt("frame", frame++);
            autosave.EndFrame(kFrame);
            now += kFrame;
        }
        EXPECT_EQ(saves.Tries, step.Tries);
        EXPECT_DOUBLE_EQ(autosave.RetryWait(), step.Wait);
    }
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(autosave.NoticeKey(), std::optional<std::string>(ProgressAutosave::kFailedKey));

    // The disk works again: the next try (at 91 s) saves, and from then on every change is saved
    // in its own frame.
    saves.Failing = false;
    while (now < 92.0) {
        autosave.EndFrame(kFrame);
        now += kFrame;
    }
    EXPECT_EQ(saves.Tries, 8);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(autosave.RetryWait(), 0.0);
    EXPECT_EQ(autosave.NoticeKey(), std::nullopt);
    store.SetInt("frame", -1);
    EXPECT_TRUE(autosave.EndFrame(kFrame));
    EXPECT_EQ(saves.Tries, 9);
    EXPECT_FALSE(autosave.EndFrame(kFrame)) << "nothing changed, nothing written";
}

// The notice names why progress is not kept: a save that failed (while it has not been written),
// a save file this run leaves alone, another copy of the game holding the save folder.
TEST(ProgressAutosave, TheNoticeSaysWhyProgressIsNotKept) {
    Testing::TempDir dir;
    const auto file = dir.Path() / PreferenceStore::kFileName;

    PreferenceStore saved(file);
    ProgressAutosave plain(saved);
    saved.SetInt("coins", 1);
    plain.EndFrame(kFrame);
    EXPECT_EQ(plain.NoticeKey(), std::nullopt);

    SaveSwitch saves;
    PreferenceStore failing(dir.Path() / "other.json", std::make_unique<SwitchedFiles>(saves));
    ProgressAutosave failed(failing);
    EXPECT_EQ(failed.NoticeKey(), std::nullopt) << "nothing tried yet";
    failing.SetInt("coins", 1);
    failed.EndFrame(kFrame);
    EXPECT_EQ(failed.NoticeKey(), std::optional<std::string>(ProgressAutosave::kFailedKey));

    {
        PreferenceStore holder(file);
        ASSERT_TRUE(holder.Load());
        PreferenceStore second(file);
        EXPECT_FALSE(second.Load());
        EXPECT_EQ(ProgressAutosave(second).NoticeKey(), std::optional<std::string>(ProgressAutosave::kInUseKey));
    }

    const auto folderFile = dir.Path() / "folder.json";
    std::filesystem::create_directories(folderFile / "inside");
    PreferenceStore unreadable(folderFile);
    EXPECT_FALSE(unreadable.Load());
    EXPECT_EQ(ProgressAutosave(unreadable).NoticeKey(), std::optional<std::string>(ProgressAutosave::kUnreadableKey));
}

TEST(ProgressAutosave, TheNoticeKeysExistInEveryLanguage) {
    for (const char* language : {"English", "ChineseSimplified", "ChineseTraditional"}) {
        const std::string dictionary =
            Testing::ReadFile(Testing::ShippedAssets() / "Localization" / language / "Dictionaries" / "Default.xml");
        for (const char* key : {ProgressAutosave::kFailedKey, ProgressAutosave::kUnreadableKey, ProgressAutosave::kInUseKey})
            EXPECT_NE(dictionary.find(std::string("Key=\"") + key + "\""), std::string::npos) << language << " " << key;
    }
}

// The texts of a game's frame.
std::vector<std::string> FrameTexts(GameApplication& app) {
    DrawList frame;
    app.Collect(frame, 540, 960);
    std::vector<std::string> texts;
    for (const DrawItem& item : frame.Items)
        if (item.Type == DrawItem::Kind::Text) texts.push_back(item.Text.Text);
    return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A game whose save folder cannot be written shows the notice in its language on top of its frame.
TEST(ProgressAutosave, AGameThatCannotSaveShowsTheNoticeInItsLanguage) {
    struct Case {
        const char* Language;
        const char* Text;
    };
    const Case cases[] = {{"English", "Progress could not be saved; trying again"},
                          {"ChineseSimplified", "进度未能保存，正在重试"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        Testing::TempDir dir;
        Testing::WriteFile(dir.Path() / "file", "a file where the save folder should be");
        CommandLine line;
        line.Headless = true;
        line.SaveDir = dir.Path() / "file" / "save";
        line.SkipTutorial = true;
        line.Language = c.Language;
        GameApplication app(line);
        ASSERT_TRUE(app.Start());
        for (int i = 0; i < 30; ++i) app.Frame(static_cast<float>(kFrame));
        EXPECT_TRUE(Shows(FrameTexts(app), c.Text));
        app.Shutdown();
    }
    // A game that saves shows no such notice.
    Testing::TempDir dir;
    CommandLine line;
    line.Headless = true;
    line.SaveDir = dir.Path() / "save";
    line.SkipTutorial = true;
    GameApplication app(line);
    ASSERT_TRUE(app.Start());
    for (int i = 0; i < 30; ++i) app.Frame(static_cast<float>(kFrame));
    EXPECT_FALSE(Shows(FrameTexts(app), "Progress could not be saved; trying again"));
    app.Shutdown();
}

} // namespace
} // namespace Vedevuz
