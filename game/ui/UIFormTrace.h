// Writes "form_open" and "form_close" to the trace, with "id" the UIFormId of the form (the
// "UIForm" row whose asset the form manager opened or closed), for as long as it lives.
#pragma once

#include "framework/event/EventSubscriptions.h"

#include <optional>
#include <string>

namespace Vedevuz {

class TraceRecorder;

class UIFormTrace {
public:
    UIFormTrace(EventPool& events, TraceRecorder& trace);
    UIFormTrace(const UIFormTrace&) = delete;
    UIFormTrace& operator=(const UIFormTrace&) = delete;

    // The id of the "UIForm" row whose asset is assetName; none without such a row.
    static std::optional<int> FormIdOfAsset(const std::string& assetName);

private:
    void Write(const char* event, const std::string& assetName);

    TraceRecorder& m_Trace;
    EventSubscriptions m_Subscriptions;
};

} // namespace Vedevuz
