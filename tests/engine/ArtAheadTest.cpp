// Art loaded ahead of its first showing: the textures a tree may draw (inactive parts, disabled
// renderers and effects included), the engine's list of art asked for, and the draw list that
// carries it for one frame.
#include "engine/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TreeArt.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using Names = std::vector<std::string>;

// Checks how texture names are gathered before anything is drawn. CollectTreeArt appends the names
// found in a tree of objects to a list, the engine collects requested names until they are taken,
// and a DrawList holds names for a single frame. The lists keep names in the order they were first
// met, without repeats, and the calls that append leave earlier entries in place. This helper
// builds the material used to show which texture wins when a renderer has both.
std::shared_ptr<Material> WithTexture(std::string texture) {
    auto material = std::make_shared<Material>();
    material->SetMainTexture(std::move(texture));
    return material;
}

TEST(TreeArtTest, EveryRendererOfTheTreeCountsActiveOrNotAndTheMaterialsTextureComesFirst) {
    GameObject root("Root");
    root.AddComponent<SpriteRenderer>().SetSprite("Assets/Game/Textures/Wall.png");
    GameObject& hidden = root.AddChild("Mask");
    // Switching off this parent also covers the effect below it, so both must be collected
    // although neither would be drawn now.
    hidden.SetActive(false);
    hidden.AddComponent<SpriteRenderer>().SetSprite("Assets/Game/Textures/Mask.png");
    GameObject& effect = hidden.AddChild("P_Confetti");
    effect.AddComponent<ParticleEmitter>().SetTexture("Assets/Game/Textures/Confetti.png");
    auto& tinted = effect.AddComponent<ParticleEmitter>();
    tinted.SetTexture("Assets/Game/Textures/Unused.png");
    // With a material that has its own texture, the emitter's own one is not listed: Glow is
    // expected and Unused is not.
    tinted.SetMaterial(WithTexture("Assets/Game/Textures/Glow.png"));
    GameObject& panel = root.AddChild("Panel");
    auto& off = panel.AddComponent<Image>();
    off.SetSprite("Assets/Game/Textures/Panel.png");
    off.SetEnabled(false);
    panel.AddComponent<SpriteRenderer>().SetSprite("Assets/Game/Textures/Wall.png"); // listed once
    panel.AddComponent<SpriteRenderer>(); // no texture: nothing

    // The list starts with a name in it to show that collecting adds to the list and does not
    // replace it.
    Names art{"Assets/Game/Textures/Kept.png"};
    CollectTreeArt(root, art);
    // The order is depth first: the root's Wall, then Mask and its child's Confetti and Glow, and
    // only then Panel, the root's second child.
    EXPECT_EQ(art, (Names{"Assets/Game/Textures/Kept.png", "Assets/Game/Textures/Wall.png", "Assets/Game/Textures/Mask.png",
                          "Assets/Game/Textures/Confetti.png", "Assets/Game/Textures/Glow.png",
                          "Assets/Game/Textures/Panel.png"}));
}

// Asks for A, B and A again, and expects A, B: the repeat neither adds an entry nor moves the
// first one.
TEST(ArtRequestTest, TheEngineKeepsEachNameOnceUntilTakenAndTakingEmptiesIt) {
    Engine engine(EngineOptions{});
    engine.RequestArt("Assets/Game/Textures/A.png");
    engine.RequestArt("Assets/Game/Textures/B.png");
    engine.RequestArt("Assets/Game/Textures/A.png");
    engine.RequestArt("");
    EXPECT_EQ(engine.ArtRequests(), (Names{"Assets/Game/Textures/A.png", "Assets/Game/Textures/B.png"}));

    Names taken{"Assets/Game/Textures/Earlier.png"};
    engine.TakeArtRequests(taken);
    EXPECT_EQ(taken, (Names{"Assets/Game/Textures/Earlier.png", "Assets/Game/Textures/A.png", "Assets/Game/Textures/B.png"}));
    EXPECT_TRUE(engine.ArtRequests().empty());

    // What was taken is not given again; a later request is.
    Names next;
    engine.TakeArtRequests(next);
    EXPECT_TRUE(next.empty());
    // A was taken before, so this shows that duplicates are judged only against the names still
    // waiting.
    engine.RequestArt("Assets/Game/Textures/A.png");
    engine.TakeArtRequests(next);
    EXPECT_EQ(next, (Names{"Assets/Game/Textures/A.png"}));
}

TEST(ArtRequestTest, ADrawListCarriesItsArtForOneFrameOnly) {
    DrawList list;
    list.Prepare(4);
    list.ArtAhead = {"Assets/Game/Textures/A.png"};
    // An item is added beside the art so that the reset is seen to clear both lists.
    list.Add().Quad.Texture = "Assets/Game/Textures/B.png";
    list.Reset(540, 960);
    EXPECT_TRUE(list.ArtAhead.empty()) << "the next frame would load the art again";
    EXPECT_TRUE(list.Items.empty());
}

} // namespace
} // namespace Vedevuz
