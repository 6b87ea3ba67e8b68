// The stage manager: loading stage files through the resource loader, building their object
// trees under the stage root, and unloading them.
#include "framework/stage/StageManager.h"

#include "engine/core/Log.h"
#include "framework/event/FrameworkEvents.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Vedevuz {

namespace {

using Json = nlohmann::json;

// Thrown while building a stage: the JSON path of the faulty value and what is wrong with it.
struct StageFormatError {
    // Built from the top object downwards, as in "children[2].position".
    std::string Path;
    std::string Reason;
};

// An empty path means the top object, so its name is reported as "name", without a leading dot.
std::string Member(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

float ReadCoordinate(const Json& value, const std::string& path) {
    if (!value.is_number()) throw StageFormatError{path, "expected 3 numbers"};
    // The value is read as a double so that its range can be tested before narrowing: 1e39 is
    // finite as a double but beyond the largest float, and is refused.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        throw StageFormatError{path, "the number is out of range"};
    return static_cast<float>(number);
}

// Builds a node and, recursively, its children as a detached tree. The unique_ptr owns whatever is
// built so far, so a throw at any depth frees it all before the stage root has been touched.
std::unique_ptr<GameObject> BuildObject(const Json& node, const std::string& path, int depth) {
    // The top object has depth 0, so depth 64 still passes and 65 is refused. The test comes
    // before any recursion and so bounds the stack a file can use.
    if (depth > StageManager::kMaxDepth)
        throw StageFormatError{path, "objects nested deeper than " + std::to_string(StageManager::kMaxDepth) + " levels"};
    if (!node.is_object()) throw StageFormatError{path.empty() ? "(top)" : path, "expected an object"};

    auto name = node.find("name");
    // The order matters: get_ref throws the JSON library's own exception on a value that is not a
    // string, and Instantiate catches only StageFormatError around the build.
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw StageFormatError{Member(path, "name"), "expected a non-empty text"};
    auto object = std::make_unique<GameObject>(name->get<std::string>());

    // Only an absent key keeps the default; "active": null is present, is not a boolean and fails
    // the stage.
    if (auto active = node.find("active"); active != node.end()) {
        if (!active->is_boolean()) throw StageFormatError{Member(path, "active"), "expected true or false"};
        object->SetActive(active->get<bool>());
    }
    if (auto position = node.find("position"); position != node.end()) {
        const std::string at = Member(path, "position");
        // The size is checked before indexing, because reading past the end of a const JSON array
        // is undefined.
        if (!position->is_array() || position->size() != 3) throw StageFormatError{at, "expected 3 numbers"};
        Vector3& p = object->LocalTransform().LocalPosition;
        p.x = ReadCoordinate((*position)[0], at);
        p.y = ReadCoordinate((*position)[1], at);
        p.z = ReadCoordinate((*position)[2], at);
    }
    if (auto children = node.find("children"); children != node.end()) {
        const std::string at = Member(path, "children");
        if (!children->is_array()) throw StageFormatError{at, "expected an array"};
        // A child is adopted only once its own subtree is complete. Index 2 under the top object
        // gets the path "children[2]", which prefixes the errors found inside it.
        for (std::size_t i = 0; i < children->size(); ++i)
            object->AdoptChild(BuildObject((*children)[i], at + "[" + std::to_string(i) + "]", depth + 1));
    }
    return object;
}

} // namespace

// The map is keyed by ticket, and several loads of one name can be in progress, so the names have
// to be searched.
bool StageManager::IsLoading(const std::string& assetName) const {
    for (const auto& entry : m_LoadingTickets)
        if (entry.second == assetName) return true;
    return false;
}

std::vector<std::string> StageManager::LoadedSceneAssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_Loaded.size());
    for (const auto& entry : m_Loaded) names.push_back(entry.first);
    return names;
}

// The pointer does not own the object; it is good only until the stage is unloaded.
GameObject* StageManager::SceneRoot(const std::string& assetName) const {
    auto it = m_Loaded.find(assetName);
    return it == m_Loaded.end() ? nullptr : it->second;
}

void StageManager::LoadScene(const std::string& assetName, int priority, void* userData) {
    StartLoad(assetName, priority, userData, true);
}

// Each load gets its own ticket because a name cannot tell two loads apart. If ticket 1 is
// unloaded and the same stage is requested again as ticket 2, the first callback finds its ticket
// gone and only the second builds.
void StageManager::StartLoad(const std::string& assetName, int priority, void* userData, bool withEvents) {
    const long long ticket = m_NextTicket++;
    m_LoadingTickets[ticket] = assetName;
    LoadAssetCallbacks callbacks;
    callbacks.Success = [this, ticket, withEvents](const std::string& asset, const std::shared_ptr<Asset>& loaded,
                                                   float duration, void* ud) {
        Finish(ticket, asset, loaded, {}, ud, duration, withEvents);
    };
    callbacks.Failure = [this, ticket, withEvents](const std::string& asset, LoadResourceStatus, const std::string& error,
                                                   void* ud) { Finish(ticket, asset, nullptr, error, ud, 0.0f, withEvents); };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks), userData);
}

void StageManager::Finish(long long ticket, const std::string& assetName, const std::shared_ptr<Asset>& asset,
                          const std::string& loadError, void* userData, float duration, bool withEvents) {
    // The erase both tests for cancellation and ends the loading state, so IsLoading no longer
    // counts this load when the stage is built or the result is reported.
    if (m_LoadingTickets.erase(ticket) == 0) return; // unloaded while loading

    std::string error = loadError;
    bool ok = false;
    // A failed load arrives with a null asset and keeps the loader's error text.
    if (asset) {
        // An extension with a registered decoder can yield another kind of asset, hence the
        // checked cast.
        if (const auto* text = dynamic_cast<const TextAsset*>(asset.get())) Instantiate(assetName, text->Text(), error, ok);
        else error = "the asset is not a text";
    }

    if (!withEvents) {
        if (!ok) Log::Error("Stage '" + assetName + "' was not loaded: " + error);
        return;
    }
    if (ok)
        m_Events.Fire(this, AcquireLoadResult<LoadSceneSuccessEventArgs>(m_Events, assetName, assetName, {}, userData, duration));
    else
        m_Events.Fire(this, AcquireLoadResult<LoadSceneFailureEventArgs>(m_Events, assetName, assetName,
                                                                         "Stage '" + assetName + "': " + error, userData, duration));
}

// Parses, builds detached, then attaches. Each failure returns before the last step, leaving
// m_Loaded and the tree unchanged.
void StageManager::Instantiate(const std::string& assetName, const std::string& text, std::string& error, bool& ok) {
    ok = false;
    // Checked on completion rather than at the request, since two loads of one name may be in
    // progress: the first to succeed is kept and the next fails here.
    if (IsLoaded(assetName)) {
        error = "the stage is already loaded";
        return;
    }
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return;
    }
    std::unique_ptr<GameObject> stage;
    try {
        stage = BuildObject(document, {}, 0);
    } catch (const StageFormatError& e) {
        error = e.Path + ": " + e.Reason;
        return;
    }
    // The stage root takes ownership; m_Loaded keeps a plain pointer for lookup and for
    // DestroyChild.
    m_Loaded[assetName] = &m_Root.AdoptChild(std::move(stage));
    ok = true;
}

// The result points into m_BuildStages, so it lasts only until SetBuildStages replaces the list.
// The action word serves only the log message.
const std::string* StageManager::BuildStageAsset(int buildIndex, const char* action) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= m_BuildStages.size()) {
        Log::Error(std::string("Cannot ") + action + " the stage of build index " + std::to_string(buildIndex) +
                   ": the build list has " + std::to_string(m_BuildStages.size()) + " stages");
        return nullptr;
    }
    return &m_BuildStages[static_cast<std::size_t>(buildIndex)];
}

void StageManager::LoadSceneByBuildIndex(int buildIndex) {
    if (const std::string* asset = BuildStageAsset(buildIndex, "load")) {
        // Marked before the load starts, so that UnloadAllScenes also spares the stage while it is
        // still loading.
        m_BuildIndexStages.insert(*asset);
        StartLoad(*asset, 0, nullptr, false);
    }
}

void StageManager::UnloadSceneByBuildIndex(int buildIndex) {
    if (const std::string* asset = BuildStageAsset(buildIndex, "unload")) {
        UnloadScene(*asset);
        // Without the mark, a later LoadScene of this asset falls under UnloadAllScenes again.
        m_BuildIndexStages.erase(*asset);
    }
}

bool StageManager::UnloadScene(const std::string& assetName) {
    bool found = false;
    // The search goes on after a match, because every load of the name must be cancelled, and a
    // loaded stage may exist beside one still loading.
    for (auto it = m_LoadingTickets.begin(); it != m_LoadingTickets.end();) {
        if (it->second == assetName) {
            it = m_LoadingTickets.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    if (auto it = m_Loaded.find(assetName); it != m_Loaded.end()) {
        GameObject* root = it->second;
        // The entry is removed before the object is destroyed, so SceneRoot cannot return a
        // dangling pointer while the destruction runs.
        m_Loaded.erase(it);
        m_Root.DestroyChild(*root);
        found = true;
    }
    return found;
}

void StageManager::UnloadAllScenes() {
    // Cancelling drops only the ticket; the loader still finishes the request, and Finish then
    // ignores it.
    for (auto it = m_LoadingTickets.begin(); it != m_LoadingTickets.end();) {
        if (m_BuildIndexStages.count(it->second) == 0) it = m_LoadingTickets.erase(it);
        else ++it;
    }
    for (auto it = m_Loaded.begin(); it != m_Loaded.end();) {
        if (m_BuildIndexStages.count(it->first) != 0) {
            ++it;
            continue;
        }
        GameObject* stage = it->second;
        // The pointer is copied first because erase destroys the entry; its return value continues
        // the loop at the next stage.
        it = m_Loaded.erase(it);
        m_Root.DestroyChild(*stage);
    }
}

} // namespace Vedevuz
