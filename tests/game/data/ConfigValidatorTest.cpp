// The start-up checks of the default config: Scene.Main present, an integer and a scene row.
#include "game/data/ConfigValidator.h"
#include "game/data/DRScene.h"
#include "game/shell/GameContextFixture.h"

#include <fstream>
#include <sstream>

namespace Vedevuz {
namespace {

// Runs the start-up validator over small config texts against the shipped scene table and compares
// the messages in full. The scene table is created once and stays for all cases, while each case
// replaces the whole config. A config text has to parse even when its value is wrong, since the
// validator, not the parser, is what must report it.
std::string ShippedText(const std::string& relative) {
    std::ifstream in(std::filesystem::path(VEDEVUZ_SOURCE_ASSETS) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ConfigValidatorTest : public ShellTesting::GameContextFixture {
protected:
    std::vector<std::string> Validate(const std::string& configText) {
        ConfigManager& config = GameEntry::Config();
        // Otherwise Scene.Main from the case before could remain and hide that the next text
        // leaves it out.
        config.RemoveAllConfigs();
        std::string error;
        EXPECT_TRUE(config.ParseConfig(configText, error)) << error;
        return ValidateConfig(config, GameEntry::DataTable(), "Assets/Game/Configs/DefaultConfig.txt");
    }
};

TEST_F(ConfigValidatorTest, SceneMainMustBeAnIntegerNamingASceneRow) {
    CreateTable<DRScene>(ShippedText("DataTables/Scene.txt"));
    const std::string where = "Config 'Assets/Game/Configs/DefaultConfig.txt': ";
    struct Case {
        std::string Config;
        std::string Error; // empty: passes
    };
    // 9 and 0 are integers without a row, while 'one', '1 ' and an empty cell are refused as text
    // and quoted in the message.
    const Case cases[] = {
        {ShippedText("Configs/DefaultConfig.txt"), ""},
        {"\tScene.Main\t8\n", ""},
        {"#\tName\tValue\n\tOther.Value\t1\n", where + "Scene.Main is missing; it names the scene the game opens with"},
        {"\tScene.Main\t9\n", where + "Scene.Main 9 names no row of table 'Scene'"},
        {"\tScene.Main\t0\n", where + "Scene.Main 0 names no row of table 'Scene'"},
        {"\tScene.Main\tone\n", where + "Scene.Main 'one' is not a scene id (an integer alone in its cell)"},
        {"\tScene.Main\t1 \n", where + "Scene.Main '1 ' is not a scene id (an integer alone in its cell)"},
        {"\tScene.Main\t\n", where + "Scene.Main '' is not a scene id (an integer alone in its cell)"},
    };
    for (const Case& c : cases) {
        const auto failures = Validate(c.Config);
        if (c.Error.empty()) {
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(failures.empty()) << c.Config << failures.front();
        } else {
            ASSERT_EQ(failures.size(), 1u) << c.Config;
            EXPECT_EQ(failures[0], c.Error);
        }
    }
}

} // namespace
} // namespace Vedevuz
