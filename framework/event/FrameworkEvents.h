// Event records the framework itself fires: the results of asset loads.
#pragma once

#include "framework/event/EventPool.h"
#include "framework/event/GameEventArgs.h"

#include <string>

namespace Vedevuz {

struct LoadResultFields {
    std::string Name;         // the table, config, dictionary or stage name asked for
    std::string AssetName;    // "Assets/Game/..."
    std::string ErrorMessage; // failures only: what was wrong and where
    void* UserData = nullptr;
    float Duration = 0.0f;
};

class LoadDataTableSuccessEventArgs : public GameEventBase<LoadDataTableSuccessEventArgs>, public LoadResultFields {
public:
    std::string RowTypeName; // the row class ("DRParam")
};
class LoadDataTableFailureEventArgs : public GameEventBase<LoadDataTableFailureEventArgs>, public LoadResultFields {};
class LoadConfigSuccessEventArgs : public GameEventBase<LoadConfigSuccessEventArgs>, public LoadResultFields {};
class LoadConfigFailureEventArgs : public GameEventBase<LoadConfigFailureEventArgs>, public LoadResultFields {};
class LoadDictionarySuccessEventArgs : public GameEventBase<LoadDictionarySuccessEventArgs>, public LoadResultFields {};
class LoadDictionaryFailureEventArgs : public GameEventBase<LoadDictionaryFailureEventArgs>, public LoadResultFields {};
class LoadSceneSuccessEventArgs : public GameEventBase<LoadSceneSuccessEventArgs>, public LoadResultFields {};
class LoadSceneFailureEventArgs : public GameEventBase<LoadSceneFailureEventArgs>, public LoadResultFields {};
class LoadSceneUpdateEventArgs : public GameEventBase<LoadSceneUpdateEventArgs>, public LoadResultFields {
public:
    float Progress = 0.0f;
};
class LoadSceneDependencyAssetEventArgs : public GameEventBase<LoadSceneDependencyAssetEventArgs>, public LoadResultFields {};

// Takes a load-result record of kind T from the pool with every common field written (records
// are reused, so each fire writes them all). The caller fills any field of its own and fires it.
template <class T>
T& AcquireLoadResult(EventPool& events, const std::string& name, const std::string& assetName,
                     std::string errorMessage, void* userData, float duration) {
    T& e = events.Acquire<T>();
    e.Name = name;
    e.AssetName = assetName;
    e.ErrorMessage = std::move(errorMessage);
    e.UserData = userData;
    e.Duration = duration;
    return e;
}

// "<what> (<asset>) line N: reason" for parser errors that start with "line N:", else "<what> (<asset>): reason".
inline std::string LoadFailureMessage(const std::string& what, const std::string& assetName, const std::string& error) {
    const bool lineDetail = error.rfind("line ", 0) == 0;
    return what + " (" + assetName + ")" + (lineDetail ? " " : ": ") + error;
}

} // namespace Vedevuz
