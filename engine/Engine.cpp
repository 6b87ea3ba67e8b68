/*
 * Sets the engine up from its options and keeps the list of art the game wants loaded: names go in
 * once, in order, and are handed over in one batch.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <iterator>

namespace Vedevuz {

Engine::Engine(EngineOptions options)
    : m_Random(options.Seed),
      m_Preferences(std::move(options.PreferenceFile)),
      m_Device(std::move(options.Device)),
      m_TargetFrameRate(options.TargetFrameRate) {
    m_MainCamera = &m_Root.AddChild("Main Camera").AddComponent<Camera>();
}

void Engine::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    m_QualityLevel = level;
}

void Engine::RequestArt(const std::string& texture) {
    if (texture.empty() || std::find(m_ArtRequests.begin(), m_ArtRequests.end(), texture) != m_ArtRequests.end()) return;
    m_ArtRequests.push_back(texture);
}

void Engine::TakeArtRequests(std::vector<std::string>& out) {
    std::move(m_ArtRequests.begin(), m_ArtRequests.end(), std::back_inserter(out));
    // Moving leaves strings with unspecified contents in the list, so they must be dropped here.
    m_ArtRequests.clear();
}

} // namespace Vedevuz
