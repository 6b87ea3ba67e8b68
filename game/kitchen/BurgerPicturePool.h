// The parts of the burger pictures of the result board, made at level load. A finished burger's
// picture is a small tree (the plate, each copy, the flag, each an object with a rect transform
// and an image); making it when the burger is finished would cost a dozen allocations in the
// middle of play. The pool hands out objects made beforehand, each exactly as a new one would be
// (nothing in it has been shown), with room kept in their names, sprite names and child lists so
// that filling them in allocates nothing. Each object is handed out once: the result board
// destroys the pictures it shows.
#pragma once

#include "engine/objects/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

class BurgerPicturePool {
public:
    // Room of each picture for its parts: the plate's copies and the flag.
    static constexpr std::size_t kPartRoom = 11;
    // Room kept in the names and sprite names of the objects handed out.
    static constexpr std::size_t kNameRoom = 48;
    static constexpr std::size_t kSpriteRoom = 96;

    // Makes pictures and parts until the pool holds pictures (and kPartRoom parts for each).
    void Fill(std::size_t pictures);
    std::size_t Pictures() const { return m_Pictures.size(); }
    std::size_t Parts() const { return m_Parts.size(); }

    // A picture's root named name: a rect transform and an image, no children, no parent. A new
    // object (allocated) when the pool is empty.
    std::unique_ptr<GameObject> TakePicture(std::string_view name);
    // A part named name: a rect transform and an image, no parent; a new one when none is left.
    std::unique_ptr<GameObject> TakePart(std::string_view name);

private:
    static std::unique_ptr<GameObject> Make(std::size_t childRoom);
    static std::unique_ptr<GameObject> Take(std::vector<std::unique_ptr<GameObject>>& from, std::string_view name,
                                            std::size_t childRoom);

    std::vector<std::unique_ptr<GameObject>> m_Pictures;
    std::vector<std::unique_ptr<GameObject>> m_Parts;
};

} // namespace Vedevuz
