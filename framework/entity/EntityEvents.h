// Event records the entity manager fires (queued): an entity shown, a show that failed, an
// entity hidden. Each fire writes every field; Clear drops the references a record holds.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Vedevuz {

class EntityLogic;

class ShowEntitySuccessEventArgs : public GameEventBase<ShowEntitySuccessEventArgs> {
public:
    // The logic of the shown entity; check with the manager's GetEntity(EntityId) before use,
    // as the entity may have been hidden again before the event is delivered.
    EntityLogic* Entity = nullptr;
    int EntityId = 0;
    std::string EntityAssetName;
    std::string EntityGroupName;
    float Duration = 0.0f; // seconds the asset took to load
    std::any UserData;
    void Clear() override {
        Entity = nullptr;
        UserData.reset();
    }
};

class ShowEntityFailureEventArgs : public GameEventBase<ShowEntityFailureEventArgs> {
public:
    int EntityId = 0;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage; // names the asset, the entity and the reason
    std::any UserData;
    void Clear() override { UserData.reset(); }
};

class HideEntityCompleteEventArgs : public GameEventBase<HideEntityCompleteEventArgs> {
public:
    int EntityId = 0;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::any UserData;
    void Clear() override { UserData.reset(); }
};

} // namespace Vedevuz
