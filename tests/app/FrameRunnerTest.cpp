// The headless frame loop with a program that paints its frame number: the screenshot shows the
// frame its time names (or the last one), the run ends after it unless a frame count is given,
// a quit the game asks for ends the run after its frame, and a failing program stops the run
// with its status.
#include "AppTestSupport.h"

#include "app/FrameRunner.h"
#include "backend/render/RgbaImage.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

class CountingProgram final : public FrameProgram {
public:
    bool Start() override {
        ++Starts;
        return StartSucceeds;
    }
    void Frame(float seconds) override {
        ++Frames;
        LastStep = seconds;
        m_Engine.Loop().Advance(seconds, {}, {});
        if (QuitAtFrame > 0 && Frames == QuitAtFrame) m_Engine.RequestQuit();
    }
    int FailureStatus() override { return FailAtFrame > 0 && Frames >= FailAtFrame ? 3 : 0; }
    // A full-screen quad whose red channel is the number of frames run.
    void Collect(DrawList& out, int width, int height) override {
        ++Collects;
        out.Reset(width, height);
        DrawItem item;
        item.Quad.Destination = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        item.Quad.Tint = {static_cast<float>(Frames) / 255.0f, 0.0f, 0.0f, 1.0f};
        out.Items.push_back(item);
    }
    void Shutdown() override { ++Shutdowns; }
    int FinalStatus(bool headless) override {
        FinalHeadless = headless;
        return FinalStatusValue;
    }
    Engine& GetEngine() override { return m_Engine; }
    RenderResolvers Resolvers() override { return {}; }
    std::string_view FontLanguage() const override { return "English"; }

    bool StartSucceeds = true;
    long long FailAtFrame = 0;
    long long QuitAtFrame = 0; // the frame in which the game asks to quit (0: never)
    int Starts = 0;
    long long Frames = 0;
    int Collects = 0;
    int Shutdowns = 0;
    float LastStep = 0.0f;
    int FinalStatusValue = 0;
    std::optional<bool> FinalHeadless;

private:
    Engine m_Engine{EngineOptions{}};
};

int ShownFrame(const std::filesystem::path& file) {
    std::string error;
    const auto image = ReadPng(file, error);
    EXPECT_TRUE(image) << error;
    return image ? image->At(0, 0).R : -1;
}

TEST(FrameRunner, AScreenshotTimeEndsTheRunAfterTheFrameThatReachesIt) {
    Testing::TempDir dir;
    CountingProgram program;
    RunSettings settings;
    settings.Fps = 60;
    settings.Screenshot = dir.Path() / "shot.png";
    settings.ScreenshotAt = 0.5;
    EXPECT_EQ(RunProgram(program, settings), 0);
    EXPECT_EQ(program.Frames, 30);
    EXPECT_FLOAT_EQ(program.LastStep, 1.0f / 60.0f);
    EXPECT_EQ(program.Collects, 1); // headless runs draw only the frame they keep
    EXPECT_EQ(program.Shutdowns, 1);
    EXPECT_EQ(ShownFrame(settings.Screenshot), 30);
}

TEST(FrameRunner, WithAFrameCountTheRunGoesOnAndWithoutATimeTheLastFrameIsShown) {
    Testing::TempDir dir;
    CountingProgram timed;
    RunSettings settings;
    settings.Fps = 20;
    settings.Frames = 12;
    settings.Screenshot = dir.Path() / "timed.png";
    settings.ScreenshotAt = 0.25;
    EXPECT_EQ(RunProgram(timed, settings), 0);
    EXPECT_EQ(timed.Frames, 12);
    EXPECT_EQ(ShownFrame(settings.Screenshot), 5);

    CountingProgram last;
    settings.ScreenshotAt.reset();
    settings.Screenshot = dir.Path() / "last.png";
    settings.Size = {64, 96};
    EXPECT_EQ(RunProgram(last, settings), 0);
    EXPECT_EQ(ShownFrame(settings.Screenshot), 12);
    std::string error;
    const auto image = ReadPng(settings.Screenshot, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width, 64);
    EXPECT_EQ(image->Height, 96);
    EXPECT_EQ(last.GetEngine().Device().ScreenWidth, 64); // the screen the game lays out for

    // A time after the last frame: the last frame, said on the log with rounded times.
    std::vector<std::string> warnings;
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Warning) warnings.push_back(message);
    });
    CountingProgram late;
    settings.ScreenshotAt = 100.0 / 3.0;
    settings.Screenshot = dir.Path() / "late.png";
    EXPECT_EQ(RunProgram(late, settings), 0);
    EXPECT_EQ(ShownFrame(settings.Screenshot), 12);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "The run ended before 33.33 s of game time: the screenshot shows its last frame, at 0.60 s");
}

TEST(FrameRunner, SecondsAreShownRoundedToTwoDecimals) {
    EXPECT_EQ(FormatSeconds(100.0), "100.00");
    EXPECT_EQ(FormatSeconds(2.0 / 3.0), "0.67");
    EXPECT_EQ(FormatSeconds(0.1 + 0.2), "0.30");
    EXPECT_EQ(FormatSeconds(0.0), "0.00");
}

TEST(FrameRunner, AScreenshotIntoAMissingFolderIsRefusedBeforeTheStartAndNoFolderIsMade) {
    Testing::TempDir dir;
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    CountingProgram program;
    RunSettings settings;
    settings.Frames = 3;
    settings.Screenshot = dir.Path() / "shots" / "deep" / "shot.png";
    EXPECT_EQ(RunProgram(program, settings), 1);
    EXPECT_EQ(program.Starts, 0);
    EXPECT_EQ(program.Shutdowns, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shots"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'" + (dir.Path() / "shots" / "deep").string() + "' does not exist"), std::string::npos)
        << errors[0];

    // A folder part that is a file, and a screenshot name that is a folder.
    Testing::WriteFile(dir.Path() / "file", "x");
    settings.Screenshot = dir.Path() / "file" / "shot.png";
    CountingProgram throughFile;
    EXPECT_EQ(RunProgram(throughFile, settings), 1);
    EXPECT_EQ(throughFile.Starts, 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("'" + (dir.Path() / "file").string() + "' is not a folder"), std::string::npos)
        << errors[1];
    settings.Screenshot = dir.Path();
    CountingProgram intoFolder;
    EXPECT_EQ(RunProgram(intoFolder, settings), 1);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[2].find("is a folder"), std::string::npos) << errors[2];

    // A folder that exists: written.
    CountingProgram fine;
    settings.Screenshot = dir.Path() / "shot.png";
    EXPECT_EQ(RunProgram(fine, settings), 0);
    EXPECT_EQ(ShownFrame(settings.Screenshot), 3);
}

TEST(FrameRunner, TheProgramsFinalStatusIsTheExitStatusOfARunThatDidNotFail) {
    RunSettings settings;
    settings.Frames = 2;
    CountingProgram unsaved;
    unsaved.FinalStatusValue = ExitStatus::ProgressUnsaved;
    EXPECT_EQ(RunProgram(unsaved, settings), ExitStatus::ProgressUnsaved);
    EXPECT_EQ(unsaved.Frames, 2);
    EXPECT_EQ(unsaved.FinalHeadless, std::optional<bool>(true));

    // A failed run keeps its own status.
    CountingProgram failing;
    failing.FailAtFrame = 1;
    failing.FinalStatusValue = 7;
    EXPECT_EQ(RunProgram(failing, settings), 3);
    EXPECT_FALSE(failing.FinalHeadless);
    CountingProgram refused;
    refused.StartSucceeds = false;
    refused.FinalStatusValue = 7;
    EXPECT_EQ(RunProgram(refused, settings), ExitStatus::Failed);
}

TEST(FrameRunner, AQuitAskedForByTheGameEndsTheRunAfterThatFrameLikeClosingTheWindow) {
    Testing::TempDir dir;
    CountingProgram quitting;
    quitting.QuitAtFrame = 5;
    quitting.FinalStatusValue = ExitStatus::ProgressUnsaved;
    RunSettings settings;
    settings.Frames = 100;
    settings.Screenshot = dir.Path() / "shot.png";
    // The run's ordinary end: shut down once, the last frame shown, the program's final status.
    EXPECT_EQ(RunProgram(quitting, settings), ExitStatus::ProgressUnsaved);
    EXPECT_EQ(quitting.Frames, 5);
    EXPECT_EQ(quitting.Shutdowns, 1);
    EXPECT_EQ(quitting.FinalHeadless, std::optional<bool>(true));
    EXPECT_EQ(ShownFrame(settings.Screenshot), 5);
}

TEST(FrameRunner, AFailingProgramStopsTheRunWithItsStatusAndIsShutDownOnce) {
    CountingProgram failing;
    failing.FailAtFrame = 4;
    RunSettings settings;
    settings.Frames = 100;
    EXPECT_EQ(RunProgram(failing, settings), 3);
    EXPECT_EQ(failing.Frames, 4);
    EXPECT_EQ(failing.Shutdowns, 1);

    CountingProgram refused;
    refused.StartSucceeds = false;
    EXPECT_EQ(RunProgram(refused, settings), 1);
    EXPECT_EQ(refused.Frames, 0);
    EXPECT_EQ(refused.Shutdowns, 1);
}

} // namespace
} // namespace Vedevuz
