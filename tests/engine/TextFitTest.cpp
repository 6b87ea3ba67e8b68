// Fitting UI texts: where lines break (words, CJK characters, punctuation that must not start or
// end a line), and how far the size shrinks, with a measure in which every character is as wide
// and as high as the pixel size.
#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    return count;
}

TextExtent MonoMeasure(std::string_view line, int pixelSize) {
    return {static_cast<float>(CodePoints(line)) * static_cast<float>(pixelSize), static_cast<float>(pixelSize)};
}

struct WrapCase {
    const char* Name;
    const char* Text;
    float Width;
    std::vector<std::string> Lines;
};

TEST(TextFitTest, WrapBreaksAtSpacesAndAroundCjkCharacters) {
    const std::vector<WrapCase> cases = {
        {"one line fits", "Leave", 100.0f, {"Leave"}},
        {"words wrap at spaces", "Leave the kitchen", 100.0f, {"Leave the", "kitchen"}},
        {"spaces at a break are dropped", "Go   on now", 30.0f, {"Go", "on", "now"}},
        {"a word wider than the line keeps its own line", "Supercalifragilistic ok", 50.0f, {"Supercalifragilistic", "ok"}},
        {"hard breaks stay", "A\n\nB", 100.0f, {"A", "", "B"}},
        {"CJK breaks between any characters", "离开厨房吗", 30.0f, {"离开厨", "房吗"}},
        {"closing punctuation stays on the line before", "你好，世界", 20.0f, {"你", "好，", "世界"}},
        {"opening punctuation stays with what follows", "说「好」", 20.0f, {"说", "「好」"}},
        {"Latin words next to CJK break at the script change", "得分Score", 40.0f, {"得分", "Score"}},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(WrapText(c.Text, c.Width, 10, MonoMeasure), c.Lines) << c.Name;
}

TEST(TextFitTest, ShrinksStepByStepToTheLargestSizeThatFits) {
    std::vector<int> tried;
    const LineMeasure recording = [&tried](std::string_view line, int size) {
        if (tried.empty() || tried.back() != size) tried.push_back(size);
        return MonoMeasure(line, size);
    };
    // At 10 it takes three lines, 30 high; at 9 two lines, still 18 high; at 8 two lines, 16 high.
    const FittedText fitted = FitText("Leave the kitchen now", {100.0f, 17.0f}, 10, 4, recording);
    EXPECT_TRUE(fitted.Fits);
    EXPECT_EQ(fitted.PixelSize, 8);
    EXPECT_EQ(fitted.Lines, (std::vector<std::string>{"Leave the", "kitchen now"}));
    EXPECT_FLOAT_EQ(fitted.Extent.Width, 88.0f);
    EXPECT_FLOAT_EQ(fitted.Extent.Height, 16.0f);
    EXPECT_EQ(tried, (std::vector<int>{10, 9, 8}));
}

TEST(TextFitTest, KeepsTheSizeWhenTheTextFitsAndStopsAtTheMinimum) {
    const FittedText roomy = FitText("Resume", {200.0f, 40.0f}, 30, 12, MonoMeasure);
    EXPECT_TRUE(roomy.Fits);
    EXPECT_EQ(roomy.PixelSize, 30);
    EXPECT_EQ(roomy.Lines, (std::vector<std::string>{"Resume"}));

    // 20 characters never fit 50 pixels above a size of 2.
    const FittedText tight = FitText("Supercalifragilistic", {50.0f, 40.0f}, 60, 24, MonoMeasure);
    EXPECT_FALSE(tight.Fits);
    EXPECT_EQ(tight.PixelSize, 24);
    EXPECT_FLOAT_EQ(tight.Extent.Width, 480.0f);
}

TEST(TextFitTest, AResultFittedAgainGetsTheNewTextsLinesAndNothingOfTheOld) {
    // One result and one set of buffers, as the text cache reuses them, against fresh fits.
    const std::vector<std::string> texts = {"Leave the kitchen now", "Resume", "", "离开厨房吗 Leave now", "A\n\nB\nC",
                                            "Leave the kitchen now"};
    TextFitBuffers buffers;
    FittedText reused;
    for (const std::string& text : texts) {
        const FittedText fresh = FitText(text, {40.0f, 60.0f}, 10, 4, MonoMeasure);
        FitTextInto(text, {40.0f, 60.0f}, 10, 4, MonoMeasure, buffers, reused);
        EXPECT_EQ(reused.Lines, fresh.Lines) << text;
        EXPECT_EQ(reused.PixelSize, fresh.PixelSize) << text;
        EXPECT_EQ(reused.Fits, fresh.Fits) << text;
        EXPECT_FLOAT_EQ(reused.Extent.Width, fresh.Extent.Width) << text;
        EXPECT_FLOAT_EQ(reused.Extent.Height, fresh.Extent.Height) << text;
    }
    // The strings of lines a shorter text gave up waited among the spares for the longer ones.
    FitTextInto("One", {40.0f, 60.0f}, 10, 4, MonoMeasure, buffers, reused);
    const std::size_t spares = buffers.SpareLines.size();
    FitTextInto("One two six ten", {40.0f, 60.0f}, 10, 4, MonoMeasure, buffers, reused);
    EXPECT_EQ(reused.Lines, (std::vector<std::string>{"One", "two", "six", "ten"}));
    EXPECT_EQ(buffers.SpareLines.size(), spares - 3);
}

TEST(TextFitTest, MinimumSizeIsFortyPercentButNotBelowTenReferencePixels) {
    struct Case {
        int Size;
        float PixelsPerReference;
        int Minimum;
    };
    for (const Case& c : std::vector<Case>{{84, 1.0f, 34}, {20, 1.0f, 10}, {8, 1.0f, 8}, {84, 0.5f, 34}, {20, 0.5f, 8},
                                           {30, 2.0f, 20}, {1, 0.01f, 1}})
        EXPECT_EQ(MinFitPixelSize(c.Size, c.PixelsPerReference), c.Minimum) << c.Size << " at " << c.PixelsPerReference;
}

} // namespace
} // namespace Vedevuz
