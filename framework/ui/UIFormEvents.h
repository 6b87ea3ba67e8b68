// Event records the form manager fires (queued): a form opened, an opening that failed, a form
// closed. Each fire writes every field; Clear drops the references a record holds.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Vedevuz {

class UIFormLogic;

class OpenUIFormSuccessEventArgs : public GameEventBase<OpenUIFormSuccessEventArgs> {
public:
    // The opened form; it may have been closed again before delivery (IsValidUIForm tells).
    UIFormLogic* UIForm = nullptr;
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    float Duration = 0.0f; // seconds the asset took to load
    std::any UserData;     // as given to OpenUIForm
    void Clear() override {
        UIForm = nullptr;
        UserData.reset();
    }
};

class OpenUIFormFailureEventArgs : public GameEventBase<OpenUIFormFailureEventArgs> {
public:
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage; // names the asset, the group and the reason
    std::any UserData;
    void Clear() override { UserData.reset(); }
};

class CloseUIFormCompleteEventArgs : public GameEventBase<CloseUIFormCompleteEventArgs> {
public:
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    std::any UserData; // as given to CloseUIForm
    void Clear() override { UserData.reset(); }
};

} // namespace Vedevuz
