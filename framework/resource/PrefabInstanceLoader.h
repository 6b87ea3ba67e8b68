// Instances of prefab assets for the entity and form managers: loads that complete in a later
// ResourceLoader::Update, the reuse of free instances, instances made ahead outside the tree
// (spares) that a load takes before it would make one, and the release of instances at the next
// update.
#pragma once

#include "engine/core/KeptMapNodes.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/prefab/Prefab.h"
#include "framework/entity/PrefabFromAsset.h"
#include "framework/event/EventPool.h"
#include "framework/resource/ResourceLoader.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Vedevuz {

class PrefabComponentRegistry;

// Whether the prefab parsed from a text asset is kept for later loads of that same asset
// (PrefabCache), or every load parses the text again.
enum class PrefabParsing { EachLoad, KeepParsed };

// The load-failure report of a manager: logs text as an error when nothing listens to
// FailureEvent, then fires (queued, from sender) the record that fill writes.
template <class FailureEvent, class Fill>
void FireLoadFailure(EventPool& events, const void* sender, const std::string& text, Fill&& fill) {
    if (events.HandlerCount(FailureEvent::EventId()) == 0) Log::Error(text);
    auto& e = events.Acquire<FailureEvent>();
    std::forward<Fill>(fill)(e);
    events.Fire(sender, e);
}

// Loads are keyed by the manager's id (an entity id, a form serial id). LogicBase is the
// managers' logic base class; Details is what the manager keeps with each load for its own use.
// A load never completes inside Start; its handler runs from the ResourceLoader's Update.
template <class LogicBase, class Details>
class PrefabInstanceLoader {
public:
    // Makes the logic of a new instance; an empty factory stands for a plain LogicBase.
    using Factory = std::function<std::unique_ptr<LogicBase>()>;

    struct Instance {
        std::string AssetName;
        GameObject* Object = nullptr; // owned by the object tree
        std::unique_ptr<LogicBase> Logic;
        bool InUse = false;
        long long FreedOrder = 0; // when MarkFree last put it back; larger is more recent
        // The object of a spare, held while it waits outside the tree (Object points to it).
        std::unique_ptr<GameObject> Held;
    };
    // The instances a load looks for a free one among, and keeps a new one in.
    using Pool = std::vector<std::unique_ptr<Instance>>;

    struct Request {
        std::string AssetName;
        Factory MakeLogic;
        // The type of the logic MakeLogic makes, when the caller knows it: a free instance whose
        // logic has that type is then taken without making a logic only to compare with.
        const std::type_info* LogicType = nullptr;
        Pool* Instances = nullptr;
        // Instances made ahead (MakeSpare): one of the asset with the logic's type is taken into
        // Instances, its object going under NewParent, where a new instance would be made.
        Pool* Spares = nullptr;
        GameObject* NewParent = nullptr; // where the object of a new instance goes
        Details Extra;
        std::any UserData;
    };

    // Completions go to the owner (which outlives the loader): onReady gets the instance, marked
    // in use, to bind its logic (needsInit when that logic is new) and may move from the request;
    // onFailed gets why (the loader's message, a prefab error, or what made nothing).
    template <class Owner>
    PrefabInstanceLoader(ResourceLoader& resources, PrefabParsing parsing, Owner& owner,
                         void (Owner::*onReady)(int id, Request& request, Instance& instance, bool needsInit, float duration),
                         void (Owner::*onFailed)(int id, const Request& request, const std::string& error))
        : m_Resources(resources), m_Parsing(parsing),
          m_OnReady([&owner, onReady](int id, Request& request, Instance& instance, bool needsInit, float duration) {
              (owner.*onReady)(id, request, instance, needsInit, duration);
          }),
          m_OnFailed([&owner, onFailed](int id, const Request& request, const std::string& error) {
              (owner.*onFailed)(id, request, error);
          }) {}
    // The resource loader must outlive this loader: its loads asked for here are dropped.
    ~PrefabInstanceLoader() { m_Resources.StopLoading(this); }
    PrefabInstanceLoader(const PrefabInstanceLoader&) = delete;
    PrefabInstanceLoader& operator=(const PrefabInstanceLoader&) = delete;

    // The component kinds prefab texts are parsed with (null: the engine's built-in kinds).
    void SetComponentRegistry(std::shared_ptr<const PrefabComponentRegistry> registry) {
        m_Registry = std::move(registry);
        m_Prefabs.Clear();
    }

    // Asks the ResourceLoader for the asset under id; a load already under id is replaced, and
    // its completion does nothing. Exactly one handler runs later unless the load is cancelled.
    void Start(int id, int priority, Request request) {
        const std::string assetName = std::move(request.AssetName);
        Start(id, priority, assetName, std::move(request));
    }
    // The same for the asset assetName (request.AssetName is not read): the name is copied into
    // the string of the load's record, which records of finished loads keep for later loads, so
    // that a name no longer than one before it allocates nothing.
    void Start(int id, int priority, std::string_view assetName, Request request) {
        const long long ticket = m_NextTicket++;
        Pending& pending = AddPending(id);
        pending.Ticket = ticket;
        std::string name = std::move(pending.Wanted.AssetName);
        name.assign(assetName.data(), assetName.size());
        pending.Wanted = std::move(request);
        pending.Wanted.AssetName = std::move(name);
        const std::string& kept = pending.Wanted.AssetName; // stays until the load completes

        // The callbacks hold no more than std::function keeps without allocating; the loads carry
        // this loader as their user data, so that it can drop them when it ends.
        LoadAssetCallbacks callbacks;
        callbacks.Success = [this, ticket](const std::string&, const std::shared_ptr<Asset>& asset, float duration, void*) {
            Complete(ticket, asset, {}, duration);
        };
        callbacks.Failure = [this, ticket](const std::string&, LoadResourceStatus, const std::string& error, void*) {
            Complete(ticket, nullptr, error, 0.0f);
        };
        m_Resources.LoadAsset(kept, priority, std::move(callbacks), this);
    }
    // Asks the ResourceLoader for the asset without making an instance: in a later update its
    // prefab is parsed and kept (with PrefabParsing::KeepParsed), so that the first load of the
    // asset reads and parses nothing, and onParsed (if any) reads it. A preload that fails (no
    // such asset, not a prefab) is logged as an error naming the asset and why; it changes
    // nothing else, and a later load of the asset tries again.
    using PrefabReader = std::function<void(const PrefabAsset& prefab)>;
    void Preload(const std::string& assetName, int priority, PrefabReader onParsed = {}) {
        LoadAssetCallbacks callbacks;
        callbacks.Success = [this, onParsed = std::move(onParsed)](const std::string& name, const std::shared_ptr<Asset>& asset,
                                                                   float, void*) { CompletePreload(name, asset, {}, onParsed); };
        callbacks.Failure = [this](const std::string& name, LoadResourceStatus, const std::string& error, void*) {
            CompletePreload(name, nullptr, error, {});
        };
        m_Resources.LoadAsset(assetName, priority, std::move(callbacks), this);
    }
    // Whether the prefab of the asset is parsed and kept for its next load.
    bool HasParsedPrefab(const std::string& assetName) const { return m_Prefabs.Has(assetName); }

    // Drops the load under id, whose completion then does nothing; false when there is none.
    bool Cancel(int id) {
        auto it = m_Loading.find(id);
        if (it == m_Loading.end()) return false;
        FreePending(it);
        return true;
    }
    void CancelAll() {
        while (!m_Loading.empty()) FreePending(m_Loading.begin());
    }
    // Every later completion does nothing, and the loads in progress are dropped.
    void Shutdown() {
        m_IsShutdown = true;
        m_Resources.StopLoading(this);
        m_Loading.clear();
        m_FreePending.Clear();
    }

    bool IsLoading(int id) const { return m_Loading.count(id) != 0; }
    bool IsLoadingAsset(const std::string& assetName) const {
        return std::any_of(m_Loading.begin(), m_Loading.end(),
                           [&assetName](const auto& entry) { return entry.second.Wanted.AssetName == assetName; });
    }
    // In increasing id order.
    std::vector<int> LoadingIds() const {
        std::vector<int> ids;
        for (const auto& entry : m_Loading) ids.push_back(entry.first);
        return ids;
    }

    // Puts an instance back for reuse (the longest free ones go first when a pool is trimmed).
    void MarkFree(Instance& instance) {
        instance.InUse = false;
        instance.FreedOrder = ++m_FreedCounter;
    }
    static std::size_t FreeCount(const Pool& pool) {
        return static_cast<std::size_t>(
            std::count_if(pool.begin(), pool.end(), [](const auto& instance) { return !instance->InUse; }));
    }

    // Takes the instance out of the pool and its object out of the tree; both it and its logic are
    // destroyed at the next FlushReleased, as a hook of that logic may still be running.
    void Release(Pool& pool, Instance& instance) {
        Released released;
        released.Logic = std::move(instance.Logic);
        if (GameObject* parent = instance.Object->Parent()) released.Object = parent->DetachChild(*instance.Object);
        m_Released.push_back(std::move(released));
        std::erase_if(pool, [&instance](const auto& i) { return i.get() == &instance; });
    }
    // Releases every free instance of the pool, in pool order; returns how many.
    std::size_t ReleaseFree(Pool& pool) {
        std::vector<Instance*> unused;
        for (const auto& instance : pool)
            if (!instance->InUse) unused.push_back(instance.get());
        for (Instance* instance : unused) Release(pool, *instance);
        return unused.size();
    }
    // Releases the longest free instances until at most capacity are free.
    void TrimFree(Pool& pool, std::size_t capacity) {
        for (;;) {
            Instance* oldest = nullptr;
            std::size_t unused = 0;
            for (const auto& instance : pool) {
                if (instance->InUse) continue;
                ++unused;
                if (!oldest || instance->FreedOrder < oldest->FreedOrder) oldest = instance.get();
            }
            if (unused <= capacity || !oldest) return;
            Release(pool, *oldest);
        }
    }
    // Destroys what was released before this call (the managers call it first in each update).
    void FlushReleased() {
        std::vector<Released> released;
        released.swap(m_Released);
        for (auto& r : released) {
            r.Logic.reset();
            r.Object.reset();
        }
    }
    // Makes an instance of the prefab ahead, outside the tree, with the logic given, and keeps it
    // in spares; the caller binds and initialises the logic. Null with error when the prefab
    // made nothing.
    static Instance* MakeSpare(Pool& spares, const PrefabAsset& prefab, const std::string& assetName,
                               std::unique_ptr<LogicBase> logic, std::string& error) {
        std::unique_ptr<GameObject> object = prefab.Instantiate();
        if (!object) {
            error = "the prefab made no object";
            return nullptr;
        }
        auto instance = std::make_unique<Instance>();
        instance->AssetName = assetName;
        instance->Object = object.get();
        instance->Held = std::move(object);
        instance->Logic = std::move(logic);
        spares.push_back(std::move(instance));
        return spares.back().get();
    }
    // Destroys every spare, each logic before its object; returns how many.
    static std::size_t DropSpares(Pool& spares) {
        const std::size_t count = spares.size();
        for (auto& spare : spares) spare->Logic.reset();
        spares.clear();
        return count;
    }

    // At shutdown: destroys the logic of every instance of the pool, leaving the objects to the
    // tree, so that behaviours go before the objects they drive.
    static void DestroyLogic(Pool& pool) {
        for (auto& instance : pool) instance->Logic.reset();
    }

private:
    struct Pending {
        long long Ticket = 0;
        Request Wanted;
    };
    using PendingMap = std::map<int, Pending>;

    // The room a new record keeps for an asset name (the assets' names are shorter), so that a
    // record going round between loads of every asset takes any name in place.
    static constexpr std::size_t kNameRoom = 96;
    // The record of a load under id: the one there (replaced), a freed one, or a new one.
    Pending& AddPending(int id) {
        return m_FreePending.Put(m_Loading, id, [](Pending& made) { made.Wanted.AssetName.reserve(kNameRoom); })->second;
    }
    // Takes the record out of the loads and keeps it for a later one (so that loading allocates
    // no record); what the request held is let go at once.
    void FreePending(typename PendingMap::iterator it) { Recycle(m_Loading.extract(it)); }
    // Keeps a record taken out of the loads for a later one, with what its request held let go
    // and its asset name's string kept for its capacity.
    void Recycle(typename PendingMap::node_type node) {
        node.mapped().Wanted.MakeLogic = nullptr;
        node.mapped().Wanted.UserData.reset();
        node.mapped().Wanted.Extra = Details{};
        m_FreePending.Keep(std::move(node));
    }
    // Logic and objects taken out of use, destroyed at the next FlushReleased.
    struct Released {
        std::unique_ptr<LogicBase> Logic;
        std::unique_ptr<GameObject> Object;
    };

    // Turns a finished load into an instance (or an error) and hands it to the manager.
    void Complete(long long ticket, const std::shared_ptr<Asset>& asset, const std::string& loadError, float duration) {
        if (m_IsShutdown) return;
        auto it = std::find_if(m_Loading.begin(), m_Loading.end(),
                               [ticket](const auto& entry) { return entry.second.Ticket == ticket; });
        if (it == m_Loading.end()) return; // cancelled or replaced
        const int id = it->first;
        // Out of the loads before the handlers run (the id no longer loads, a handler may load it
        // again); the record goes back for reuse, with its name's string, whichever way this ends.
        struct Taken {
            PrefabInstanceLoader& Loader;
            typename PendingMap::node_type Node;
            ~Taken() { Loader.Recycle(std::move(Node)); }
        } taken{*this, m_Loading.extract(it)};
        Request& request = taken.Node.mapped().Wanted;

        if (!asset) {
            m_OnFailed(id, request, loadError);
            return;
        }
        std::string error;
        const std::shared_ptr<const PrefabAsset> prefab =
            m_Parsing == PrefabParsing::KeepParsed ? m_Prefabs.Get(request.AssetName, asset, m_Registry.get(), error)
                                                   : PrefabFromAsset(request.AssetName, asset, m_Registry.get(), error);
        if (!prefab) {
            m_OnFailed(id, request, error);
            return;
        }
        bool needsInit = false;
        Instance* instance = Take(request, *prefab, needsInit, error);
        if (!instance) {
            m_OnFailed(id, request, error);
            return;
        }
        instance->InUse = true;
        m_OnReady(id, request, *instance, needsInit, duration);
    }

    // Parses and keeps the prefab of a preloaded asset, or reports why there is none.
    void CompletePreload(const std::string& assetName, const std::shared_ptr<Asset>& asset, const std::string& loadError,
                         const PrefabReader& onParsed) {
        if (m_IsShutdown) return;
        std::string error = loadError;
        if (asset) {
            const std::shared_ptr<const PrefabAsset> prefab =
                m_Parsing == PrefabParsing::KeepParsed ? m_Prefabs.Get(assetName, asset, m_Registry.get(), error)
                                                       : PrefabFromAsset(assetName, asset, m_Registry.get(), error);
            if (prefab) {
                if (onParsed) onParsed(*prefab);
                return;
            }
        }
        Log::Error("Cannot preload the prefab '" + assetName + "': " + error);
    }

    // A free instance of the asset whose logic has the new logic's type keeps its own logic (no
    // init); else a free instance of the asset takes the new logic, its old one being released;
    // else a spare of the asset with a logic of that type joins the pool (its logic initialised
    // when it was made); else the prefab makes a new instance. Null with error when the factory
    // or prefab made nothing.
    Instance* Take(const Request& request, const PrefabAsset& prefab, bool& needsInit, std::string& error) {
        Pool& pool = *request.Instances;
        if (request.LogicType != nullptr) {
            bool freeOfAsset = false;
            for (const auto& instance : pool) {
                if (instance->InUse || instance->AssetName != request.AssetName) continue;
                const LogicBase& own = *instance->Logic;
                if (typeid(own) == *request.LogicType) {
                    needsInit = false;
                    return instance.get();
                }
                freeOfAsset = true;
            }
            // Nothing free would take a new logic: a spare stands for the instance to be made,
            // without making a logic for it.
            if (!freeOfAsset)
                if (Instance* spare = TakeSpare(request, *request.LogicType)) {
                    needsInit = false;
                    return spare;
                }
        }
        std::unique_ptr<LogicBase> logic = request.MakeLogic ? request.MakeLogic() : std::make_unique<LogicBase>();
        if (!logic) {
            error = "the logic factory made no logic";
            return nullptr;
        }
        Instance* sameAsset = nullptr;
        const LogicBase& wanted = *logic;
        for (const auto& instance : pool) {
            if (instance->InUse || instance->AssetName != request.AssetName) continue;
            const LogicBase& own = *instance->Logic;
            if (typeid(own) == typeid(wanted)) {
                needsInit = false;
                return instance.get();
            }
            if (sameAsset == nullptr) sameAsset = instance.get();
        }
        needsInit = true;
        if (sameAsset != nullptr) {
            Released old;
            old.Logic = std::move(sameAsset->Logic);
            m_Released.push_back(std::move(old));
            sameAsset->Logic = std::move(logic);
            return sameAsset;
        }
        if (Instance* spare = TakeSpare(request, typeid(wanted))) {
            needsInit = false; // the logic made here goes unused
            return spare;
        }

        std::unique_ptr<GameObject> object = prefab.Instantiate();
        if (!object) {
            error = "the prefab made no object";
            return nullptr;
        }
        auto instance = std::make_unique<Instance>();
        instance->AssetName = request.AssetName;
        instance->Object = &request.NewParent->AdoptChild(std::move(object));
        instance->Logic = std::move(logic);
        pool.push_back(std::move(instance));
        return pool.back().get();
    }

    // Moves the first spare of the asset whose logic has the type into the pool, its object to the
    // end of NewParent's children; null when there is none.
    static Instance* TakeSpare(const Request& request, const std::type_info& logicType) {
        if (request.Spares == nullptr) return nullptr;
        Pool& spares = *request.Spares;
        const auto it = std::find_if(spares.begin(), spares.end(), [&](const auto& spare) {
            const LogicBase& own = *spare->Logic;
            return spare->AssetName == request.AssetName && typeid(own) == logicType;
        });
        if (it == spares.end()) return nullptr;
        std::unique_ptr<Instance> spare = std::move(*it);
        spares.erase(it);
        spare->Object = &request.NewParent->AdoptChild(std::move(spare->Held));
        request.Instances->push_back(std::move(spare));
        return request.Instances->back().get();
    }

    ResourceLoader& m_Resources;
    PrefabParsing m_Parsing;
    std::function<void(int, Request&, Instance&, bool, float)> m_OnReady;
    std::function<void(int, const Request&, const std::string&)> m_OnFailed;
    PendingMap m_Loading;
    KeptMapNodes<PendingMap> m_FreePending;
    std::vector<Released> m_Released;
    long long m_NextTicket = 1;
    long long m_FreedCounter = 0;
    std::shared_ptr<const PrefabComponentRegistry> m_Registry;
    PrefabCache m_Prefabs; // used with PrefabParsing::KeepParsed
    bool m_IsShutdown = false; // a load finishing after Shutdown does nothing
};

} // namespace Vedevuz
