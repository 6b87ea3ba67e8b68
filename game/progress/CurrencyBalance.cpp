// The balance operation and the count animation of the currency bar.
#include "game/progress/CurrencyBalance.h"

#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "game/base/Constant.h"
#include "game/base/events/CurrencyOperateEventArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/TraceEvent.h"
#include "game/data/SoundExtension.h"
#include "game/progress/PersistentDataComponent.h"

#include <cstdint>
#include <limits>

namespace Vedevuz {

namespace {

// Brings a 64-bit sum back into int by clamping, so 2147483647 + 5 gives 2147483647.
int Saturate(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A type other than Diamond counts as coin, the same split as IndexOf.
const char* CurrencyName(CurrencyType type) { return type == CurrencyType::Diamond ? "diamond" : "coin"; }

} // namespace

int CurrencyBalance::FixedStepsPerSecond() { return static_cast<int>(1.0f / GameTime::kFixedDeltaTime); }

void CurrencyBalance::OperateCurrency(const void* sender, CurrencyType currencyType, Operate direction, int count,
                                      bool playSound) {
    if (direction == Operate::None) return;

    // The event is queued before the balance is stored below, so its handlers run later and read
    // the new balance.
    auto& args = GameEntry::Event().Acquire<CurrencyOperateEventArgs>();
    args.CurrencyType = currencyType;
    GameEntry::Event().Fire(sender, args);

    Counter& counter = m_Counters[IndexOf(currencyType)];
    counter.Operate = direction;
    m_OperateCurrencyType = currencyType;
    // The + 1 keeps the speed at least 1 for small counts. At 50 steps per second a count of 120
    // gives 120 / 50 + 1 = 3 per Tick and ends after 40 ticks. A negative count passes the end
    // test of Step at once, so the shown number jumps to the final one.
    counter.Speed = count / FixedStepsPerSecond() + 1;

    PersistentDataComponent& data = GameEntry::PersistentData();
    const bool diamonds = currencyType == CurrencyType::Diamond;
    // The count restarts from the stored balance, not from the number last shown: if 100 + 50 is
    // still counting at 110 when 20 more arrive, the new count runs from 150 to 170.
    counter.CurrentCount = diamonds ? data.GetDiamondCount() : data.GetCoinCount();
    const std::int64_t wanted = direction == Operate::Reducing ? std::int64_t{counter.CurrentCount} - count
                                                                : std::int64_t{counter.CurrentCount} + count;
    counter.FinalCount = Saturate(wanted);
    if (counter.FinalCount != wanted)
        Log::Warning(std::string("The ") + CurrencyName(currencyType) + " balance " + std::to_string(counter.CurrentCount) +
                     (direction == Operate::Reducing ? " - " : " + ") + std::to_string(count) +
                     " leaves the integer range; it stays at " + std::to_string(counter.FinalCount));

    if (diamonds)
        data.SetDiamondCount(counter.FinalCount);
    else
        data.SetCoinCount(counter.FinalCount);
    // Every change of a balance is traced, so a run's wallet can be accounted for line by line.
    TraceEvent("currency", {{"currency", CurrencyName(currencyType)},
                            {"change", std::int64_t{counter.FinalCount} - counter.CurrentCount},
                            {"balance", counter.FinalCount}});

    // Compares the balances instead of the direction, so a gain swallowed by saturation is silent
    // and a reduction by a negative count is heard.
    if (playSound && counter.CurrentCount < counter.FinalCount)
        SoundExtension::PlaySound(diamonds ? Constant::Sound::DiamondGot : Constant::Sound::CoinGot);
}

bool CurrencyBalance::Counting() const {
    return m_Counters[0].Operate != Operate::None || m_Counters[1].Operate != Operate::None;
}

// Returns true on the landing step as well, so the listener still receives the exact final number;
// the next call returns false.
bool CurrencyBalance::Step(Counter& counter) {
    if (counter.Operate == Operate::None) return false;
    if (counter.Operate == Operate::Increasing) {
        // Computed in 64 bits because the step may pass the integer limit before it is cut back to
        // FinalCount.
        const std::int64_t next = std::int64_t{counter.CurrentCount} + counter.Speed;
        if (next >= counter.FinalCount) {
            counter.CurrentCount = counter.FinalCount;
            counter.Operate = Operate::None;
        } else {
            counter.CurrentCount = static_cast<int>(next);
        }
    } else {
        const std::int64_t next = std::int64_t{counter.CurrentCount} - counter.Speed;
        if (counter.FinalCount >= next) {
            counter.CurrentCount = counter.FinalCount;
            counter.Operate = Operate::None;
        } else {
            counter.CurrentCount = static_cast<int>(next);
        }
    }
    return true;
}

void CurrencyBalance::Tick() {
    for (CurrencyType type : {CurrencyType::Coin, CurrencyType::Diamond}) {
        Counter& counter = m_Counters[IndexOf(type)];
        // Step has to stand first in the condition: without a listener the count must still
        // advance and end.
        if (Step(counter) && m_ShownCountListener) m_ShownCountListener(type, counter.CurrentCount);
    }
}

} // namespace Vedevuz
