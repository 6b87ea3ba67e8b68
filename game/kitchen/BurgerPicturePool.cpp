// The burger pictures' objects made ahead: a rect transform and an image each, with room kept.
#include "game/kitchen/BurgerPicturePool.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vedevuz {

// Builds picture objects ahead of time and hands them out later under a name. Fill stocks two
// lists through Make, roots with room for children and parts without; TakePicture and TakePart
// draw from them through Take, which calls Make itself when a list is empty. The reserved strings
// are moved into the objects because a copy of an empty string would lose its room.
std::unique_ptr<GameObject> BurgerPicturePool::Make(std::size_t childRoom) {
    std::string name;
    name.reserve(kNameRoom);
    auto object = std::make_unique<GameObject>(std::move(name));
    object->ReserveChildren(childRoom);
    object->AddComponent<RectTransform>();
    std::string sprite;
    sprite.reserve(kSpriteRoom);
    object->AddComponent<Image>().SetSprite(std::move(sprite));
    return object;
}

// Tops the lists up to the target instead of adding to them: Fill(2) on an empty pool makes 2
// pictures and 22 parts, and a second Fill(2) makes none.
void BurgerPicturePool::Fill(std::size_t pictures) {
    m_Pictures.reserve(pictures);
    m_Parts.reserve(pictures * kPartRoom);
    while (m_Pictures.size() < pictures) m_Pictures.push_back(Make(kPartRoom));
    while (m_Parts.size() < pictures * kPartRoom) m_Parts.push_back(Make(0));
}

std::unique_ptr<GameObject> BurgerPicturePool::Take(std::vector<std::unique_ptr<GameObject>>& from,
                                                    std::string_view name, std::size_t childRoom) {
    std::unique_ptr<GameObject> object;
    if (from.empty()) {
        object = Make(childRoom);
    } else {
        // Taking from the back shifts no other element, and pop_back then removes the pointer that
        // the move left null.
        object = std::move(from.back());
        from.pop_back();
    }
    object->AssignName(name);
    return object;
}

std::unique_ptr<GameObject> BurgerPicturePool::TakePicture(std::string_view name) {
    return Take(m_Pictures, name, kPartRoom);
}

std::unique_ptr<GameObject> BurgerPicturePool::TakePart(std::string_view name) { return Take(m_Parts, name, 0); }

} // namespace Vedevuz
