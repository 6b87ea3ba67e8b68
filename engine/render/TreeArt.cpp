// The textures an object tree may draw.
#include "engine/render/TreeArt.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Vedevuz {

namespace {

// A null material or one with an empty main texture falls back to the renderer's own name. An
// empty result is dropped, and the linear search keeps the first occurrence, so out stays in order
// of discovery.
void Add(const std::shared_ptr<Material>& material, const std::string& own, std::vector<std::string>& out) {
    const std::string& texture = material != nullptr && !material->MainTexture().empty() ? material->MainTexture() : own;
    if (texture.empty() || std::find(out.begin(), out.end(), texture) != out.end()) return;
    out.push_back(texture);
}

} // namespace

void CollectTreeArt(const GameObject& root, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < root.ComponentCount(); ++i) {
        Component& component = root.ComponentAt(i);
        // SharedMaterial reads the slot as it is, where MaterialInstance could put a copy in it.
        if (const auto* sprite = GameObject::CastComponent<SpriteRenderer>(component))
            Add(sprite->SharedMaterial(), sprite->SpriteName(), out);
        else if (const auto* emitter = GameObject::CastComponent<ParticleEmitter>(component))
            Add(emitter->GetMaterial(), emitter->Texture(), out);
        else if (const auto* image = GameObject::CastComponent<Image>(component))
            Add(image->GetMaterial(), image->SpriteName(), out);
    }
    // Children come after the object's own components, and sharing out drops repeats across the
    // whole tree.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectTreeArt(root.Child(i), out);
}

} // namespace Vedevuz
