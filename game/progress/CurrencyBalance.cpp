// The balance operation and the count animation of the currency bar.
#include "game/progress/CurrencyBalance.h"

#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "game/base/Constant.h"
#include "game/base/events/CurrencyOperateEventArgs.h"
#include "game/base/GameEntry.h"
#include "game/data/SoundExtension.h"
#include "game/progress/PersistentDataComponent.h"

#include <cstdint>
#include <limits>

namespace Vedevuz {

namespace {

int Saturate(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

const char* CurrencyName(CurrencyType type) { return type == CurrencyType::Diamond ? "diamond" : "coin"; }

} // namespace

int CurrencyBalance::FixedStepsPerSecond() { return static_cast<int>(1.0f / GameTime::kFixedDeltaTime); }

void CurrencyBalance::OperateCurrency(const void* sender, CurrencyType currencyType, Operate direction, int count,
                                      bool playSound) {
    if (direction == Operate::None) return;

    auto& args = GameEntry::Event().Acquire<CurrencyOperateEventArgs>();
    args.CurrencyType = currencyType;
    GameEntry::Event().Fire(sender, args);

    m_Operate = direction;
    m_OperateCurrencyType = currencyType;
    m_Speed = count / FixedStepsPerSecond() + 1;

    PersistentDataComponent& data = GameEntry::PersistentData();
    const bool diamonds = currencyType == CurrencyType::Diamond;
    m_CurrentCount = diamonds ? data.GetDiamondCount() : data.GetCoinCount();
    const std::int64_t wanted = direction == Operate::Reducing ? std::int64_t{m_CurrentCount} - count
                                                                : std::int64_t{m_CurrentCount} + count;
    m_FinalCount = Saturate(wanted);
    if (m_FinalCount != wanted)
        Log::Warning(std::string("The ") + CurrencyName(currencyType) + " balance " + std::to_string(m_CurrentCount) +
                     (direction == Operate::Reducing ? " - " : " + ") + std::to_string(count) +
                     " leaves the integer range; it stays at " + std::to_string(m_FinalCount));

    if (diamonds)
        data.SetDiamondCount(m_FinalCount);
    else
        data.SetCoinCount(m_FinalCount);

    if (playSound && m_CurrentCount < m_FinalCount)
        SoundExtension::PlaySound(diamonds ? Constant::Sound::DiamondGot : Constant::Sound::CoinGot);
}

void CurrencyBalance::Tick() {
    if (m_Operate == Operate::None) return;
    if (m_Operate == Operate::Increasing) {
        const std::int64_t next = std::int64_t{m_CurrentCount} + m_Speed;
        if (next >= m_FinalCount) {
            m_CurrentCount = m_FinalCount;
            m_Operate = Operate::None;
        } else {
            m_CurrentCount = static_cast<int>(next);
        }
    } else {
        const std::int64_t next = std::int64_t{m_CurrentCount} - m_Speed;
        if (m_FinalCount >= next) {
            m_CurrentCount = m_FinalCount;
            m_Operate = Operate::None;
        } else {
            m_CurrentCount = static_cast<int>(next);
        }
    }
    if (m_ShownCountListener) m_ShownCountListener(m_OperateCurrencyType, m_CurrentCount);
}

} // namespace Vedevuz
