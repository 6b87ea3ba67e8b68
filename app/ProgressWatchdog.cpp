/*
 * Event handlers bump a counter as forms open or close and cooking ends, and each check joins that
 * counter with the current procedure, mode and state into one snapshot. A snapshot unlike the last
 * restarts the clock, while an equal one adds its frame's seconds until the limit is reached. The
 * verdict then sticks, but the description is built from the live state, so ask for it before the
 * game moves on.
 */
#include "app/ProgressWatchdog.h"

#include "framework/Framework.h"
#include "framework/ui/UIFormEvents.h"
#include "framework/ui/UIManager.h"
#include "game/base/events/CookingEndArgs.h"
#include "game/level/GameStateHelper.h"

namespace Vedevuz {

ProgressWatchdog::ProgressWatchdog(Framework& framework, double limitSeconds) : m_Framework(framework), m_Limit(limitSeconds) {
    EventPool& events = framework.Event();
    // The handler holds this object's address, so the watchdog has to stay where it was built.
    auto count = [this](const void*, const GameEventArgs&) { ++m_Events; };
    m_Subscriptions.Add(events, OpenUIFormSuccessEventArgs::EventId(), count);
    m_Subscriptions.Add(events, CloseUIFormCompleteEventArgs::EventId(), count);
    m_Subscriptions.Add(events, CookingEndArgs::EventId(), count);
}

std::string ProgressWatchdog::Where() const {
    const FsmProcedure* procedure = m_Framework.Procedure().Current();
    std::string where = "procedure " + (procedure != nullptr ? std::string(procedure->Name()) : std::string("(none)"));
    where += std::string(", mode ") + GameModeName(GameStateHelper::GameMode());
    where += std::string(", state ") + GameStateName(GameStateHelper::GameState());
    where += ", open forms ";
    const auto forms = m_Framework.UI().GetAllLoadedUIForms();
    if (forms.empty()) where += "(none)";
    for (std::size_t i = 0; i < forms.size(); ++i) where += (i > 0 ? ", " : "") + forms[i]->UIFormAssetName();
    return where;
}

bool ProgressWatchdog::Check(double seconds) {
    if (m_Stuck) return true;
    // Forms open and close only with the events counted, so they need no looking at here.
    const Standing now{m_Framework.Procedure().Current(), static_cast<int>(GameStateHelper::GameMode()),
                       static_cast<int>(GameStateHelper::GameState()), m_Events};
    // The first check always lands here, because the stored event count starts at -1 and the real
    // one at 0. The frame that brings a change adds nothing to the still time.
    if (!(now == m_Last)) {
        m_Last = now;
        m_StillSeconds = 0.0;
        return false;
    }
    m_StillSeconds += seconds;
    // A hair under the limit still counts: frame times add up with rounding.
    m_Stuck = m_StillSeconds >= m_Limit - 1e-6;
    return m_Stuck;
}

} // namespace Vedevuz
