// The pool of burger picture objects: what it hands out is new, named as asked, and each object
// goes out once.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kitchen/BurgerPicturePool.h"

#include <gtest/gtest.h>

#include <set>

namespace Vedevuz {
namespace {

void ExpectNewObject(const GameObject& object, const std::string& name) {
    EXPECT_EQ(object.Name(), name);
    EXPECT_EQ(object.Parent(), nullptr);
    EXPECT_EQ(object.ChildCount(), 0u);
    EXPECT_TRUE(object.ActiveSelf());
    ASSERT_EQ(object.ComponentCount(), 2u);
    const auto* rect = object.GetComponent<RectTransform>();
    const auto* image = object.GetComponent<Image>();
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(&object.ComponentAt(0), rect);
    EXPECT_EQ(image->SpriteName(), "");
    EXPECT_EQ(image->SpritePixelSize(), (Vector2{}));
    EXPECT_TRUE(image->RaycastTarget());
    // As a rect transform just made.
    const RectTransform fresh;
    EXPECT_EQ(rect->Pivot(), fresh.Pivot());
    EXPECT_EQ(rect->SizeDelta(), fresh.SizeDelta());
    EXPECT_EQ(rect->AnchorMin(), fresh.AnchorMin());
    EXPECT_EQ(rect->AnchorMax(), fresh.AnchorMax());
}

TEST(BurgerPicturePoolTest, HandsOutEachObjectOnceNewAndNamedThenMakesNewOnes) {
    BurgerPicturePool pool;
    pool.Fill(2);
    ASSERT_EQ(pool.Pictures(), 2u);
    ASSERT_EQ(pool.Parts(), 2u * BurgerPicturePool::kPartRoom);
    std::set<const GameObject*> seen;
    std::vector<std::unique_ptr<GameObject>> taken;
    // Past the pool's pictures the objects are made on the spot, alike.
    for (const char* name : {"UIBurger [Entity 7]", "UIBurger [Entity 12345678]", "UIBurger [Entity 9]"}) {
        SCOPED_TRACE(name);
        taken.push_back(pool.TakePicture(name));
        ExpectNewObject(*taken.back(), name);
        EXPECT_TRUE(seen.insert(taken.back().get()).second);
    }
    EXPECT_EQ(pool.Pictures(), 0u);
    // A long name that passes the room kept is whole.
    const std::string longName(BurgerPicturePool::kNameRoom * 2, 'x');
    for (const std::string& name : {std::string("HamburgTop"), longName}) {
        taken.push_back(pool.TakePart(name));
        ExpectNewObject(*taken.back(), name);
        EXPECT_TRUE(seen.insert(taken.back().get()).second);
    }
    EXPECT_EQ(pool.Parts(), 2u * BurgerPicturePool::kPartRoom - 2u);

    // Filling tops the pool up to the count asked.
    pool.Fill(1);
    EXPECT_EQ(pool.Pictures(), 1u);
    EXPECT_EQ(pool.Parts(), 2u * BurgerPicturePool::kPartRoom - 2u);
    pool.Fill(3);
    EXPECT_EQ(pool.Pictures(), 3u);
    EXPECT_EQ(pool.Parts(), 3u * BurgerPicturePool::kPartRoom);
}

} // namespace
} // namespace Vedevuz
