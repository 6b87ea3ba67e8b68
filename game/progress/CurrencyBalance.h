// The balance operation of coins and diamonds and the count animation of the shown numbers.
// The operation stores the new balance at once, fires CurrencyOperateEventArgs (queued) and
// plays the coin or diamond sound when the balance rose; Tick then counts the shown number
// towards the new balance, one step per frame. Each currency has a count of its own, so a change
// of diamonds while coins are counting lets the coin count finish on the stored balance.
// The currency bar shows the counted numbers.
#pragma once

#include "game/base/DataEnums.h"

#include <array>
#include <functional>

namespace Vedevuz {

class CurrencyBalance {
public:
    enum class Operate : int { None = 0, Increasing = 1, Reducing = 2 };

    // Nominal length of the count animation, in seconds.
    static constexpr float AnimationDuration = 1.0f;

    // Called with the currency and the shown number whenever Tick moves it.
    using ShownCountListener = std::function<void(CurrencyType type, int shownCount)>;

    // The balance operation: count c of currencyType, raised or lowered by direction (Increasing
    // or Reducing; None does nothing). The event's sender is sender. The new balance saturates
    // at the limits of a 32-bit integer (logged) instead of wrapping. No lower bound: a caller
    // that spends checks the balance first; a reduction by a negative count raises it. Without
    // playSound a rise is silent (a gain whose sound the screen plays when it shows it).
    void OperateCurrency(const void* sender, CurrencyType currencyType, Operate direction, int count,
                         bool playSound = true);

    // One frame of the count animations: steps each running count by its speed towards its
    // final number, stopping on it, and reports each shown number that moved.
    void Tick();

    // Number of fixed steps per second: 1 / the engine's fixed step, truncated.
    static int FixedStepsPerSecond();

    // The count of the currency operated last.
    Operate GetOperate() const { return GetOperate(m_OperateCurrencyType); }
    CurrencyType GetOperateCurrencyType() const { return m_OperateCurrencyType; }
    int GetCurrentCount() const { return GetCurrentCount(m_OperateCurrencyType); }
    int GetFinalCount() const { return CounterOf(m_OperateCurrencyType).FinalCount; }
    int GetSpeed() const { return CounterOf(m_OperateCurrencyType).Speed; }
    // The count of one currency.
    Operate GetOperate(CurrencyType type) const { return CounterOf(type).Operate; }
    int GetCurrentCount(CurrencyType type) const { return CounterOf(type).CurrentCount; }
    // Whether either count is running.
    bool Counting() const;

    void SetShownCountListener(ShownCountListener listener) { m_ShownCountListener = std::move(listener); }

private:
    struct Counter {
        CurrencyBalance::Operate Operate = CurrencyBalance::Operate::None;
        int CurrentCount = 0;
        int FinalCount = 0;
        int Speed = 0;
    };
    static std::size_t IndexOf(CurrencyType type) { return type == CurrencyType::Diamond ? 1 : 0; }
    const Counter& CounterOf(CurrencyType type) const { return m_Counters[IndexOf(type)]; }
    // One step of one count; whether it moved.
    static bool Step(Counter& counter);

    std::array<Counter, 2> m_Counters{};
    CurrencyType m_OperateCurrencyType = CurrencyType::Coin;
    ShownCountListener m_ShownCountListener;
};

} // namespace Vedevuz
