// Tests of how a sprite renderer takes a sprite.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace Vedevuz {
namespace {

// A renderer shown again with another sprite (a reused instance) holds exactly the new sprite's
// name and size, written into the string it already had.
TEST(SpriteRendererTest, ASpriteSetAgainReplacesTheNameAndSizeInTheRenderersOwnString) {
    SpriteRenderer renderer;
    const Sprite longer("Assets/Game/Textures/BurgerParts/burger_style_top_long.png", {120.0f, 40.0f});
    renderer.SetSprite(longer);
    EXPECT_EQ(renderer.SpriteName(), longer.Texture());
    EXPECT_EQ(renderer.SpritePixelSize(), (Vector2{120.0f, 40.0f}));

    const Sprite shorter("Assets/Game/Textures/top.png", {64.0f, 32.0f});
    renderer.SetSprite(shorter);
    EXPECT_EQ(renderer.SpriteName(), "Assets/Game/Textures/top.png");
    EXPECT_EQ(renderer.SpritePixelSize(), (Vector2{64.0f, 32.0f}));
    EXPECT_GE(renderer.SpriteName().capacity(), longer.Texture().size()) << "the renderer's string was replaced";

    renderer.SetSprite(Sprite("", {}));
    EXPECT_TRUE(renderer.SpriteName().empty());
    EXPECT_EQ(renderer.SpritePixelSize(), Vector2{});
}

} // namespace
} // namespace Vedevuz
