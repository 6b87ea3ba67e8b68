// The conveyor art loader: the sprites of the used conveyor decoration, requested once per
// decoration and again after a failure, the belt getters and the desk conveyor of a scene.
#include "../shell/GameContextFixture.h"
#include "../shell/TableRows.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/data/DRConveyor.h"
#include "game/data/DRScene.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/progress/PersistentDataComponent.h"

#include <optional>

namespace Vedevuz::ShellTesting {
namespace {

// The first 24 bytes of a PNG: signature and the start of the IHDR chunk with the size.
std::string PngHeader(unsigned width, unsigned height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the literal holds zero bytes; a plain conversion would
    // stop at the first one.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG sizes are stored with the highest byte first: a width of 300 becomes the bytes 0, 0, 1,
    // 44.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xffu);
    return bytes + std::string(17, '\0');
}

// The order is that of the columns in the DRConveyor rows built in SetUp. Swapping two names here
// would give those getters each other's picture.
const char* const kPieces[] = {"HBg", "HBelt", "HLeft", "HRight", "Gear", "VBelt", "VTop", "VBottom"};

std::string ConveyorPath(const std::string& name) { return "Assets/Game/Textures/Conveyor/" + name + ".png"; }

// Sets up two decorations, 1 with the pieces of style A and 2 with those of style B, and one
// scene. SetUp writes no pictures: each test writes the files that should exist, and a failed load
// is staged by leaving one out.
class ConveyorHelperTest : public GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        std::string rows;
        for (const std::string style : {"A", "B"}) {
            // Each cell is written with a tab in front, so a row starts with an empty column: tab,
            // 1, tab, AHBg, tab, AHBelt and so on.
            std::vector<std::string> cells{style == "A" ? "1" : "2"};
            for (const char* piece : kPieces) cells.push_back(style + piece);
            std::string line;
            for (const std::string& cell : cells) line += "\t" + cell;
            rows += line + "\n";
        }
        CreateTable<DRConveyor>(rows);
        CreateTable<DRScene>(SceneRow(1));
    }

    // The skipped name is given without its style letter, as in kPieces; its file is not written,
    // so its load fails.
    void WritePieces(const std::string& style, const std::string& skipped = {}) {
        for (const char* piece : kPieces)
            if (piece != skipped) WriteAsset(ConveyorPath(style + piece), PngHeader(64, 32));
    }

    // Only saves the choice. Pictures are requested later, by LoadConveyor or ChangeConveyor.
    void UseConveyor(int id) { GameEntry::PersistentData().SetUsedDecoration(DecorationType::Conveyor, id); }

    static std::string TextureOf(const std::shared_ptr<Sprite>& sprite) { return sprite ? sprite->Texture() : "<none>"; }

    // Every getter with the piece name it must show.
    static std::vector<std::pair<std::shared_ptr<Sprite>, const char*>> Getters() {
        // Reads the sprites at the moment of the call, so call it after the frame that delivers
        // them.
        return {{ConveyorHelper::HBackground(), "HBg"}, {ConveyorHelper::HBelt(), "HBelt"},
                {ConveyorHelper::HLeft(), "HLeft"},     {ConveyorHelper::HRight(), "HRight"},
                {ConveyorHelper::Gear(), "Gear"},       {ConveyorHelper::VBelt(), "VBelt"},
                {ConveyorHelper::VTop(), "VTop"},       {ConveyorHelper::VBottom(), "VBottom"}};
    }

    const DRScene& Scene() { return *GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(1); }
};

TEST_F(ConveyorHelperTest, LoadsTheEightSpritesOfTheUsedDecorationOnce) {
    WritePieces("B");
    UseConveyor(2);
    ConveyorHelper::LoadConveyor();
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 8u);
    // The requests are still pending here; a second round would raise the count to 16.
    ConveyorHelper::LoadConveyor(); // already requested
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 8u);
    // The frame delivers the pending loads.
    RunFrame();
    for (const auto& [sprite, piece] : Getters()) EXPECT_EQ(TextureOf(sprite), ConveyorPath(std::string("B") + piece));
    EXPECT_EQ(ConveyorHelper::CachedConveyorId(), 2);
    // Everything has arrived and the cached id equals the used one, so nothing is requested.
    ConveyorHelper::LoadConveyor();
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 0u);
}

TEST_F(ConveyorHelperTest, AFailedSpriteMakesTheNextLoadRequestAgain) {
    WritePieces("A", "Gear");
    UseConveyor(1);
    ConveyorHelper::LoadConveyor();
    RunFrame();
    EXPECT_EQ(ConveyorHelper::Gear(), nullptr);
    EXPECT_EQ(TextureOf(ConveyorHelper::HBelt()), ConveyorPath("AHBelt"));
    // One failure sets the cached id back to -1 even though HBelt arrived and is kept. That is
    // what makes the next LoadConveyor ask again.
    EXPECT_EQ(ConveyorHelper::CachedConveyorId(), -1);

    WriteAsset(ConveyorPath("AGear"), PngHeader(8, 8));
    ConveyorHelper::LoadConveyor();
    // The whole set is requested again, not just the piece that failed.
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 8u);
    RunFrame();
    EXPECT_EQ(TextureOf(ConveyorHelper::Gear()), ConveyorPath("AGear"));
    EXPECT_EQ(ConveyorHelper::CachedConveyorId(), 1);
}

TEST_F(ConveyorHelperTest, ChangeConveyorRecordsTheChoiceAndLoadsOnlyANewDecoration) {
    WritePieces("A");
    WritePieces("B");
    UseConveyor(1);
    ConveyorHelper::LoadConveyor();
    RunFrame();

    ConveyorHelper::ChangeConveyor(2);
    EXPECT_EQ(GameEntry::PersistentData().GetUsedDecoration(DecorationType::Conveyor), 2);
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 8u);
    EXPECT_EQ(TextureOf(ConveyorHelper::VTop()), ConveyorPath("AVTop")); // old sprites until the new arrive
    RunFrame();
    for (const auto& [sprite, piece] : Getters()) EXPECT_EQ(TextureOf(sprite), ConveyorPath(std::string("B") + piece));

    // Moves the saved choice away from the cached decoration, which is still 2. The check after
    // ChangeConveyor can then tell that the choice was really written.
    UseConveyor(1);
    ConveyorHelper::ChangeConveyor(2); // the cached decoration: only the choice is recorded
    EXPECT_EQ(GameEntry::PersistentData().GetUsedDecoration(DecorationType::Conveyor), 2);
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 0u);
}

TEST_F(ConveyorHelperTest, ADecorationWithoutARowRequestsNothingButIsCached) {
    // Takes the id directly, without going through the saved choice; the table has rows 1 and 2
    // only.
    ConveyorHelper::LoadAssets(99);
    EXPECT_EQ(ConveyorHelper::CachedConveyorId(), 99);
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 0u);
}

TEST_F(ConveyorHelperTest, BeltGettersFollowTheDirection) {
    WritePieces("A");
    UseConveyor(1);
    ConveyorHelper::LoadConveyor();
    RunFrame();
    auto horizontal = std::make_shared<Material>();
    auto vertical = std::make_shared<Material>();
    ConveyorHelper::SetHBeltMaterial(horizontal);
    ConveyorHelper::SetVBeltMaterial(vertical);

    struct Case {
        int Direction;
        const char* Belt; // nullptr: none
        std::shared_ptr<Material> BeltMaterial;
    };
    // Directions 1 and 2 share the horizontal belt, 3 and 4 the vertical one. 0 and 5 lie just
    // outside and must give neither belt nor material.
    for (const Case& c : {Case{1, "AHBelt", horizontal}, Case{2, "AHBelt", horizontal}, Case{3, "AVBelt", vertical},
                          Case{4, "AVBelt", vertical}, Case{0, nullptr, nullptr}, Case{5, nullptr, nullptr}}) {
        SCOPED_TRACE(c.Direction);
        const auto direction = static_cast<ConveyorDirection>(c.Direction);
        EXPECT_EQ(TextureOf(ConveyorHelper::GetBelt(direction)), c.Belt ? ConveyorPath(c.Belt) : "<none>");
        const auto material = ConveyorHelper::GetBeltMateril(direction);
        EXPECT_EQ(material, c.BeltMaterial);
        if (material) {
            // The materials were made without a texture, so this path was put there by the getter,
            // from the loaded belt sprite.
            EXPECT_EQ(material->MainTexture(), ConveyorPath(c.Belt));
        }
    }
}

TEST_F(ConveyorHelperTest, ABeltMaterialKeepsItsTextureWhileTheBeltIsNotLoaded) {
    // LoadConveyor is not called in this test, so there is no belt sprite and the getter has to
    // hand back the material untouched.
    auto horizontal = std::make_shared<Material>();
    horizontal->SetMainTexture("Assets/Game/Textures/Conveyor/Old.png");
    ConveyorHelper::SetHBeltMaterial(horizontal);
    EXPECT_EQ(ConveyorHelper::GetBeltMateril(ConveyorDirection::LeftToRight), horizontal);
    EXPECT_EQ(horizontal->MainTexture(), "Assets/Game/Textures/Conveyor/Old.png");
}

TEST_F(ConveyorHelperTest, TheDeskCallbackReportsWhetherSpriteAndTextureBothArrived) {
    struct Case {
        bool Sprite;
        bool Texture;
        bool Expected;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.Sprite) + "/" + std::to_string(c.Texture));
        std::error_code ignored;
        // Files from the previous case must go, or the second case would still find the sprite and
        // the texture of the first. The error_code overload reports a failure without throwing.
        std::filesystem::remove_all(m_AssetRoot / "Textures", ignored);
        if (c.Sprite) WriteAsset(ConveyorPath("desk"), PngHeader(300, 40));
        if (c.Texture) WriteAsset(ConveyorPath("deskMaterial"), PngHeader(16, 16));
        // A new material for each case, so a texture set in an earlier one cannot be mistaken for
        // this one's.
        auto material = std::make_shared<Material>();
        ConveyorHelper::SetDeskBeltMaterial(material);

        std::vector<bool> reports;
        ConveyorHelper::LoadDeskConveyor(Scene(), [&](bool success) { reports.push_back(success); });
        RunFrame();
        // The comparison below wants exactly one report, so this further frame would expose a
        // second one.
        RunFrame();
        EXPECT_EQ(reports, std::vector<bool>{c.Expected});
        EXPECT_EQ(material->MainTexture(), c.Texture ? ConveyorPath("deskMaterial") : "");
        if (c.Sprite) {
            EXPECT_EQ(TextureOf(ConveyorHelper::DeskBelt()), ConveyorPath("desk"));
        }
    }
}

TEST_F(ConveyorHelperTest, ADeskLoadWithoutCallbackKeepsThePendingOne) {
    WriteAsset(ConveyorPath("desk"), PngHeader(300, 40));
    WriteAsset(ConveyorPath("deskMaterial"), PngHeader(16, 16));
    ConveyorHelper::SetDeskBeltMaterial(std::make_shared<Material>());
    std::vector<bool> reports;
    ConveyorHelper::LoadDeskConveyor(Scene(), [&](bool success) { reports.push_back(success); });
    // This call passes no callback and must not drop the one above. Two loads thus end in a single
    // report.
    ConveyorHelper::LoadDeskConveyor(Scene());
    RunFrame();
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(ConveyorHelperTest, WithoutTheDeskMaterialNothingLoadsAndNoCallbackRuns) {
    WriteAsset(ConveyorPath("desk"), PngHeader(300, 40));
    bool called = false;
    // SetDeskBeltMaterial has not been called, and the load needs it: the desk picture exists, yet
    // nothing is requested. A caller that waits for the report has to set the material first.
    ConveyorHelper::LoadDeskConveyor(Scene(), [&](bool) { called = true; });
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 0u);
    RunFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(ConveyorHelper::DeskBelt(), nullptr);
}

TEST_F(ConveyorHelperTest, ResetForgetsSpritesAndTheCachedDecoration) {
    WritePieces("A");
    UseConveyor(1);
    ConveyorHelper::LoadConveyor();
    RunFrame();
    ConveyorHelper::Reset();
    EXPECT_EQ(ConveyorHelper::HBelt(), nullptr);
    EXPECT_EQ(ConveyorHelper::CachedConveyorId(), -1);
    ConveyorHelper::LoadConveyor();
    // The used decoration has not changed, but with the cached id at -1 it counts as new and all
    // eight pieces are requested again.
    EXPECT_EQ(GameEntry::Resource().PendingCount(), 8u);
}

} // namespace
} // namespace Vedevuz::ShellTesting
