// Event records the framework itself fires: the results of asset loads.
#pragma once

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

} // namespace Vedevuz
