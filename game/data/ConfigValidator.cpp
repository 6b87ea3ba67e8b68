// The start-up checks of the default config.
#include "game/data/ConfigValidator.h"

#include "framework/datatable/DataRowReader.h"
#include "game/data/DRScene.h"

namespace Vedevuz {

// Returns at most one message, because each check needs the value the previous one produced; an
// empty list means that no check failed.
std::vector<std::string> ValidateConfig(const ConfigManager& config, const DataTableManager& tables,
                                        const std::string& configAsset) {
    std::vector<std::string> failures;
    const std::string where = "Config '" + configAsset + "': ";
    const std::optional<std::string> main = config.GetString("Scene.Main");
    if (!main) {
        failures.push_back(where + "Scene.Main is missing; it names the scene the game opens with");
        return failures;
    }
    const std::optional<int> id = TryParseInt(*main);
    // TryParseInt accepts blanks around a number, so " 7" would parse; the end characters are
    // tested to refuse it. The empty test must come first, as front and back need a character.
    const bool alone = !main->empty() && main->front() != ' ' && main->back() != ' ';
    if (!id || !alone) {
        failures.push_back(where + "Scene.Main '" + *main + "' is not a scene id (an integer alone in its cell)");
        return failures;
    }
    const auto* scenes = tables.GetDataTable<DRScene>();
    // When the Scene table is not loaded, the row check is skipped without a message.
    if (scenes != nullptr && !scenes->HasDataRow(*id))
        failures.push_back(where + "Scene.Main " + *main + " names no row of table 'Scene'");
    return failures;
}

} // namespace Vedevuz
