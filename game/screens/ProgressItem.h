// One target's marker on a scene page's bar of the target board: the reward's picture while
// the target is open, a claimed mark once it is reached.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"

#include <optional>
#include <string>

namespace Vedevuz {

class ProgressItem {
public:
    static constexpr const char* kClaimedPath = "Image_Claimed";
    static constexpr const char* kItemPath = "Image_Item";
    static constexpr const char* kItemContentPath = "Image_Item/Image_ItemContent";

    // Finds the three images under the marker object (a missing one is logged).
    explicit ProgressItem(GameObject& marker);

    // The item image for state 0, the claimed mark for any other state; a path loads that
    // picture onto the item's content (a picture that fails to load leaves the last one).
    void UpdateState(int state, const std::optional<std::string>& assetPath);

    GameObject& Object() const { return *m_Object; }
    GameObject* ImageClaimed = nullptr;
    GameObject* ImageItem = nullptr;
    Image* ImageItemContent = nullptr;

private:
    GameObject* m_Object;
};

} // namespace Vedevuz
