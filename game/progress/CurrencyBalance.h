// The balance operation of coins and diamonds and the count animation of the shown number.
// The operation stores the new balance at once, fires CurrencyOperateEventArgs (queued) and
// plays the coin or diamond sound when the balance rose; Tick then counts the shown number
// towards the new balance, one step per frame. The currency bar shows the counted number.
#pragma once

#include "game/base/DataEnums.h"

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

    // One frame of the count animation: steps the shown number by m_Speed towards the final
    // number, stopping on it, and reports the shown number. Nothing while m_Operate is None.
    void Tick();

    // Number of fixed steps per second: 1 / the engine's fixed step, truncated.
    static int FixedStepsPerSecond();

    Operate GetOperate() const { return m_Operate; }
    CurrencyType GetOperateCurrencyType() const { return m_OperateCurrencyType; }
    int GetCurrentCount() const { return m_CurrentCount; }
    int GetFinalCount() const { return m_FinalCount; }
    int GetSpeed() const { return m_Speed; }

    void SetShownCountListener(ShownCountListener listener) { m_ShownCountListener = std::move(listener); }

private:
    Operate m_Operate = Operate::None;
    CurrencyType m_OperateCurrencyType = CurrencyType::Coin;
    int m_CurrentCount = 0;
    int m_FinalCount = 0;
    int m_Speed = 0;
    ShownCountListener m_ShownCountListener;
};

} // namespace Vedevuz
