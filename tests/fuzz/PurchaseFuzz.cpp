// Purchase records through the crediting of a running game, with the save's list of credited
// purchases taken from the input too (its first line; the record is the rest). Whatever the
// input, the wallet never shrinks, and a record credited once is never credited again.
#include "FuzzSupport.h"
#include "game/base/GameEntry.h"
#include "game/data/DRCurrency.h"
#include "game/host/SDKStatistics.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContext.h"
#include "game/ui/PurchaseCredit.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace Vedevuz;

// The running game with the shipped "Currency" table, made for the first input.
GameContext& Context() {
    static const Fuzz::TempFolder assets;
    static const std::unique_ptr<GameContext> context = [] {
        GameContextOptions options;
        options.AssetRoot = assets.Path();
        auto made = std::make_unique<GameContext>(std::move(options));
        std::ifstream in(std::filesystem::path(VEDEVUZ_SOURCE_ASSETS) / "DataTables" / "Currency.txt", std::ios::binary);
        const std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        if (!GameEntry::DataTable().CreateDataTable<DRCurrency>("", table, error)) std::abort();
        return made;
    }();
    return *context;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    GameContext& context = Context();
    const std::string text = Fuzz::Text(data, size);
    const std::size_t end = text.find('\n');
    const std::string saved = end == std::string::npos ? std::string() : text.substr(0, end);
    const std::string record = end == std::string::npos ? text : text.substr(end + 1);

    PersistentDataComponent& progress = GameEntry::PersistentData();
    progress.SetStringValue(PurchaseCredit::kCreditedKey, saved, true);
    progress.SetCoinCount(0);
    progress.SetDiamondCount(0);
    PurchaseCredit credit(context.GetFramework().Event());
    const bool first = credit.Credit(record);
    const int coins = progress.GetCoinCount(), diamonds = progress.GetDiamondCount();
    if (coins < 0 || diamonds < 0 || (!first && (coins != 0 || diamonds != 0))) std::abort();
    // Only a record with a token or an order id can be known again.
    std::string error;
    const auto parsed = PurchaseData::Parse(record, error);
    const bool known = parsed && (!parsed->purchaseToken.empty() || !parsed->orderId.empty());
    if (first && credit.Credit(record) && known) std::abort();
    return 0;
}
