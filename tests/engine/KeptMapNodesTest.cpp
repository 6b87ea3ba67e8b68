// The nodes a map's entries leave behind, kept for later entries.
#include "engine/core/KeptMapNodes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Vedevuz {
namespace {

using Names = std::map<int, std::string>;

// Checks a store of map nodes that lets later entries reuse earlier allocations. Put returns the
// entry already under a key, or else fills the key from a kept node, or else makes a new entry;
// Keep takes an entry out of the map and stores its node.
TEST(KeptMapNodesTest, AnEntryTakesAKeptNodeWithItsRoomBeforeANewOneIsMade) {
    Names map;
    KeptMapNodes<Names> kept;
    int readied = 0;
    const auto roomy = [&readied](std::string& name) {
        name.reserve(80);
        ++readied;
    };
    auto first = kept.Put(map, 1, roomy);
    first->second = "first";
    // A map node keeps its address when it is moved out and back in, so an equal address later
    // proves the reuse.
    const std::string* value = &first->second;
    EXPECT_EQ(kept.Put(map, 1, roomy), first) << "a key already there keeps its entry";
    EXPECT_EQ(first->second, "first");

    kept.Keep(map, first);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(kept.Count(), 1u);
    auto second = kept.Put(map, 2, roomy);
    EXPECT_EQ(&second->second, value) << "the kept node carries the next entry";
    EXPECT_EQ(second->second, "first") << "its value as it was left";
    EXPECT_GE(second->second.capacity(), 80u);
    EXPECT_EQ(readied, 1) << "only a new entry is readied";
    EXPECT_EQ(map.begin()->first, 2);

    kept.Keep(Names::node_type{}); // an empty node is not kept
    // The one kept node went into the map with key 2, so the store is empty.
    EXPECT_EQ(kept.Count(), 0u);
}

TEST(KeptMapNodesTest, NodesMadeAheadAndKeptStayWithinTheCapacity) {
    Names map;
    KeptMapNodes<Names> kept(2);
    // Five are asked for, but the capacity of 2 limits them.
    kept.Make(5, [](std::string& name) { name = "ahead"; });
    EXPECT_EQ(kept.Count(), 2u);
    auto a = kept.Put(map, 10);
    auto b = kept.Put(map, 20);
    auto c = kept.Put(map, 30);
    EXPECT_EQ(a->second, "ahead");
    EXPECT_EQ(b->second, "ahead");
    EXPECT_EQ(c->second, "") << "past the nodes made ahead an entry is new";
    kept.Keep(map, a);
    kept.Keep(map, b);
    kept.Keep(map, c);
    // Three entries leave the map, but only two nodes fit.
    EXPECT_EQ(kept.Count(), 2u);
    EXPECT_TRUE(map.empty());
    kept.Clear();
    EXPECT_EQ(kept.Count(), 0u);
}

} // namespace
} // namespace Vedevuz
