// The page's URL parameters become command-line words, and the command-line parser judges them.
#include "app/CommandLine.h"
#include "web/QueryOptions.h"

#include <gtest/gtest.h>

namespace Vedevuz::Web {
namespace {

using Words = std::vector<std::string>;

// The whole word list is compared, so order counts as well as content: a switch gives one word, a
// valued option two, and an empty query or a lone "?" gives an empty list, not a refusal.
TEST(QueryOptionsTest, ParametersBecomeTheirOptions) {
    struct Case {
        std::string Query;
        Words Expected;
    };
    // In these cases fake-ads=1 drops its value because the switch alone says it, %53 decodes to
    // S, and the doubled && leaves an empty piece that is skipped.
    const std::vector<Case> cases = {
        {"", {}},
        {"?", {}},
        {"?autoplay=perfect&levels=1&seed=5", {"--autoplay", "perfect", "--levels", "1", "--seed", "5"}},
        {"skip-tutorial&fake-ads=1", {"--skip-tutorial", "--fake-ads"}},
        {"?trace=console", {"--trace", "/dev/stdout"}},
        {"?screenshot=1&screenshot-at=2.5", {"--screenshot", kScreenshotFile, "--screenshot-at", "2.5"}},
        {"?language=Chinese%53implified", {"--language", "ChineseSimplified"}},
        {"?window-size=540x960&&fps=30", {"--window-size", "540x960", "--fps", "30"}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto words = QueryArguments(c.Query, error);
        // This has to be an ASSERT: the comparison below dereferences words, which holds nothing
        // when the query was refused.
        ASSERT_TRUE(words) << c.Query << ": " << error;
        EXPECT_EQ(*words, c.Expected) << c.Query;
    }
}

TEST(QueryOptionsTest, RefusesWhatThePageMayNotSetNamingTheParameter) {
    struct Case {
        std::string Query;
        std::string Named; // the error names it
    };
    // Both seed cases end at the same empty-value check. The escape %4 fails for want of a second
    // digit, %zz because z is no hex digit. The name --headless is refused because names are
    // looked up without dashes.
    const std::vector<Case> cases = {
        {"?save-dir=/tmp", "'save-dir' is not an option"},
        {"?assets=/etc", "'assets' is not an option"},
        {"?script=/etc/passwd", "'script' is not an option"},
        {"?host=scripted", "'host' is not an option"},
        {"?trace=/tmp/trace.jsonl", "'trace' may only be 'console'"},
        {"?screenshot=/tmp/a.png", "'screenshot' may only be '1'"},
        {"?seed", "'seed' needs a value"},
        {"?seed=", "'seed' needs a value"},
        {"?seed=1&seed=2", "'seed' is given twice"},
        {"?skip-tutorial=0", "'skip-tutorial' is a switch"},
        {"?seed=%4", "broken %-escape"},
        {"?seed=%zz", "broken %-escape"},
        {"?--headless", "'--headless' is not an option"},
        {"?demo", "'demo' is not an option"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(QueryArguments(c.Query, error)) << c.Query;
        // Only a part of the message is matched, so its remaining wording can change without
        // breaking the test.
        EXPECT_NE(error.find(c.Named), std::string::npos) << c.Query << " gave: " << error;
    }
}

// Runs both stages in a row: QueryArguments must accept each query here, even one with a bad
// value, and ParseCommandLine then decides.
TEST(QueryOptionsTest, TheCommandLineParserJudgesTheValues) {
    struct Case {
        std::string Query;
        bool Accepted;
    };
    const std::vector<Case> cases = {
        {"?autoplay=perfect&levels=1&seed=5&skip-tutorial", true},
        {"?levels=0", false},           // out of its range
        {"?fps=fast", false},           // not a number
        {"?autoplay=clumsy", false},    // not a style
        {"?seed=--headless", false},    // a value that reads as the next option
        {"?screenshot-at=2", false},    // without a screenshot
        {"?screenshot=1&screenshot-at=2", true},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto words = QueryArguments(c.Query, error);
        // Stops here if the first stage refuses, so that its refusal cannot pass for the parser's.
        ASSERT_TRUE(words) << c.Query << ": " << error;
        const auto line = ParseCommandLine(*words, error);
        EXPECT_EQ(line.has_value(), c.Accepted) << c.Query << ": " << error;
    }
    // Acceptance alone does not show that the values arrive, so one query is followed into the
    // parsed fields: levels=3 must end as the number 3.
    std::string error;
    const auto line = ParseCommandLine(*QueryArguments("?autoplay=perfect&levels=3&seed=5", error), error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Autoplay, "perfect");
    EXPECT_EQ(line->Levels, 3);
    EXPECT_EQ(line->Seed, 5u);
}

} // namespace
} // namespace Vedevuz::Web
