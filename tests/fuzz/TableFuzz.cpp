// Table texts through the table reader with every row class of the game, and through the config
// reader: any input is either read or refused with an error naming the line.
#include "FuzzSupport.h"
#include "framework/config/ConfigManager.h"
#include "framework/datatable/DataTable.h"
#include "game/data/DRConveyor.h"
#include "game/data/DRConveyorLayout.h"
#include "game/data/DRCurrency.h"
#include "game/data/DRDecoration.h"
#include "game/data/DREntity.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRMusic.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRParam.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRTarget.h"
#include "game/data/DRUIForm.h"

#include <cstdlib>

namespace {

using namespace Vedevuz;

// Feeds the same text to one table for each listed row class and then to the config reader,
// holding both to one rule: a refusal leaves nothing stored and its error starts with the line.
// The prefix is matched at position 0 only, so an error that mentions a line further in aborts the
// run.
void RequireLineNamed(bool ok, const std::string& error) {
    if (!ok && error.rfind("line ", 0) != 0) std::abort();
}

template <class Row>
void ParseWith(const std::string& text) {
    DataTable<Row> table("Fuzz");
    std::string error;
    const bool ok = table.ParseText(text, error);
    RequireLineNamed(ok, error);
    if (!ok && table.Count() != 0) std::abort();
}

// The fold over the comma runs the row classes left to right on the same text, so a new row class
// is covered by adding it to the caller's list.
template <class... Rows>
void ParseWithEveryRowClass(const std::string& text) {
    (ParseWith<Rows>(text), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const std::string text = Fuzz::Text(data, size);
    ParseWithEveryRowClass<DRConveyor, DRConveyorLayout, DRCurrency, DRDecoration, DREntity, DRMaterail, DRMusic,
                           DROfflineCoinUpgrade, DRParam, DRPerfectTimeUpgrade, DRPlayTimeUpgrade, DRScene, DRSound,
                           DRTarget, DRUIForm>(text);

    ResourceLoader resources{std::filesystem::path{}};
    EventPool events;
    ConfigManager config(resources, events);
    std::string error;
    const bool ok = config.ParseConfig(text, error);
    RequireLineNamed(ok, error);
    if (!ok && config.Count() != 0) std::abort();
    return 0;
}
