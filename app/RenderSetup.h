// The renderers' view of the game's files: texture asset names through the resource loader,
// font names through the font list for the current language.
#pragma once

#include "engine/backend/sdl/RenderResources.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/ResourceLoader.h"

#include <functional>

namespace Vedevuz {

// Both resolvers borrow resources (it must outlive them). Font problems that still leave a
// file to draw with (a language's own font missing) are logged as warnings.
RenderResolvers MakeRenderResolvers(const ResourceLoader& resources, std::function<Language()> language);

} // namespace Vedevuz
