// The decoration art loader: buns, flag and package of the player's choices, switched by the
// shops; a missing row or a failed load keeps what was cached.
#include "../shell/GameContextFixture.h"
#include "../shell/TableRows.h"

#include "engine/render/Sprite.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/progress/PersistentDataComponent.h"

namespace Vedevuz::ShellTesting {
namespace {

// The first 24 bytes of a PNG: signature and the start of the IHDR chunk with the size.
std::string PngHeader(unsigned width, unsigned height) {
    // The hex escape ends at P, which is no hex digit, so 0x89 stays a byte of its own.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length 4 keeps the leading zero bytes; built from the bare literal, the string
    // would end at the first of them.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Each number goes out as four bytes, highest first: 90 becomes 00 00 00 5A.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xffu);
    // Zero filler after the size brings the result to 41 bytes; there is no pixel data.
    return bytes + std::string(17, '\0');
}

std::string BurgerPath(const std::string& name) { return "Assets/Game/Textures/Item/Burger/" + name + ".png"; }
std::string FlagPath(const std::string& name) { return "Assets/Game/Textures/Item/Flag/" + name + ".png"; }
std::string PackagePath(const std::string& name) { return "Assets/Game/Textures/Item/Package/" + name + ".png"; }

// One images cell carries both buns as "top,bottom", so "TopB," is a style whose bottom name is
// empty.
std::string StyleRow(int id, const std::string& images) {
    return Row({std::to_string(id), "0", "Style", "Func", "Desc", images, "1", "0", "0", "0", "0", ""});
}
// The type is stored as the enum's number, because the table cells are text.
std::string DecorationRow(int id, DecorationType type, const std::string& image) {
    return Row({std::to_string(id), std::to_string(static_cast<int>(type)), "Deco", "Func", "Desc", image, "1", "0", "0", "",
                "0"});
}

// Each test starts from three bun styles, two flags and two packages with their image files on
// disk, and a player who has chosen style 10, flag 31 and package 21. Loading is asynchronous:
// LoadDecorations() queues requests and RunFrame() completes them, so a test can look at the
// pending count in between.
class DecorationHelperTest : public GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        CreateTable<DRMaterail>(StyleRow(10, "TopA,BottomA") + StyleRow(11, "TopB,") + StyleRow(12, "TopC,BottomC"));
        CreateTable<DRDecoration>(DecorationRow(20, DecorationType::Package, "Box") +
                                  DecorationRow(21, DecorationType::Package, "Bag") +
                                  DecorationRow(30, DecorationType::Flag, "Red") +
                                  DecorationRow(31, DecorationType::Flag, "Blue"));
        for (const char* name : {"TopA", "BottomA", "TopB", "TopC", "BottomC"}) WriteAsset(BurgerPath(name), PngHeader(90, 30));
        for (const char* name : {"Red", "Blue"}) WriteAsset(FlagPath(name), PngHeader(20, 40));
        for (const char* name : {"Box", "Bag"}) WriteAsset(PackagePath(name), PngHeader(120, 60));
        Choose(10, 31, 21);
    }

    // Writes straight to the player data and bypasses the helper, so the cached sprites don't
    // change until LoadDecorations() is called.
    void Choose(int style, int flag, int package) {
        PersistentDataComponent& player = GameEntry::PersistentData();
        player.SetUsedHamburgTop(style);
        player.SetUsedDecoration(DecorationType::Flag, flag);
        player.SetUsedDecoration(DecorationType::Package, package);
    }

    // A missing sprite becomes readable text, so a failed comparison prints it and no null pointer
    // is followed.
    static std::string TextureOf(const std::shared_ptr<Sprite>& sprite) { return sprite ? sprite->Texture() : "<none>"; }
};

TEST_F(DecorationHelperTest, LoadsTheSpritesOfThePlayersChoices) {
    DecorationHelper::LoadDecorations();
    RunFrame();
    EXPECT_EQ(TextureOf(DecorationHelper::CachedHamburgTop()), BurgerPath("TopA"));
    EXPECT_EQ(TextureOf(DecorationHelper::CachedHamburgBottom()), BurgerPath("BottomA"));
    EXPECT_EQ(TextureOf(DecorationHelper::CachedFlag()), FlagPath("Blue"));
    EXPECT_EQ(TextureOf(DecorationHelper::CachedPackage()), PackagePath("Bag"));
}

TEST_F(DecorationHelperTest, AChoiceWithoutItsRowLoadsNothing) {
    struct Case {
        int Style, Flag, Package;
    };
    // Each case breaks one id and leaves the other two valid, so a single missing row must stop
    // the whole load.
    for (const Case& c : {Case{99, 31, 21}, Case{10, 99, 21}, Case{10, 31, 99}}) {
        SCOPED_TRACE(std::to_string(c.Style) + "/" + std::to_string(c.Flag) + "/" + std::to_string(c.Package));
        Choose(c.Style, c.Flag, c.Package);
        DecorationHelper::LoadDecorations();
        // Checked before a frame runs, while a queued request would still be counted.
        EXPECT_EQ(GameEntry::Resource().PendingCount(), 0u);
    }
}

TEST_F(DecorationHelperTest, AStyleWithoutBottomBunKeepsThePreviousOne) {
    DecorationHelper::LoadDecorations();
    RunFrame();
    const auto chosen = std::make_shared<Sprite>(BurgerPath("TopB"), Vector2{90.0f, 30.0f});
    // The shop hands over a top sprite it already has, so just the bottom bun could need loading,
    // and style 11 names none.
    DecorationHelper::ChangeHamburgTop(11, chosen);
    EXPECT_EQ(GameEntry::PersistentData().GetUsedHamburgTop(), 11);
    EXPECT_EQ(DecorationHelper::CachedHamburgTop(), chosen);
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 0u);
    RunFrame();
    // BottomA comes from the first load; the empty name neither clears it nor replaces it.
    EXPECT_EQ(TextureOf(DecorationHelper::CachedHamburgBottom()), BurgerPath("BottomA"));

    // Style 12 does name a bottom bun, so this change queues a load that the next frame completes.
    DecorationHelper::ChangeHamburgTop(12, std::make_shared<Sprite>(BurgerPath("TopC"), Vector2{90.0f, 30.0f}));
    RunFrame();
    EXPECT_EQ(TextureOf(DecorationHelper::CachedHamburgBottom()), BurgerPath("BottomC"));
}

TEST_F(DecorationHelperTest, ShopChangesRecordTheChoiceAndCacheTheSprite) {
    // Function pointers let flag and package share one test body.
    struct Case {
        void (*Change)(int, std::shared_ptr<Sprite>);
        std::shared_ptr<Sprite> (*Cached)();
        DecorationType Type;
        int Id;
    };
    // Ids 30 and 20 differ from the starting choices 31 and 21, so a change that was not recorded
    // would show.
    for (const Case& c : {Case{&DecorationHelper::ChangeFlag, &DecorationHelper::CachedFlag, DecorationType::Flag, 30},
                          Case{&DecorationHelper::ChangePackage, &DecorationHelper::CachedPackage, DecorationType::Package, 20}}) {
        SCOPED_TRACE(c.Id);
        // No asset is written for this path; the check is that the very same pointer comes back
        // from the cache.
        const auto sprite = std::make_shared<Sprite>("Assets/Game/Textures/Item/x.png", Vector2{1.0f, 1.0f});
        c.Change(c.Id, sprite);
        EXPECT_EQ(GameEntry::PersistentData().GetUsedDecoration(c.Type), c.Id);
        EXPECT_EQ(c.Cached(), sprite);
    }
}

TEST_F(DecorationHelperTest, ANoneSpriteOrAFailedLoadKeepsTheCachedSprite) {
    const auto flag = std::make_shared<Sprite>(FlagPath("Old"), Vector2{1.0f, 1.0f});
    DecorationHelper::SetCachedFlag(flag);
    DecorationHelper::SetCachedFlag(nullptr);
    EXPECT_EQ(DecorationHelper::CachedFlag(), flag);

    // The table row stays while its image goes, so the request is made and then fails, unlike the
    // case of a missing row.
    std::filesystem::remove(GameEntry::Resource().ResolvePath(FlagPath("Blue")));
    DecorationHelper::LoadDecorations();
    RunFrame();
    EXPECT_EQ(DecorationHelper::CachedFlag(), flag);
    // The requests finish independently: the package arrives although the flag failed.
    EXPECT_EQ(TextureOf(DecorationHelper::CachedPackage()), PackagePath("Bag"));

    // Setting null leaves the cache as it was, so emptying it takes Reset().
    DecorationHelper::Reset();
    EXPECT_EQ(DecorationHelper::CachedFlag(), nullptr);
}

} // namespace
} // namespace Vedevuz::ShellTesting
