// The application framework of one running game: every service the game reaches through
// GameEntry, built over one engine. Services are updated in the order the game relies on.
#pragma once

#include "engine/Engine.h"
#include "framework/config/ConfigManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceLoader.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/stage/StageManager.h"
#include "framework/timer/TimerService.h"
#include "framework/trace/TraceRecorder.h"
#include "framework/ui/UIManager.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Vedevuz {

struct FrameworkOptions {
    std::filesystem::path AssetRoot;              // the folder standing for "Assets/Game/"
    std::unique_ptr<ISoundBackend> SoundBackend; // null: silent
    bool EditorResourceMode = true;               // assets are read directly, no packaged resources
    std::optional<Language> ForcedLanguage;       // stands for the editor's explicit language
};

class Framework {
public:
    Framework(Engine& engine, FrameworkOptions options);
    ~Framework();

    Engine& GetEngine() { return m_Engine; }
    ResourceLoader& Resource() { return m_Resource; }
    EventPool& Event() { return m_Event; }
    ProcedureManager& Procedure() { return m_Procedure; }
    DataTableManager& DataTable() { return m_DataTable; }
    ConfigManager& Config() { return m_Config; }
    LocalizationManager& Localization() { return m_Localization; }
    SettingManager& Setting() { return m_Setting; }
    SoundManager& Sound() { return m_Sound; }
    StageManager& Scene() { return m_Scene; }
    EntityManager& Entity() { return m_Entity; }
    UIManager& UI() { return m_UI; }
    TimerService& Timer() { return m_Timer; }
    TraceRecorder& Trace() { return m_Trace; }
    bool EditorResourceMode() const { return m_EditorResourceMode; }
    const std::optional<Language>& ForcedLanguage() const { return m_ForcedLanguage; }

    // One frame: resource completions, timers, the procedure's update, the forms' and the
    // entities' updates, then event delivery.
    void Update(float elapseSeconds, float realElapseSeconds);
    // One fixed physics step: the entities' fixed updates.
    void FixedUpdate(float fixedDeltaTime);

private:
    Engine& m_Engine;
    GameObject& m_StageRoot;
    ResourceLoader m_Resource;
    EventPool m_Event;
    ProcedureManager m_Procedure;
    DataTableManager m_DataTable;
    ConfigManager m_Config;
    LocalizationManager m_Localization;
    SettingManager m_Setting;
    SoundManager m_Sound;
    StageManager m_Scene;
    TimerService m_Timer;
    TraceRecorder m_Trace;
    // Last, so that every other service is still there while their shutdown hooks run.
    EntityManager m_Entity;
    UIManager m_UI;
    bool m_EditorResourceMode;
    std::optional<Language> m_ForcedLanguage;
};

} // namespace Vedevuz
