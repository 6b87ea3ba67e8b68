// Stages: object trees loaded from stage files ("Assets/Game/Scenes/<name>.stage", JSON), added
// under the stage root. Loads complete in a later update and report through the event pool;
// build-index stages (the splash) load by index from a list given at start.
// A stage file: {"name":"Stage1","children":[{"name":"Desk","active":true,"position":[x,y,z],
// "children":[...]}]}; "name" is required on every object, the other keys are optional
// (active defaults to true, position to 0,0,0) and unknown keys are ignored.
#pragma once

#include "engine/objects/GameObject.h"
#include "framework/event/EventPool.h"
#include "framework/resource/ResourceLoader.h"

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

class StageManager {
public:
    static constexpr const char* kStageExtension = ".stage";

    StageManager(ResourceLoader& resources, EventPool& events, GameObject& stageRoot)
        : m_Resources(resources), m_Events(events), m_Root(stageRoot) {}

    // The stage asset of each build index.
    void SetBuildStages(std::vector<std::string> assetNames) { m_BuildStages = std::move(assetNames); }

    // Loads through the resource loader and, in a later update, builds the stage as one child of
    // the stage root named by the stage's "name"; then fires LoadSceneSuccessEventArgs or
    // LoadSceneFailureEventArgs (queued), Name = AssetName = assetName. A failure's ErrorMessage
    // names the asset, the JSON path and the reason ("children[2].position: expected 3 numbers");
    // a failed stage adds nothing to the tree. Loading a stage already loaded fails.
    void LoadScene(const std::string& assetName, int priority, void* userData);
    // Additive load of a build-index stage, without events; failures go to Log::Error, as does
    // an index outside the build list.
    void LoadSceneByBuildIndex(int buildIndex);
    void UnloadSceneByBuildIndex(int buildIndex);
    // Destroys the stage's objects; a load of it still in progress is cancelled (it will neither
    // build nor report). False when the stage is neither loaded nor loading.
    bool UnloadScene(const std::string& assetName);
    // Destroys every loaded stage and cancels every stage load in progress.
    // Unloads (and stops loading) every stage loaded by name; build-index stages stay.
    void UnloadAllScenes();

    bool IsLoaded(const std::string& assetName) const { return m_Loaded.count(assetName) != 0; }
    bool IsLoading(const std::string& assetName) const;
    std::vector<std::string> LoadedSceneAssetNames() const;
    // The root object of a loaded stage, or null.
    GameObject* SceneRoot(const std::string& assetName) const;

    // Deepest nesting of objects a stage file may have.
    static constexpr int kMaxDepth = 64;

private:
    void StartLoad(const std::string& assetName, int priority, void* userData, bool withEvents);
    void Finish(long long ticket, const std::string& assetName, const std::shared_ptr<Asset>& asset,
                const std::string& loadError, void* userData, float duration, bool withEvents);
    void Instantiate(const std::string& assetName, const std::string& text, std::string& error, bool& ok);
    const std::string* BuildStageAsset(int buildIndex, const char* action) const;

    ResourceLoader& m_Resources;
    EventPool& m_Events;
    GameObject& m_Root;
    std::vector<std::string> m_BuildStages;
    std::map<std::string, GameObject*> m_Loaded;
    std::set<std::string> m_BuildIndexStages; // loaded by build index, outside UnloadAllScenes
    std::map<long long, std::string> m_LoadingTickets; // loads in progress: ticket -> asset name
    long long m_NextTicket = 1;
};

} // namespace Vedevuz
