/*
 * Sets up a game's engine from its options, hangs the main camera under the object tree's root and
 * records the quality level.
 */
#include "engine/Engine.h"

namespace Vedevuz {

Engine::Engine(EngineOptions options)
    : m_Random(options.Seed),
      m_Preferences(std::move(options.PreferenceFile)),
      m_Device(std::move(options.Device)),
      m_TargetFrameRate(options.TargetFrameRate) {
    // Keeps a plain pointer to a component that belongs to the tree under m_Root.
    m_MainCamera = &m_Root.AddChild("Main Camera").AddComponent<Camera>();
}

// Only stores the level; the second argument has no effect.
void Engine::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    m_QualityLevel = level;
}

} // namespace Vedevuz
