// The recycling cache of the text renderer: which entry a full cache gives away, that entries of
// the frame being drawn are never given away, which entries a budget drops, and that new keys reuse
// the nodes (and the values' buffers) of replaced and dropped entries.
#include "backend/render/RecyclingCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

TEST(RecyclingCacheTest, AFullCacheGivesTheLeastRecentlyUsedEntryToTheNewKey) {
    RecyclingCache<int> cache(3);
    cache.Insert("a", 0) = 1;
    cache.Insert("b", 1) = 2;
    cache.Insert("c", 2) = 3;
    ASSERT_NE(cache.Find("a", 3), nullptr); // a is now the most recently used
    int* const b = cache.Find("b", 3);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(cache.Find("c", 3), nullptr);
    ASSERT_NE(cache.Find("a", 3), nullptr);

    int& d = cache.Insert("d", 4);
    EXPECT_EQ(&d, b) << "the new key takes the node of the least recently used entry";
    EXPECT_EQ(d, 2) << "with its value, for the caller to overwrite";
    d = 4;
    EXPECT_EQ(cache.Find("b", 4), nullptr);
    ASSERT_NE(cache.Find("a", 4), nullptr);
    EXPECT_EQ(*cache.Find("a", 4), 1);
    EXPECT_EQ(*cache.Find("c", 4), 3);
    EXPECT_EQ(*cache.Find("d", 4), 4);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Capacity(), 3u);
}

TEST(RecyclingCacheTest, EntriesOfTheFrameBeingDrawnAreKeptAndTheCacheGrowsInstead) {
    RecyclingCache<std::string> cache(2);
    cache.Insert("a", 5) = "first";
    cache.Insert("b", 5) = "second";
    cache.Insert("c", 5) = "third";
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Capacity(), 3u);
    for (const auto& [key, value] : {std::pair{"a", "first"}, {"b", "second"}, {"c", "third"}}) {
        const std::string* found = cache.Find(key, 5);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
    }
    // In a later frame the grown cache replaces again instead of growing.
    cache.Insert("d", 6) = "fourth";
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Capacity(), 3u);
    EXPECT_EQ(cache.Find("a", 6), nullptr);
}

TEST(RecyclingCacheTest, DroppedEntriesAreReleasedAndTheirNodesGoToLaterKeys) {
    RecyclingCache<std::vector<int>> cache(4, [](std::vector<int>& value) { value.reserve(16); });
    std::vector<int>& old = cache.Insert("old", 0);
    EXPECT_GE(old.capacity(), 16u) << "every node's value is prepared when the cache is made";
    old.assign({1, 2, 3});
    cache.Insert("recent", 10).assign({4});

    std::vector<std::string> released;
    cache.DropUnused(10, 5, [&](std::vector<int>& value) {
        released.push_back(std::to_string(value.size()));
        value.clear(); // keeps its buffer
    });
    EXPECT_EQ(released, std::vector<std::string>{"3"});
    EXPECT_EQ(cache.Find("old", 10), nullptr);
    ASSERT_NE(cache.Find("recent", 10), nullptr);
    EXPECT_EQ(cache.Size(), 1u);

    // The dropped node, last given back, is the first one a new key gets.
    std::vector<int>& next = cache.Insert("a much longer key than any before, far past the room kept in new keys", 11);
    EXPECT_EQ(&next, &old);
    EXPECT_TRUE(next.empty());
    EXPECT_GE(next.capacity(), 16u);
    EXPECT_NE(cache.Find("a much longer key than any before, far past the room kept in new keys", 11), nullptr);

    cache.Clear([](std::vector<int>& value) { value.clear(); });
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Find("recent", 11), nullptr);
}

TEST(RecyclingCacheTest, OverABudgetTheLeastRecentlyUsedAreDroppedButNeverThoseOfTheFrame) {
    RecyclingCache<int> cache(6);
    // Values stand for the bytes each entry holds; the frame ending is 3.
    cache.Insert("older", 0) = 30;
    cache.Insert("old", 1) = 40;
    int* const recent = &cache.Insert("recent", 2);
    *recent = 20;
    cache.Insert("drawn large", 3) = 100;
    cache.Insert("drawn", 3) = 10;
    int bytes = 200;
    std::vector<int> released;
    auto release = [&](int& value) {
        released.push_back(value);
        bytes -= value;
        value = 0;
    };

    cache.DropLeastRecentWhile([&] { return bytes > 140; }, 3, release);
    EXPECT_EQ(released, (std::vector<int>{30, 40})) << "least recently used first, until within the budget";
    EXPECT_EQ(cache.Find("older", 3), nullptr);
    EXPECT_EQ(cache.Find("old", 3), nullptr);
    EXPECT_EQ(cache.Find("recent", 2), recent);

    // A budget only the frame's own entries could meet leaves them all.
    released.clear();
    cache.DropLeastRecentWhile([&] { return bytes > 0; }, 3, release);
    EXPECT_EQ(released, std::vector<int>{20});
    EXPECT_EQ(cache.Size(), 2u);
    ASSERT_NE(cache.Find("drawn large", 3), nullptr);
    EXPECT_EQ(*cache.Find("drawn large", 3), 100);
    EXPECT_EQ(*cache.Find("drawn", 3), 10);

    // The dropped nodes are given to later keys, the last dropped first.
    int& next = cache.Insert("new", 4);
    EXPECT_EQ(&next, recent);
    EXPECT_EQ(next, 0) << "its value was released";
    EXPECT_EQ(cache.Capacity(), 6u);
}

} // namespace
} // namespace Vedevuz
