// The renderers' view of the game's files: texture asset names through the resource loader,
// font names through the font list for the current language.
#pragma once

#include "backend/render/RenderResources.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/ResourceLoader.h"

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace Vedevuz {

// Both resolvers borrow resources (it must outlive them). Font problems that still leave a
// file to draw with (a language's own font missing) are logged as warnings.
RenderResolvers MakeRenderResolvers(const ResourceLoader& resources, std::function<Language()> language);

// A texture-size lookup for the render collector: the pixel size of a texture asset, read from
// its file once and remembered (zero when the file cannot be read).
std::function<Vector2(const std::string& texture)> MakeTextureSizeLookup(const ResourceLoader& resources);

} // namespace Vedevuz
