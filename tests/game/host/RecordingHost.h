// A host activity for tests: every call the game makes, as "method arg arg..." (a null argument
// reads "null"), in order. With AnswerVideos it reports every rewarded video as watched at once,
// through the bridge's entry point.
#pragma once

#include "game/base/GameEntry.h"
#include "game/host/IHostActivity.h"
#include "game/ui/HBSDKManager.h"

#include <string>
#include <vector>

namespace Vedevuz::Testing {

class RecordingHost final : public IHostActivity {
public:
    using IHostActivity::CallMethod;
    void CallMethod(const std::string& methodName, std::span<const HostArgument> arguments) override {
        std::string call = methodName;
        for (const HostArgument& argument : arguments) {
            call += ' ';
            if (const auto* text = std::get_if<std::string>(&argument)) call += *text;
            else if (const auto* number = std::get_if<int>(&argument)) call += std::to_string(*number);
            else call += "null";
        }
        Calls.push_back(std::move(call));
        if (AnswerVideos && methodName == "ShowRewardVideo")
            GameEntry::SDKManager().ReceiveHostMessage("OnRewardVideoCompleted", "");
    }
    // The calls of one method, in order.
    std::vector<std::string> CallsOf(const std::string& methodName) const {
        std::vector<std::string> found;
        for (const std::string& call : Calls)
            if (call == methodName || call.rfind(methodName + " ", 0) == 0) found.push_back(call);
        return found;
    }
    std::vector<std::string> Calls;
    bool AnswerVideos = false;
};

} // namespace Vedevuz::Testing
