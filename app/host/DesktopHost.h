// The host activity of the desktop build. It stands where the phone's activity would: it takes
// the game's calls (statistics, rewarded and interstitial videos, purchases, vibration) and answers
// through the host bridge's entry point, always on a later frame, never inside the call.
//
// Simulated: rewarded videos complete, fail, never answer or complete twice (AdsMode) after
// AdSeconds; purchases succeed with a full purchase record and a unique token, fail, arrive late
// (after the store would have closed), arrive twice or arrive unreadable (PurchasesMode).
// Purchases not yet consumed are kept in a file of the save folder and delivered again at the
// next start, as a real store does. Scripted: the host never answers by itself; the input
// script's "host" lines deliver every answer.
#pragma once

#include "game/host/IHostActivity.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

struct DesktopHostOptions {
    enum class Kind { Simulated, Scripted } Mode = Kind::Simulated;
    enum class Ads { Complete, Fail, Silent, Double } AdsMode = Ads::Complete;
    enum class Purchases { Success, Fail, Late, Duplicate, Malformed } PurchasesMode = Purchases::Success;
    double AdSeconds = 1.0;
    // Seconds after which a "late" purchase is delivered.
    double LateSeconds = 5.0;
    std::filesystem::path PendingPurchasesFile; // empty: purchases are not kept between runs
    std::filesystem::path StatsFile;            // empty: statistics events are not written
};

class DesktopHost final : public IHostActivity {
public:
    // How an answer reaches the game: the bridge's entry point (method name, its one argument).
    using Deliver = std::function<void(const std::string& method, const std::string& argument)>;

    DesktopHost(DesktopHostOptions options, Deliver deliver);

    // Opens the statistics file (replacing it). False with error naming the file and the reason.
    bool OpenStats(std::string& error);
    // Flushes and closes the statistics file. False when a write, the flush or the close failed;
    // the first failure is logged once, naming the file and the reason, and later lines are dropped.
    bool CloseStats();

    using IHostActivity::CallMethod;
    void CallMethod(const std::string& methodName, std::span<const HostArgument> arguments) override;

    // Once per frame, before the game's update: delivers the answers that are due. frame is the
    // number of the frame about to run, seconds the run's time so far.
    void Update(long long frame, double seconds);
    // Queues an answer for the next frame (script lines, background time).
    void Post(const std::string& method, const std::string& argument);

    // Seconds left of the simulated video on screen, or nullopt when none is playing.
    std::optional<double> AdvertisementLeft() const;

    // The purchase records kept as not consumed (in the order they were made).
    const std::vector<std::string>& PendingPurchases() const { return m_Pending; }

private:
    struct Answer {
        long long Frame = 0; // delivered at the first update with a frame >= this
        double Seconds = 0.0; // ... and a time >= this
        std::string Method;
        std::string Argument;
    };
    void Queue(double delaySeconds, std::string method, std::string argument);
    void WriteStats(std::span<const HostArgument> arguments);
    // Notes a failure of the statistics stream once (logged with the file and the reason).
    void CheckStats(const char* doing);
    void ShowRewardVideo();
    void BuyProduct(const std::string& productId);
    void Consume(const std::string& purchase);
    void LoadPending();
    void SavePending() const;

    DesktopHostOptions m_Options;
    Deliver m_Deliver;
    std::vector<Answer> m_Queue;
    std::vector<std::string> m_Pending;
    std::ofstream m_Stats;
    bool m_StatsFailed = false;
    long long m_Frame = 0;
    double m_Seconds = 0.0;
    std::optional<double> m_AdEnds;
    int m_PurchaseSerial = 0;
    bool m_Started = false;
};

} // namespace Vedevuz
