// The renderer's open fonts: a fallback file opens only when a character the files before it
// lack is drawn; no more than kMaxOpenFonts files stay open however many sizes a tweened text
// passes through; a font closed that way opens again when its size comes back and draws the
// same pixels.
#include "backend/render/FontSet.h"
#include "backend/render/SdlSubsystems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Vedevuz {
namespace {

const std::filesystem::path kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::filesystem::path kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FontSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& font : {kLatinFont, kCjkFont})
            if (!std::filesystem::exists(font)) GTEST_SKIP() << font << " is missing: run tools/setup.sh";
    }

    SdlSubsystems m_Sdl{SdlSubsystems::Fonts};
    FontSet m_Fonts{[](const std::string& name) {
        FontFiles files;
        if (name == "Main") files.Files = {kLatinFont, kCjkFont};
        return files;
    }};
};

// The pixels of text drawn in font, row by row without padding.
std::vector<std::uint8_t> Drawn(TTF_Font* font, const char* text) {
    SurfaceHandle surface(TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}));
    std::vector<std::uint8_t> pixels;
    if (!surface) return pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        pixels.insert(pixels.end(), row, row + surface->w * 4);
    }
    return pixels;
}

TEST_F(FontSetTest, AFallbackOpensOnlyForACharacterTheFontLacks) {
    FontChain* chain = m_Fonts.Chain("Main", 24);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(m_Fonts.OpenCount(), 1u);
    EXPECT_EQ(m_Fonts.FontFor(*chain, U'A'), chain->Primary());
    EXPECT_EQ(m_Fonts.OpenCount(), 1u) << "a Latin letter opened the fallback";
    TTF_Font* cjk = m_Fonts.FontFor(*chain, U'\u6C49');
    EXPECT_EQ(m_Fonts.OpenCount(), 2u);
    ASSERT_NE(cjk, chain->Primary());
    EXPECT_NE(TTF_GlyphIsProvided32(cjk, 0x6C49), 0);
    // A character no file has is drawn in the font itself.
    EXPECT_EQ(m_Fonts.FontFor(*chain, U'\U0001FB00'), chain->Primary());
    EXPECT_EQ(m_Fonts.Chain("Nothing", 24), nullptr);
}

TEST_F(FontSetTest, ManySizesKeepFewFilesOpenAndAClosedSizeReopensDrawingTheSame) {
    FontChain* first = m_Fonts.Chain("Main", 20);
    ASSERT_NE(first, nullptr);
    const std::vector<std::uint8_t> before = Drawn(first->Primary(), "Burger 42");
    ASSERT_FALSE(before.empty());
    const long long openedAtFirst = m_Fonts.OpenedCount();

    // A text tweened through many sizes, some with a Chinese character.
    for (int size = 21; size < 21 + static_cast<int>(FontSet::kMaxOpenFonts) * 2; ++size) {
        FontChain* chain = m_Fonts.Chain("Main", size);
        ASSERT_NE(chain, nullptr);
        EXPECT_LE(m_Fonts.OpenCount(), FontSet::kMaxOpenFonts) << "at size " << size;
        // Its fallback opens while it is drawn, and is counted against the limit at the next chain.
        if (size % 3 == 0) m_Fonts.FontFor(*chain, U'\u6C49');
    }
    EXPECT_GT(m_Fonts.OpenedCount(), openedAtFirst + static_cast<long long>(FontSet::kMaxOpenFonts));

    // Size 20 was closed long ago: asking for it opens it again, and it draws the same.
    const long long openedBefore = m_Fonts.OpenedCount();
    FontChain* again = m_Fonts.Chain("Main", 20);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m_Fonts.OpenedCount(), openedBefore + 1);
    EXPECT_EQ(Drawn(again->Primary(), "Burger 42"), before);
    // A size used again and again stays open among the others.
    for (int size = 60; size < 60 + static_cast<int>(FontSet::kMaxOpenFonts) * 2; ++size) {
        ASSERT_NE(m_Fonts.Chain("Main", size), nullptr);
        const long long opened = m_Fonts.OpenedCount();
        ASSERT_NE(m_Fonts.Chain("Main", 20), nullptr);
        EXPECT_EQ(m_Fonts.OpenedCount(), opened) << "size 20 was closed while in use, at size " << size;
    }
}

} // namespace
} // namespace Vedevuz
