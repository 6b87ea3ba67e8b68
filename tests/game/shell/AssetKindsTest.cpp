// The game's asset kinds: pictures load as sprites with their size, ".mat" files as materials,
// and the start-up keeps the three belt materials.
#include "GameContextFixture.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/ui/GameUITestSupport.h"

namespace Vedevuz::ShellTesting {
namespace {

// The first 24 bytes of a PNG: signature and the start of the IHDR chunk with the size.
std::string PngHeader(unsigned width, unsigned height) {
    // Neither hex escape can swallow the text after it, since 'P' and the backslash are not hex
    // digits. The signature holds no zero byte, so it can be set from a plain literal.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length 4 is needed because a string built from the bare literal would end at
    // its first zero byte and drop the chunk length.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Both sizes go out as four bytes, highest first: 180 becomes 00 00 00 b4 and 48 becomes 00 00
    // 00 30.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xffu);
    return bytes + std::string(17, '\0');
}

class AssetKindsTest : public GameContextFixture {
protected:
    // Returns the loaded asset, or null when the load fails. The callbacks capture locals by
    // reference, so a load has to finish within the single frame run here.
    std::shared_ptr<Asset> Load(const std::string& assetName, std::string* failure = nullptr) {
        std::shared_ptr<Asset> loaded;
        LoadAssetCallbacks callbacks;
        callbacks.Success = [&](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) { loaded = asset; };
        callbacks.Failure = [&](const std::string&, LoadResourceStatus, const std::string& error, void*) {
            if (failure != nullptr) *failure = error;
        };
        GameEntry::Resource().LoadAsset(assetName, 0, std::move(callbacks));
        RunFrame();
        return loaded;
    }
};

TEST_F(AssetKindsTest, PicturesLoadAsSpritesWithTheirSize) {
    WriteAsset("Assets/Game/Textures/Item/Burger/Beef.png", PngHeader(180, 48));
    // The cast gives null both for a failed load and for an asset of another kind, so the
    // assertion below covers the two cases.
    const auto sprite = std::dynamic_pointer_cast<Sprite>(Load("Assets/Game/Textures/Item/Burger/Beef.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Texture(), "Assets/Game/Textures/Item/Burger/Beef.png");
    EXPECT_FLOAT_EQ(sprite->PixelSize().x, 180.0f);
    // 48 pixels become 0.48 world units, which is 100 pixels to the unit.
    EXPECT_FLOAT_EQ(sprite->WorldSize().y, 0.48f);

    WriteAsset("Assets/Game/Textures/Item/Burger/Fake.png", "not a picture at all, only text");
    std::string failure;
    EXPECT_EQ(Load("Assets/Game/Textures/Item/Burger/Fake.png", &failure), nullptr);
    EXPECT_NE(failure.find("Fake.png"), std::string::npos) << failure;
    EXPECT_NE(failure.find("not a PNG"), std::string::npos) << failure;
}

TEST_F(AssetKindsTest, TheBeltMaterialsLoadAsMaterials) {
    for (const char* name : {"HorizontalBelt", "VerticalBelt", "DeskConveyor"})
        WriteAsset(std::string("Assets/Game/Materials/Conveyor/") + name + ".mat",
                   UITesting::ShippedAsset(std::string("Materials/Conveyor/") + name + ".mat"));
    std::vector<std::string> loaded;
    ConveyorHelper::LoadMaterials([&](const std::string& name) { loaded.push_back(name); });
    RunFrame();
    // The vector comparison checks the order of the callbacks as well as their number.
    EXPECT_EQ(loaded, (std::vector<std::string>{"HorizontalBelt", "VerticalBelt", "DeskConveyor"}));
    const auto belt = std::dynamic_pointer_cast<Material>(ConveyorHelper::HBeltMaterial());
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->MainTexture(), "Assets/Game/Textures/Conveyor/HorizontalBelt.png");
    // ResetStatics of the fixture does not reach ConveyorHelper, so the test clears its cached
    // materials itself.
    ConveyorHelper::Reset();
}

TEST_F(AssetKindsTest, ADamagedMaterialFailsNamingTheKey) {
    // This is valid JSON with text in place of an offset, so the failure has to come from reading
    // the key and not from the syntax.
    WriteAsset("Assets/Game/Materials/Conveyor/HorizontalBelt.mat", R"({"name":"HorizontalBelt","textureOffset":"left"})");
    std::string failure;
    EXPECT_EQ(Load("Assets/Game/Materials/Conveyor/HorizontalBelt.mat", &failure), nullptr);
    EXPECT_NE(failure.find("textureOffset"), std::string::npos) << failure;
}

} // namespace
} // namespace Vedevuz::ShellTesting
