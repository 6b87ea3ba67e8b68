/*
 * Constructs the game's services over one engine, drives them each frame and tears them down.
 * Members are built in the header's declaration order, so the resource loader and the event pool
 * exist before the services that are handed them. In Update, event delivery comes last, so what
 * the earlier steps queue can go out within the same frame.
 */
#include "framework/Framework.h"

namespace Vedevuz {

Framework::Framework(Engine& engine, FrameworkOptions options)
    : m_Engine(engine),
      m_StageRoot(engine.Root().AddChild("Stages")),
      m_Resource(std::move(options.AssetRoot)),
      m_DataTable(m_Resource, m_Event),
      m_Config(m_Resource, m_Event),
      m_Localization(m_Resource, m_Event),
      m_Setting(engine.Preferences()),
      m_Sound(m_Resource, options.SoundBackend ? std::move(options.SoundBackend) : std::make_unique<SilentSoundBackend>()),
      m_Scene(m_Resource, m_Event, m_StageRoot),
      m_Trace(engine.Loop().Time()),
      m_Entity(m_Resource, m_Event, engine.Root()),
      m_UI(m_Resource, m_Event, engine.Root()),
      m_EditorResourceMode(options.EditorResourceMode),
      m_ForcedLanguage(options.ForcedLanguage) {
    m_Localization.SetSystemLanguage(ParseLanguage(engine.Device().Language).value_or(Language::Unspecified));
}

Framework::~Framework() {
    // Runs in the destructor body, while every member still exists.
    m_Procedure.Shutdown();
    m_Event.Clear();
}

void Framework::Update(float elapseSeconds, float realElapseSeconds) {
    m_Resource.Update();
    m_Timer.Update(elapseSeconds, realElapseSeconds);
    m_Procedure.Update(elapseSeconds, realElapseSeconds);
    m_UI.Update(elapseSeconds, realElapseSeconds);
    m_Entity.Update(elapseSeconds, realElapseSeconds);
    m_Event.Update();
}

void Framework::FixedUpdate(float fixedDeltaTime) { m_Entity.FixedUpdate(fixedDeltaTime); }

} // namespace Vedevuz
