// The art an object tree may draw: the texture of every sprite renderer, particle emitter and UI
// image in it, active or not and enabled or not, chosen as the render collector chooses it (the
// material's main texture, else the renderer's own). Lists what a prefab will show once its
// inactive parts and its effects appear, so that the art can be loaded before.
#pragma once

#include "engine/objects/GameObject.h"

#include <string>
#include <vector>

namespace Vedevuz {

// Appends to out, in tree order, each texture of the tree under root that out does not hold yet.
void CollectTreeArt(const GameObject& root, std::vector<std::string>& out);

} // namespace Vedevuz
