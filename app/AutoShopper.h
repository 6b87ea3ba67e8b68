// The unattended player's spending in the burger shop between levels, as a player does it:
// when its coins or diamonds pay for an ingredient or decoration it does not own (of an opened
// kitchen), it opens the shop from the menu, turns to the item's tab, drags the page until the
// item is in view, buys it (cheapest coin item first, then diamond items), passes the unlock
// dialog, puts a bought bun or decoration to use, and leaves when nothing more is affordable.
#pragma once

#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <set>

namespace Vedevuz {

class BurgerShopForm;
class GameObject;
class MaterialItem;
class MenuForm;

class AutoShopper {
public:
    // One move of the finger: a click at From, or a drag from From to To (then a lift).
    struct Move {
        enum class Kind { Click, Drag };
        Kind What = Kind::Click;
        Vector2 From;
        Vector2 To;
    };
    // Moves in one visit of the menu, at the most; drags spent on one item before it is given up.
    static constexpr int kMaxMoves = 80;
    static constexpr int kMaxDragsPerItem = 8;

    // A new visit of the menu: the shop may be opened once more.
    void NewVisit();
    // The next move while the menu is shown (the shop over it or not); none when the shop has
    // nothing to do on this visit. wait is set while the shop loads or settles.
    std::optional<Move> Next(const MenuForm& menu, int screenWidth, int screenHeight, bool& wait);

    // Whether a coin or diamond balance pays for something not owned yet, from the tables.
    static bool SomethingAffordable();

private:
    std::optional<Move> InShop(const BurgerShopForm& shop, int screenWidth, int screenHeight, bool& wait);
    // The entry to work on next in the open shop: the bought one waiting for its use, then the
    // cheapest affordable coin item, then the cheapest affordable diamond item.
    const MaterialItem* Wanted(const BurgerShopForm& shop) const;
    std::optional<Move> Click(const GameObject* object, int screenWidth, int screenHeight);

    int m_Moves = 0;
    bool m_Left = false;
    const MaterialItem* m_ToUse = nullptr;
    std::map<const MaterialItem*, int> m_Drags;
    std::set<const MaterialItem*> m_GaveUp;
};

} // namespace Vedevuz
