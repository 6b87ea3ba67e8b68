// The desktop host activity: simulated or scripted answers to the game's host calls.
#include "app/host/DesktopHost.h"

#include "engine/core/Log.h"
#include "game/host/SDKStatistics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

namespace Vedevuz {

namespace {

// Gives null both when the index is past the end and when the argument holds another type, so
// callers need a single test. The pointer aims into the caller's arguments and must not be kept
// after the call.
const std::string* TextAt(std::span<const HostArgument> arguments, std::size_t index) {
    return index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
}

long long WallMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Loading only fills m_Pending; the records are queued later, when CallMethod sees
// OnSDKManagerCreated. It has to happen before the first purchase, because SavePending replaces
// the whole file with what m_Pending holds.
DesktopHost::DesktopHost(DesktopHostOptions options, Deliver deliver)
    : m_Options(std::move(options)), m_Deliver(std::move(deliver)) {
    LoadPending();
}

// An empty path is a success that leaves the stream closed, and WriteStats takes a closed stream
// as statistics being off.
bool DesktopHost::OpenStats(std::string& error) {
    if (m_Options.StatsFile.empty()) return true;
    m_Stats.open(m_Options.StatsFile, std::ios::binary | std::ios::trunc);
    if (!m_Stats) {
        error = "Statistics file '" + m_Options.StatsFile.string() + "' cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

// Callers set errno to 0 before they touch the stream, so a zero here means the failure came
// without a system reason.
void DesktopHost::CheckStats(const char* doing) {
    if (m_StatsFailed || m_Stats) return;
    // Copied before the message is built, since the calls that build it may change errno.
    const int reason = errno;
    m_StatsFailed = true;
    Log::Error("Statistics file '" + m_Options.StatsFile.string() + "' cannot be " + doing + " (" +
               (reason != 0 ? std::strerror(reason) : "the stream failed") + ")");
}

// Once the file is closed, a further call gives the same result again. After an earlier failure
// the flush is skipped, but the file is still closed and the result stays false.
bool DesktopHost::CloseStats() {
    if (!m_Stats.is_open()) return !m_StatsFailed;
    if (!m_StatsFailed) {
        errno = 0;
        m_Stats.flush();
        CheckStats("written");
    }
    errno = 0;
    m_Stats.close();
    CheckStats("closed");
    return !m_StatsFailed;
}

// Statistics and the start signal are handled ahead of the mode test, so they work in both modes.
// In scripted mode the other calls, apart from ConsumePurchase, end without an answer or a log
// line.
void DesktopHost::CallMethod(const std::string& methodName, std::span<const HostArgument> arguments) {
    if (methodName == "SendCustomEvent") {
        WriteStats(arguments);
    } else if (methodName == "OnSDKManagerCreated") {
        // The store hands over what was bought but never consumed, as at every start.
        if (!m_Started && m_Options.Mode == DesktopHostOptions::Kind::Simulated)
            for (const std::string& purchase : m_Pending) Queue(0.0, "OnProductBought", purchase);
        // Set in both modes; a second OnSDKManagerCreated in the same run then does not queue the
        // held purchases again.
        m_Started = true;
    } else if (m_Options.Mode == DesktopHostOptions::Kind::Scripted) {
        // The script answers; the host itself only takes note of consumed purchases.
        if (methodName == "ConsumePurchase")
            if (const std::string* purchase = TextAt(arguments, 0)) Consume(*purchase);
    } else if (methodName == "ShowRewardVideo") {
        ShowRewardVideo();
    } else if (methodName == "BuyProduct") {
        const std::string* productId = TextAt(arguments, 0);
        // A missing product id does not stop the purchase; it goes on with an empty id.
        BuyProduct(productId != nullptr ? *productId : std::string());
    } else if (methodName == "ConsumePurchase") {
        if (const std::string* purchase = TextAt(arguments, 0)) Consume(*purchase);
    } else if (methodName == "ShowInterstitialAD") {
        Log::Info("Desktop host: an interstitial advertisement would show now");
    } else if (methodName == "vibrate") {
        Log::Debug("Desktop host: vibrate");
    } else {
        Log::Warning("Desktop host: the game called '" + methodName + "', which this host does not know");
    }
}

// The frame and time are stored first, because Queue stamps new answers from them: one posted
// during delivery in frame 8 gets frame 9 and so cannot run in this pass.
void DesktopHost::Update(long long frame, double seconds) {
    m_Frame = frame;
    m_Seconds = seconds;
    if (m_AdEnds && seconds >= *m_AdEnds) m_AdEnds.reset();
    // Answers may queue further answers; those wait for a later frame.
    std::vector<Answer> due;
    // Waiting answers move to the front and due ones to the back, both in the order they were
    // queued. At frame 6 and 1.0 s, an answer for frame 6 at 2.0 s stays while one for frame 6 at
    // 1.0 s goes out, even if it was queued later.
    auto keep = std::stable_partition(m_Queue.begin(), m_Queue.end(),
                                      [&](const Answer& a) { return !(a.Frame <= frame && a.Seconds <= seconds); });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(m_Queue.end()));
    // Removed before delivery: m_Deliver may lead back into Queue, which grows m_Queue and would
    // upset a loop running over it.
    m_Queue.erase(keep, m_Queue.end());
    for (const Answer& answer : due) m_Deliver(answer.Method, answer.Argument);
}

void DesktopHost::Post(const std::string& method, const std::string& argument) { Queue(0.0, method, argument); }

// Both limits must be met. Called in frame 10 at 3.0 s with a delay of 1.0, the answer waits for
// frame 11 and 4.0 s; with no delay it still waits for frame 11.
void DesktopHost::Queue(double delaySeconds, std::string method, std::string argument) {
    m_Queue.push_back({m_Frame + 1, m_Seconds + delaySeconds, std::move(method), std::move(argument)});
}

std::optional<double> DesktopHost::AdvertisementLeft() const {
    if (!m_AdEnds) return std::nullopt;
    // Measured from the time of the last Update, so the value stands still within a frame.
    return std::max(0.0, *m_AdEnds - m_Seconds);
}

void DesktopHost::WriteStats(std::span<const HostArgument> arguments) {
    if (!m_Stats.is_open() || m_StatsFailed) return;
    const std::string* name = TextAt(arguments, 0);
    const std::string* json = TextAt(arguments, 1);
    nlohmann::ordered_json line;
    line["frame"] = m_Frame;
    line["name"] = name != nullptr ? nlohmann::ordered_json(*name) : nlohmann::ordered_json();
    nlohmann::ordered_json fields;
    if (json != nullptr) {
        // With exceptions off, unreadable JSON comes back as a discarded value, and the raw text
        // is then written as a string instead. A missing argument leaves the fields null.
        fields = nlohmann::ordered_json::parse(*json, nullptr, false);
        if (fields.is_discarded()) fields = *json;
    }
    line["fields"] = fields;
    errno = 0;
    m_Stats << line.dump() << '\n';
    // Flushed for each line, so that a write error shows at the line that caused it and not at the
    // close.
    m_Stats.flush();
    CheckStats("written");
}

void DesktopHost::ShowRewardVideo() {
    using Ads = DesktopHostOptions::Ads;
    switch (m_Options.AdsMode) {
    case Ads::Complete:
        // The same sum as in Queue: at 2.0 s with a 1.0 s video both give 3.0, and Update clears
        // the video before it delivers the answer.
        m_AdEnds = m_Seconds + m_Options.AdSeconds;
        Queue(m_Options.AdSeconds, "OnRewardVideoCompleted", "");
        break;
    case Ads::Double:
        m_AdEnds = m_Seconds + m_Options.AdSeconds;
        Queue(m_Options.AdSeconds, "OnRewardVideoCompleted", "");
        Queue(m_Options.AdSeconds, "OnRewardVideoCompleted", "");
        break;
    // Fail and Silent leave m_AdEnds alone, as no video is on screen.
    case Ads::Fail: Queue(0.0, "OnVideoFailed", "no video available"); break;
    case Ads::Silent: Log::Info("Desktop host: the rewarded video never answers (--ads silent)"); break;
    }
}

// The failed and malformed cases return before a record is made, so they leave nothing pending.
void DesktopHost::BuyProduct(const std::string& productId) {
    using Purchases = DesktopHostOptions::Purchases;
    if (m_Options.PurchasesMode == Purchases::Fail) {
        Queue(0.0, "OnBoughtFailed", "The purchase was cancelled.");
        return;
    }
    if (m_Options.PurchasesMode == Purchases::Malformed) {
        Queue(0.0, "OnProductBought", "{\"productId\": ");
        return;
    }
    const long long now = WallMilliseconds();
    // The counter tells apart purchases made in the same millisecond; the time tells apart runs,
    // as the counter starts again in each.
    const std::string serial = std::to_string(now) + "-" + std::to_string(++m_PurchaseSerial);
    PurchaseData purchase;
    purchase.orderId = "DESKTOP." + serial;
    purchase.packageName = "vedevuz.desktop";
    purchase.productId = productId;
    purchase.purchaseTime = now;
    purchase.purchaseState = 0;
    purchase.purchaseToken = "desktop-token-" + serial;
    const std::string text = purchase.ToJson().dump();
    // Stored before the answer is queued, so a run that ends before a late delivery still hands
    // the purchase over at the next start.
    m_Pending.push_back(text);
    SavePending();
    const double delay = m_Options.PurchasesMode == Purchases::Late ? m_Options.LateSeconds : 0.0;
    Queue(delay, "OnProductBought", text);
    // Two answers but one pending entry: consuming the second finds nothing and only logs a
    // warning.
    if (m_Options.PurchasesMode == Purchases::Duplicate) Queue(delay, "OnProductBought", text);
}

// The whole text is compared, so the game must hand back the record exactly as it was delivered.
void DesktopHost::Consume(const std::string& purchase) {
    const auto it = std::find(m_Pending.begin(), m_Pending.end(), purchase);
    if (it == m_Pending.end()) {
        Log::Warning("Desktop host: asked to consume a purchase it does not hold: " + purchase);
        return;
    }
    m_Pending.erase(it);
    SavePending();
}

void DesktopHost::LoadPending() {
    if (m_Options.PendingPurchasesFile.empty()) return;
    std::ifstream in(m_Options.PendingPurchasesFile, std::ios::binary);
    if (!in) return; // nothing bought and left unconsumed
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
    // Broken JSON is a discarded value and no array either, so it ends here too.
    if (!list.is_array()) {
        Log::Error("Desktop host: '" + m_Options.PendingPurchasesFile.string() +
                   "' is not a list of purchases; it is left as it is and no purchase is delivered again");
        // Without a path SavePending does nothing, which keeps the unreadable file from being
        // overwritten; this run's purchases then live in memory only.
        m_Options.PendingPurchasesFile.clear();
        return;
    }
    for (const auto& purchase : list)
        if (purchase.is_string()) m_Pending.push_back(purchase.get<std::string>());
}

void DesktopHost::SavePending() const {
    if (m_Options.PendingPurchasesFile.empty()) return;
    const std::filesystem::path file = m_Options.PendingPurchasesFile;
    // An empty list is stored as no file, which LoadPending reads as nothing pending.
    if (m_Pending.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return;
    }
    // Written beside and renamed, so that a crash leaves the old list or the new one.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << nlohmann::json(m_Pending).dump() << '\n';
        out.flush();
        if (!out) {
            Log::Error("Desktop host: cannot write '" + temporary.string() + "'; unconsumed purchases are not kept");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) Log::Error("Desktop host: cannot replace '" + file.string() + "' (" + error.message() + ")");
}

} // namespace Vedevuz
