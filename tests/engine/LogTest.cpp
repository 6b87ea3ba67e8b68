// The engine log: sink order and removal, sinks' lowest levels, sinks changing the registry
// mid-message, stderr format.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Exercises the process-wide log through sinks that write down what they hear. AddSink returns an
// id that RemoveSink takes, and each message goes to the registered sinks in the order they were
// added. The sinks here hold references to local variables, so each must be removed before its
// test returns, or a later message would reach dead objects. The threshold for standard error is a
// separate setting and is also shared by the tests.
TEST(LogTest, SinksReceiveMessagesInRegistrationOrderUntilRemoved) {
    std::vector<std::string> seen;
    const int first = Log::AddSink([&](LogLevel level, const std::string& m) { seen.push_back(std::string("1:") + LogLevelName(level) + ":" + m); });
    const int second = Log::AddSink([&](LogLevel, const std::string& m) { seen.push_back("2:" + m); });
    EXPECT_NE(first, second);

    Log::Warning("hot grill");
    Log::RemoveSink(first);
    Log::Error("no buns");
    Log::RemoveSink(second);
    Log::Error("unheard");

    EXPECT_EQ(seen, (std::vector<std::string>{"1:warning:hot grill", "2:hot grill", "2:no buns"}));
}

// A sink hears the levels from its lowest on; one without a lowest level hears every level.
TEST(LogTest, ASinkHearsTheLevelsFromItsLowestOn) {
    std::vector<std::string> all;
    std::vector<std::string> serious;
    const int every = Log::AddSink([&](LogLevel level, const std::string& m) { all.push_back(std::string(LogLevelName(level)) + ":" + m); });
    const int fromWarning =
        Log::AddSink([&](LogLevel level, const std::string& m) { serious.push_back(std::string(LogLevelName(level)) + ":" + m); },
                     LogLevel::Warning);
    // The longer text is there so that the message does not fit a string's inline buffer.
    Log::Debug("a debug line long enough to be copied to the heap");
    Log::Info("an info line");
    Log::Warning("a warning");
    Log::Error("an error");
    Log::RemoveSink(every);
    Log::Debug("heard by nobody");
    Log::Error("heard by the second");
    Log::RemoveSink(fromWarning);
    EXPECT_EQ(all, (std::vector<std::string>{"debug:a debug line long enough to be copied to the heap", "info:an info line",
                                             "warning:a warning", "error:an error"}));
    // Removing the first sink leaves the second one's lowest level in force: the last debug line
    // is dropped and the last error is heard.
    EXPECT_EQ(serious, (std::vector<std::string>{"warning:a warning", "error:an error", "error:heard by the second"}));
}

TEST(LogTest, SinksMayChangeTheRegistryWhileAMessageIsWritten) {
    std::vector<std::string> seen;
    // Both ids are declared before the sinks because the first sink's callback uses them by
    // reference. The id in later is filled in only after that sink is registered, yet before any
    // message is written.
    int later = 0;
    int added = 0;
    const int remover = Log::AddSink([&](LogLevel, const std::string& m) {
        seen.push_back("remover:" + m);
        Log::RemoveSink(later);
        // The test for 0 lets only the first message add a sink; otherwise "two" would add another
        // whose id nobody keeps.
        if (added == 0) added = Log::AddSink([&](LogLevel, const std::string& m2) { seen.push_back("added:" + m2); });
    });
    later = Log::AddSink([&](LogLevel, const std::string& m) { seen.push_back("later:" + m); });

    Log::Info("one");
    Log::Info("two");
    Log::RemoveSink(remover);
    Log::RemoveSink(added);

    // The removed sink is not called for the message being written; the added one from the next on.
    EXPECT_EQ(seen, (std::vector<std::string>{"remover:one", "remover:two", "added:two"}));
}

TEST(LogTest, ScopedSinkUnregistersAtScopeEnd) {
    int calls = 0;
    {
        // The sink is registered for as long as this object lives, so the message after the block
        // is not counted.
        ScopedLogSink sink([&](LogLevel, const std::string&) { ++calls; });
        Log::Debug("inside");
    }
    Log::Debug("outside");
    EXPECT_EQ(calls, 1);
}

TEST(LogTest, LevelNames) {
    EXPECT_STREQ(LogLevelName(LogLevel::Debug), "debug");
    EXPECT_STREQ(LogLevelName(LogLevel::Info), "info");
    EXPECT_STREQ(LogLevelName(LogLevel::Warning), "warning");
    EXPECT_STREQ(LogLevelName(LogLevel::Error), "error");
    EXPECT_STREQ(LogLevelName(LogLevel::Fatal), "fatal");
}

TEST(LogTest, StandardErrorShowsMessagesFromItsThreshold) {
    // Capturing must begin before the first message, since only what is written to standard error
    // from here on is compared.
    testing::internal::CaptureStderr();
    Log::Debug("quiet by default");
    Log::Warning("shown");
    Log::SetStandardErrorLevel(LogLevel::Error);
    Log::Warning("now hidden");
    Log::Error("still shown");
    // The threshold outlives this test, so leaving it at Error would hide warnings from the tests
    // that run after it.
    Log::SetStandardErrorLevel(LogLevel::Info);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] shown\n[error] still shown\n");
}

} // namespace
} // namespace Vedevuz
