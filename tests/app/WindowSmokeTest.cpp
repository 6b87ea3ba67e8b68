// The real window under a virtual display (Xvfb): the demo stage opens, its screenshot is a
// portrait picture with the stage's colours where they belong, and the same run headless gives
// byte-identical screenshots. Skipped only where Xvfb is not installed.
#include "AppTestSupport.h"

#include "backend/render/RgbaImage.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the built program in a real X window on a private Xvfb display, runs it again headless, and
// compares screenshots, traces and saves. Each test makes a temporary folder, starts the program
// through a shell command, and reads back the files it left there. The Xvfb server has to outlive
// the window runs that use its display, so it lives in a scope around them. Tests that need it are
// skipped when Xvfb is not on the search path, while the last two tests run without a display.
extern char** environ;

namespace Vedevuz {
namespace {

using Testing::TempDir;

// Walks the colon-separated folders of PATH and returns the first one holding an executable of
// that name, or an empty string. With "/usr/bin:/bin" the first folder is characters 0 to 7, the
// next search starts at 9, and the end is capped at 13, the length of the list.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        // Empty entries, as in "a::b", are passed over; otherwise the candidate would be the name
        // directly under the root folder.
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        // After the last folder this lands one past the length, which ends the loop.
        start = end + 1;
    }
    return {};
}

// An Xvfb server on a display number it picks itself (-displayfd), stopped with the object.
class VirtualDisplay {
public:
    // Starts the server and blocks until it reports its display number through a pipe, so a
    // finished constructor means either a display that accepts clients or an empty Display().
    explicit VirtualDisplay(const std::string& program) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        // The child inherits the write end under the same descriptor number, so that number can be
        // passed as an argument. The read end is marked close-on-exec because only this process
        // reads from the pipe.
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{program, "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        // posix_spawn wants a null-terminated array of writable char pointers. They point into
        // args, so args must not change or go away before the spawn.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // its chatter
        const int spawned = posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // posix_spawn returns an error number rather than setting a negative result. The pid goes
        // back to -1 so that the destructor has nothing to stop.
        if (spawned != 0) {
            m_Pid = -1;
            ::close(fds[0]);
            return;
        }
        // Xvfb writes the display number once it accepts clients.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        // The 30 seconds apply to each wait for a byte, not to the whole number. This process has
        // closed its own write end, so if the server exits early the read returns 0 and the loop
        // ends instead of waiting out the limit.
        while (::poll(&wait, 1, 30000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        // A server that writes 7 and a newline gives ":7", the form the DISPLAY variable takes.
        if (!number.empty()) m_Display = ":" + number;
    }
    ~VirtualDisplay() {
        // Without this test a pid of -1 would reach kill, which takes it to mean every process the
        // user may signal.
        if (m_Pid <= 0) return;
        ::kill(m_Pid, SIGTERM);
        // Waiting after the signal reaps the child, so no zombie stays behind and the server is
        // gone before the test goes on.
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
    }
    // A copy would signal and wait for the same process a second time, when its pid might already
    // belong to another one.
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Display() const { return m_Display; } // empty: it did not start

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};

struct RunResult {
    int ExitStatus = -1;
    std::string Output;
};

// Runs the program with the environment prefix (env assignments or "env -u ..."), stopping it
// should it hang.
RunResult RunVedevuz(const std::string& environment, const std::string& arguments, const TempDir& dir) {
    // Runs that share a folder share this file, and the shell's redirection empties it each time,
    // so the text is read into the result before the next run starts.
    const auto output = dir.Path() / "output.txt";
    // The environment prefix goes before timeout, which hands its environment on to the program. A
    // run cut off after 120 seconds gives timeout's own status, 124, and so fails the checks for 0
    // or 1.
    const std::string command = environment + " timeout 120 \"" + VEDEVUZ_BINARY + "\" " + arguments + " > \"" +
                                output.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    // The result of system is a wait status, not an exit code. A shell that did not exit normally
    // is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Testing::ReadFile(output)};
}

// The X11 client libraries that SDL loads at run time leak a little and are unloaded before the
// leak check, so the check cannot name them in a suppression: window runs of a sanitizer build
// keep the address checks but skip the leak check (headless runs keep both).
#if defined(__SANITIZE_ADDRESS__)
const std::string kWindowEnvironment = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ";
#else
const std::string kWindowEnvironment;
#endif

// One point of the picture and the colour expected there. Positions are shares of the size so that
// the same table serves pictures of different sizes.
struct Expected {
    const char* What;
    double X, Y; // share of the picture's width and height
    int R, G, B;
};

// Places of the demo stage that do not move, with their colours.
const Expected kLandmarks[] = {
    {"header bar", 0.02, 0.02, 255, 140, 26},
    {"backdrop", 0.03, 0.55, 26, 31, 51},
    {"red sprite at the top left of the grid", 0.25, 0.2083, 255, 51, 51},
    {"button", 0.34, 0.7656, 51, 179, 89},
};

// Checks a picture in three ways: its shape, its variety of colours, and the landmarks. The
// failures are not fatal, so one bad picture reports everything that is wrong with it, each
// message opening with which.
void ExpectStageLooksRight(const RgbaImage& image, const std::string& which) {
    EXPECT_GT(image.Height, image.Width) << which << ": not portrait";
    std::set<std::uint32_t> colours;
    // Looking at every third pixel in both directions reads about a ninth of the picture, which is
    // enough to tell a drawn stage from a blank one.
    for (int y = 0; y < image.Height; y += 3)
        for (int x = 0; x < image.Width; x += 3) {
            const auto p = image.At(x, y);
            // Packs the three channels into one number so that the set can count distinct colours:
            // 255, 140, 26 becomes 0xFF8C1A. Alpha is left out.
            colours.insert((static_cast<std::uint32_t>(p.R) << 16) | (static_cast<std::uint32_t>(p.G) << 8) | p.B);
        }
    EXPECT_GT(colours.size(), 40u) << which << ": too few colours, the picture looks blank";
    for (const Expected& landmark : kLandmarks) {
        // The cast rounds down. In a 270x480 picture the button's point is 0.34 * 270 = 91.8 and
        // 0.7656 * 480 = 367.488, so pixel 91,367 is read.
        const int x = static_cast<int>(landmark.X * image.Width);
        const int y = static_cast<int>(landmark.Y * image.Height);
        const auto p = image.At(x, y);
        // Each channel may be off by up to 12, which leaves room for small differences between the
        // renderers.
        EXPECT_NEAR(p.R, landmark.R, 12) << which << ": " << landmark.What << " at " << x << "," << y;
        EXPECT_NEAR(p.G, landmark.G, 12) << which << ": " << landmark.What << " at " << x << "," << y;
        EXPECT_NEAR(p.B, landmark.B, 12) << which << ": " << landmark.What << " at " << x << "," << y;
    }
}

// A file that cannot be read is recorded as a failure with the reader's message, and a default
// image is returned, because a fatal assertion cannot be used in a function that returns a value.
RgbaImage Load(const std::filesystem::path& file) {
    std::string error;
    auto image = ReadPng(file, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : RgbaImage{};
}

TEST(WindowSmoke, DemoInTheWindowShowsTheStageAndHeadlessRunsRepeatByteForByte) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
    TempDir dir;
    const auto windowShot = dir.Path() / "window.png";
    {
        // The server is needed only for the one window run, so this block stops it before the
        // pictures are compared.
        VirtualDisplay display(xvfb);
        ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
        const RunResult window = RunVedevuz("env -u WAYLAND_DISPLAY " + kWindowEnvironment + "DISPLAY=" + display.Display(),
                                      "--demo --screenshot \"" + windowShot.string() + "\" --screenshot-at 1", dir);
        ASSERT_EQ(window.ExitStatus, 0) << window.Output;
        // The program falls back to headless when it finds no display. Without this check such a
        // run would pass while testing no window at all.
        EXPECT_EQ(window.Output.find("running headless"), std::string::npos) << window.Output;
    }
    const RgbaImage windowImage = Load(windowShot);
    ExpectStageLooksRight(windowImage, "window");

    const auto first = dir.Path() / "headless1.png";
    const auto second = dir.Path() / "headless2.png";
    // Two identical runs to different files: the comparison of the files' bytes below holds only
    // if the drawing and the PNG writing both repeat exactly.
    for (const auto& file : {first, second}) {
        const RunResult headless = RunVedevuz("", "--demo --headless --screenshot \"" + file.string() + "\" --screenshot-at 1", dir);
        ASSERT_EQ(headless.ExitStatus, 0) << headless.Output;
    }
    EXPECT_EQ(Testing::ReadFile(first), Testing::ReadFile(second));
    const RgbaImage headlessImage = Load(first);
    ExpectStageLooksRight(headlessImage, "headless");

    // The window and the software renderer draw the same frame: filtering may differ a little.
    ASSERT_EQ(headlessImage.Width, windowImage.Width);
    // The sizes must match before the loop, which uses the same coordinates in both pictures.
    ASSERT_EQ(headlessImage.Height, windowImage.Height);
    int differing = 0;
    for (int y = 0; y < windowImage.Height; ++y)
        for (int x = 0; x < windowImage.Width; ++x) {
            const auto a = windowImage.At(x, y);
            const auto b = headlessImage.At(x, y);
            // A pixel counts as different once any one channel is more than 40 apart, so slight
            // differences along filtered edges are not counted.
            if (std::abs(a.R - b.R) > 40 || std::abs(a.G - b.G) > 40 || std::abs(a.B - b.B) > 40) ++differing;
        }
    // At most about one pixel in fifty may differ: for 540x960 that is 518400 / 50, so the count
    // must stay below 10368.
    EXPECT_LT(differing, windowImage.Width * windowImage.Height / 50) << "the window and headless frames differ widely";
}

// The trace without its log lines: the window reports its audio device, headless runs do not.
std::string GameEventsOf(const std::string& trace) {
    std::istringstream lines(trace);
    std::string kept;
    // Log lines are recognised by their exact text, without spaces around the colon, so this
    // depends on how the trace is written. getline strips the newline, and it is put back to keep
    // events apart.
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"event\":\"log\"") == std::string::npos) kept += line + "\n";
    return kept;
}

TEST(WindowSmoke, AScriptedLevelInTheWindowTracesTheSameAsHeadless) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
    TempDir dir;
    const auto script = dir.Path() / "moves.txt";
    // Play once the menu's upgrades board is in, then a hold over the kitchen.
    Testing::WriteFile(script, "2 press 540 1460\n2.1 release\n7.3 press 540 1000\n9 release\n");
    // Both runs get the same seed, frame count and script, and differ only in the name. Separate
    // save folders keep the first run's progress from changing the second, and separate traces
    // keep both for the comparison.
    auto arguments = [&](const std::string& name) {
        return "--skip-tutorial --seed 5 --frames 570 --script \"" + script.string() + "\" --save-dir \"" +
               (dir.Path() / name).string() + "\" --trace \"" + (dir.Path() / (name + ".jsonl")).string() + "\"";
    };
    {
        VirtualDisplay display(xvfb);
        ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
        const RunResult window = RunVedevuz("env -u WAYLAND_DISPLAY " + kWindowEnvironment + "DISPLAY=" + display.Display(),
                                            arguments("window"), dir);
        ASSERT_EQ(window.ExitStatus, 0) << window.Output;
        EXPECT_EQ(window.Output.find("running headless"), std::string::npos) << window.Output;
    }
    const RunResult headless = RunVedevuz("", "--headless " + arguments("headless"), dir);
    ASSERT_EQ(headless.ExitStatus, 0) << headless.Output;
    const std::string windowTrace = GameEventsOf(Testing::ReadFile(dir.Path() / "window.jsonl"));
    // Two traces that lack the game's events could still be equal, so one must first be shown to
    // contain a form being opened.
    ASSERT_NE(windowTrace.find("\"form_open\""), std::string::npos) << windowTrace;
    // The texts are compared whole, so the events must agree in order and in every value they
    // carry.
    EXPECT_EQ(windowTrace, GameEventsOf(Testing::ReadFile(dir.Path() / "headless.jsonl")));
}

TEST(WindowSmoke, ARecordedWindowSessionReplaysHeadlessAndInTheWindowToTheSameTraceAndSave) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
    TempDir dir;
    const auto script = dir.Path() / "session.txt";
    const auto recording = dir.Path() / "session.rec";
    // On the menu the controller's Accept shows the focus and presses Play; in the kitchen a
    // finger dragged a little, the trigger, and the back key over the level (the pause dialog),
    // whose focused button the arrows and Enter press.
    Testing::WriteFile(script, "2.0 button accept down\n2.1 button accept up\n2.4 button accept down\n2.5 button accept up\n"
                               "7.4 press 540 1000\n7.8 move 560 1010\n8.4 release\n8.6 button hold down\n9.2 button hold up\n"
                               "9.4 back\n9.9 button down down\n10.0 button down up\n10.2 button accept down\n10.3 button accept up\n");
    // This display stays up for the whole test, because the recording is replayed in a window at
    // the end.
    VirtualDisplay display(xvfb);
    ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
    const std::string windowEnvironment = "env -u WAYLAND_DISPLAY " + kWindowEnvironment + "DISPLAY=" + display.Display();
    const RunResult window = RunVedevuz(windowEnvironment,
                                        "--skip-tutorial --seed 11 --frames 660 --script \"" + script.string() + "\" --save-dir \"" +
                                            (dir.Path() / "window").string() + "\" --trace \"" + (dir.Path() / "window.jsonl").string() +
                                            "\" --record \"" + recording.string() + "\"",
                                        dir);
    ASSERT_EQ(window.ExitStatus, 0) << window.Output;
    EXPECT_EQ(window.Output.find("running headless"), std::string::npos) << window.Output;
    const std::string recorded = Testing::ReadFile(recording);
    // The recording has to carry the window size and the number of frames, since neither replay
    // below is given them on its command line.
    EXPECT_NE(recorded.find("#@ size 540x960"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("#@ frames 660"), std::string::npos) << recorded;
    // No seed, frame count or tutorial option is passed here, so whatever the replay needs to
    // match the session must come from the recording. The save folder is a fresh one.
    const RunResult replay = RunVedevuz("", "--headless --replay \"" + recording.string() + "\" --save-dir \"" +
                                                (dir.Path() / "replay").string() + "\" --trace \"" +
                                                (dir.Path() / "replay.jsonl").string() + "\"",
                                        dir);
    ASSERT_EQ(replay.ExitStatus, 0) << replay.Output;
    const std::string windowTrace = GameEventsOf(Testing::ReadFile(dir.Path() / "window.jsonl"));
    ASSERT_NE(windowTrace.find("\"level_start\""), std::string::npos) << "the controller did not start the level:\n" << windowTrace;
    // These two checks show that the scripted input really started a level and opened the pause
    // dialog, so that the equal traces below cover both.
    ASSERT_NE(windowTrace.find("\"form_open\",\"id\":4"), std::string::npos) << "the back key did not pause:\n" << windowTrace;
    EXPECT_EQ(windowTrace, GameEventsOf(Testing::ReadFile(dir.Path() / "replay.jsonl")));
    // The saves are compared as parsed JSON, so spacing and the order of keys in an object do not
    // matter.
    EXPECT_EQ(nlohmann::json::parse(Testing::ReadFile(dir.Path() / "window" / "preferences.json")),
              nlohmann::json::parse(Testing::ReadFile(dir.Path() / "replay" / "preferences.json")));

    // In a window too.
    const RunResult again = RunVedevuz(windowEnvironment, "--replay \"" + recording.string() + "\" --save-dir \"" +
                                                              (dir.Path() / "again").string() + "\" --trace \"" +
                                                              (dir.Path() / "again.jsonl").string() + "\"",
                                       dir);
    ASSERT_EQ(again.ExitStatus, 0) << again.Output;
    EXPECT_EQ(again.Output.find("running headless"), std::string::npos) << again.Output;
    EXPECT_EQ(windowTrace, GameEventsOf(Testing::ReadFile(dir.Path() / "again.jsonl")));
}

TEST(WindowSmoke, WithoutADisplayTheProgramSaysSoAndRunsHeadless) {
    TempDir dir;
    const auto shot = dir.Path() / "last.png";
    // Both variables are removed so that neither an X nor a Wayland session of the machine running
    // the tests is found.
    const RunResult run = RunVedevuz("env -u DISPLAY -u WAYLAND_DISPLAY", "--demo --frames 3 --window-size 270x480 --screenshot \"" +
                                                                        shot.string() + "\"",
                               dir);
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_NE(run.Output.find("no display found"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("running headless"), std::string::npos) << run.Output;
    const RgbaImage image = Load(shot);
    // The requested window size must also decide the picture's size when there is no window.
    EXPECT_EQ(image.Width, 270);
    EXPECT_EQ(image.Height, 480);
    ExpectStageLooksRight(image, "headless at the last frame");
}

TEST(WindowSmoke, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    // A plain file stands where the screenshot's folder should be, so the write fails even for a
    // user whom folder permissions would not stop.
    const auto blocked = dir.Path() / "file";
    Testing::WriteFile(blocked, "not a folder");
    const RunResult run = RunVedevuz("", "--demo --headless --frames 2 --screenshot \"" + (blocked / "shot.png").string() + "\"", dir);
    // The demo itself runs through, so the status of 1 has to come from the failed screenshot, and
    // the output must name the file.
    EXPECT_EQ(run.ExitStatus, 1) << run.Output;
    EXPECT_NE(run.Output.find("shot.png"), std::string::npos) << run.Output;
}

} // namespace
} // namespace Vedevuz
