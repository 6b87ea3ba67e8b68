// Form openings and closings in the trace.
#include "game/ui/UIFormTrace.h"

#include "framework/event/EventPool.h"
#include "framework/trace/TraceRecorder.h"
#include "framework/ui/UIFormEvents.h"
#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/data/DRUIForm.h"

namespace Vedevuz {

// Turns the form manager's open-success and close-complete events into trace lines. The
// constructor subscribes to both, and each handler passes the asset name to Write, which looks up
// the form id and writes the line. The handlers hold this object's address.
UIFormTrace::UIFormTrace(EventPool& events, TraceRecorder& trace) : m_Trace(trace) {
    m_Subscriptions.Add(events, OpenUIFormSuccessEventArgs::EventId(), [this](const void*, const GameEventArgs& e) {
        Write("form_open", static_cast<const OpenUIFormSuccessEventArgs&>(e).UIFormAssetName);
    });
    m_Subscriptions.Add(events, CloseUIFormCompleteEventArgs::EventId(), [this](const void*, const GameEventArgs& e) {
        Write("form_close", static_cast<const CloseUIFormCompleteEventArgs&>(e).UIFormAssetName);
    });
}

std::optional<int> UIFormTrace::FormIdOfAsset(const std::string& assetName) {
    // Before the game entry is bound there is no table to ask, so the id is none.
    const auto* table = GameEntry::IsBound() ? GameEntry::DataTable().GetDataTable<DRUIForm>() : nullptr;
    if (table == nullptr) return std::nullopt;
    // Rows hold a shorter asset name, so each is expanded to the full one before comparing; the
    // first match wins.
    for (const DRUIForm* row : table->GetAllDataRows())
        if (AssetUtility::GetUIFormAsset(row->AssetName()) == assetName) return row->Id();
    return std::nullopt;
}

void UIFormTrace::Write(const char* event, const std::string& assetName) {
    // Tested first so that a closed trace costs no walk through the table.
    if (!m_Trace.IsOpen()) return;
    nlohmann::ordered_json fields;
    // A form without a row is still traced, by its asset name instead of an id.
    if (const std::optional<int> id = FormIdOfAsset(assetName))
        fields["id"] = *id;
    else
        fields["asset"] = assetName;
    m_Trace.Write(event, fields);
}

} // namespace Vedevuz
