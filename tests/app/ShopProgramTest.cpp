// The shops through the program, with the simulated host and a finger script at design-screen
// points (1080 x 1920): buying and using a bun and a belt (the save keys and the unlock
// statistics), each refusal (not enough coins, not enough diamonds, no price), and a pack bought
// in the coin store whose balance is still there after a restart; the unattended player's
// spending in the shop.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace Vedevuz {
namespace {

using Testing::TempDir;

// Design-screen points: the menu's shop button, the shop's tabs and the button column of its
// first two entries, the dialog that opens on an unlock (a tap anywhere closes it), and the coin
// bar's "+" with the buy button of the store's first row.
constexpr const char* kOpenShop = "2.0 press 960 1460\n2.1 release\n";
constexpr const char* kBunsTab = "3.0 press 160 450\n3.1 release\n";
constexpr const char* kDecorTab = "3.0 press 920 450\n3.1 release\n";
constexpr const char* kBuySecond = "3.6 press 860 950\n3.7 release\n";
constexpr const char* kCloseUnlock = "5.5 press 540 1800\n5.6 release\n";
constexpr const char* kUseSecond = "7.0 press 860 950\n7.1 release\n";
constexpr const char* kOpenCoinStore = "2.0 press 394 80\n2.1 release\n";
constexpr const char* kBuyFirstPack = "3.0 press 700 720\n3.1 release\n";

struct ShopRun {
    int ExitStatus = -1;
    std::string Output;
    std::vector<nlohmann::json> Trace;
    std::vector<nlohmann::json> Stats;
    nlohmann::json Saved;
};

class ShopProgram : public ::testing::Test {
protected:
    std::filesystem::path Save() const { return m_Dir.Path() / "save" / "preferences.json"; }

    // A first short run makes the save; edit changes its integers before the next run.
    void MakeSave(const std::function<void(nlohmann::json&)>& edit) {
        ASSERT_EQ(Run("--frames 30").ExitStatus, 0);
        nlohmann::json saved = nlohmann::json::parse(Testing::ReadFile(Save()));
        edit(saved["int"]);
        Testing::WriteFile(Save(), saved.dump());
    }

    ShopRun Run(const std::string& arguments, const std::string& script = "") {
        const auto trace = m_Dir.Path() / "trace.jsonl";
        const auto stats = m_Dir.Path() / "stats.jsonl";
        std::filesystem::remove(stats);
        std::string args = "--headless --skip-tutorial --save-dir " + Testing::Quote(m_Dir.Path() / "save") + " --trace " +
                           Testing::Quote(trace) + " --stats " + Testing::Quote(stats) + " " + arguments;
        if (!script.empty()) {
            const auto file = m_Dir.Path() / "script.txt";
            Testing::WriteFile(file, script);
            args += " --script " + Testing::Quote(file);
        }
        ShopRun run;
        run.ExitStatus = Testing::RunProgram(args, m_Dir.Path() / "output.txt");
        run.Output = Testing::ReadFile(m_Dir.Path() / "output.txt");
        run.Trace = Testing::ReadTrace(trace);
        if (std::filesystem::exists(stats)) run.Stats = Testing::ReadTrace(stats);
        if (std::filesystem::exists(Save())) run.Saved = nlohmann::json::parse(Testing::ReadFile(Save()))["int"];
        return run;
    }

    static int FormOpens(const ShopRun& run, int id) {
        int count = 0;
        for (const auto& line : Testing::EventsNamed(run.Trace, "form_open")) count += line["id"] == id ? 1 : 0;
        return count;
    }
    static std::vector<nlohmann::json> StatsNamed(const ShopRun& run, const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& line : run.Stats)
            if (line["name"] == name) found.push_back(line["fields"]);
        return found;
    }
    static std::string Logged(const ShopRun& run) {
        std::string logged;
        for (const auto& line : Testing::EventsNamed(run.Trace, "log")) logged += line["message"].get<std::string>() + "\n";
        return logged;
    }

    TempDir m_Dir;
};

constexpr int kTipForm = 8, kItemUnlockForm = 11, kBurgerShop = 5, kStore = 15;

TEST_F(ShopProgram, ABunBoughtWithDiamondsIsPutToUse) {
    MakeSave([](nlohmann::json& saved) {
        saved["DiamondCount"] = 100;
        saved["Level_2"] = 0; // the wheat bun's scene is open
    });
    const ShopRun run = Run("--frames 500", std::string(kOpenShop) + kBunsTab + kBuySecond + kCloseUnlock + kUseSecond);
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(FormOpens(run, kBurgerShop), 1);
    EXPECT_EQ(FormOpens(run, kItemUnlockForm), 1);
    EXPECT_EQ(run.Saved.value("DiamondCount", -1), 40) << "the wheat bun costs 60 diamonds";
    EXPECT_EQ(run.Saved.value("Material_201", -1), 0) << "stored unlocked";
    EXPECT_EQ(run.Saved.value("UseHamburgTop", -1), 201);
    const auto unlocks = StatsNamed(run, "food_unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["type"], 201);
}

TEST_F(ShopProgram, ABeltBoughtWithCoinsIsPutToUse) {
    MakeSave([](nlohmann::json& saved) {
        saved["CoinCount"] = 1500;
        saved["Level_2"] = 0; // the oak belt's scene is open
    });
    const ShopRun run = Run("--frames 500", std::string(kOpenShop) + kDecorTab + kBuySecond + kCloseUnlock + kUseSecond);
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(run.Saved.value("CoinCount", -1), 500);
    EXPECT_EQ(run.Saved.value("Decoration_1002", -1), 0);
    EXPECT_EQ(run.Saved.value("UsedDecoration_Conveyor", -1), 1002);
    const auto unlocks = StatsNamed(run, "decoration_unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["type"], 1002);
}

TEST_F(ShopProgram, WithoutEnoughCoinsOrDiamondsOnlyATipOpens) {
    struct Case {
        const char* Name;
        const char* Tab; // empty: the main page, whose second entry is the egg (150 coins)
        const char* Key;
        int Balance;
        const char* UnlockKey;
    };
    for (const Case& c : {Case{"coins", "", "CoinCount", 149, "Material_10101"}, Case{"diamonds", kBunsTab, "DiamondCount", 59, "Material_201"}}) {
        SCOPED_TRACE(c.Name);
        MakeSave([&c](nlohmann::json& saved) {
            saved[c.Key] = c.Balance;
            saved["Level_2"] = 0;
        });
        const ShopRun run = Run("--frames 300", std::string(kOpenShop) + c.Tab + kBuySecond);
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        EXPECT_EQ(FormOpens(run, kTipForm), 1);
        EXPECT_EQ(FormOpens(run, kItemUnlockForm), 0);
        EXPECT_EQ(run.Saved.value(c.Key, -1), c.Balance) << "nothing taken";
        EXPECT_FALSE(run.Saved.contains(c.UnlockKey));
    }
}

// A coin item without a price cannot be sold: the tables are refused at start, naming the line.
TEST_F(ShopProgram, AnItemSoldWithoutAPriceIsRefusedAtStart) {
    const auto assets = Testing::CopyShippedAssets(m_Dir.Path());
    const auto table = assets / "DataTables" / "Materail.txt";
    std::string text = Testing::ReadFile(table);
    const std::string egg = "\t1\t150\n";
    const auto at = text.find(egg, text.find("Material_Egg_Name"));
    ASSERT_NE(at, std::string::npos);
    text.replace(at, egg.size(), "\t1\t\n");
    Testing::WriteFile(table, text);
    const ShopRun run = Run("--frames 300 --assets " + Testing::Quote(assets), std::string(kOpenShop) + kBuySecond);
    EXPECT_EQ(run.ExitStatus, 1) << run.Output;
    EXPECT_NE(run.Output.find("Data table 'Materail' line 7: a coin or diamond unlock needs a price"), std::string::npos)
        << run.Output;
    EXPECT_EQ(FormOpens(run, kBurgerShop), 0);
}

TEST_F(ShopProgram, APackBoughtInTheStoreIsCreditedOnceAndKeptAfterARestart) {
    MakeSave([](nlohmann::json& saved) { saved["CoinCount"] = 300; });
    for (const char* mode : {"success", "duplicate"}) {
        SCOPED_TRACE(mode);
        const int before = nlohmann::json::parse(Testing::ReadFile(Save()))["int"].value("CoinCount", -1);
        const ShopRun run = Run(std::string("--frames 300 --purchases ") + mode, std::string(kOpenCoinStore) + kBuyFirstPack);
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        EXPECT_EQ(FormOpens(run, kStore), 1);
        const auto tries = StatsNamed(run, "shop_try");
        ASSERT_EQ(tries.size(), 1u);
        EXPECT_EQ(tries[0]["type"], 1);
        EXPECT_EQ(run.Saved.value("CoinCount", -1), before + 2100) << "2000 + 100, once";
        const ShopRun restart = Run("--frames 30");
        ASSERT_EQ(restart.ExitStatus, 0) << restart.Output;
        EXPECT_EQ(restart.Saved.value("CoinCount", -1), before + 2100);
    }
}

TEST_F(ShopProgram, AFailedPurchaseOrNoHostCreditsNothingAndTellsThePlayer) {
    MakeSave([](nlohmann::json& saved) { saved["CoinCount"] = 300; });
    for (const char* host : {"--purchases fail", "--host none"}) {
        SCOPED_TRACE(host);
        const ShopRun run = Run(std::string("--frames 300 ") + host, std::string(kOpenCoinStore) + kBuyFirstPack);
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        EXPECT_EQ(FormOpens(run, kTipForm), 1);
        EXPECT_EQ(run.Saved.value("CoinCount", -1), 300);
    }
}

// The unattended player spends its coins and diamonds in the shop before it plays: items of
// opened kitchens only, buns and decorations put to use, and an entry below the page's view
// dragged into it first.
TEST_F(ShopProgram, TheUnattendedPlayerBuysWhatItCanAffordAndUsesIt) {
    struct Case {
        const char* Name;
        std::map<std::string, int> Save;
        std::vector<std::string> Bought; // in the order of the unlock statistics
        std::map<std::string, int> Used;
        std::vector<std::string> StillLocked;
    };
    const Case cases[] = {
        {"coins first, cheapest first, then diamonds",
         // 79 diamonds do not open scene 4 (80), so they stay for the shop.
         {{"CoinCount", 5000}, {"DiamondCount", 79}, {"Level_2", 0}, {"Level_3", 0}},
         {"food 10101", "food 10201", "decoration 2002", "decoration 1002", "decoration 3003", "food 10302"},
         {{"UsedDecoration_Package", 2002}, {"UsedDecoration_Conveyor", 1002}, {"UsedDecoration_Flag", 3003}},
         {"Material_201", "Material_20203"}}, // too dear after the ham; a closed kitchen's
        {"the last flag of the decorations page",
         {{"CoinCount", 1400}, {"DiamondCount", 0}, {"Level_2", 0}, {"Level_3", 0}, {"Material_10101", 0},
          {"Material_10201", 0}, {"Decoration_2002", 0}, {"Decoration_1002", 0}},
         {"decoration 3003"},
         {{"UsedDecoration_Flag", 3003}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(m_Dir.Path() / "save");
        MakeSave([&c](nlohmann::json& saved) {
            for (const auto& [key, value] : c.Save) saved[key] = value;
        });
        const ShopRun run = Run("--autoplay perfect --levels 1 --autoplay-shop");
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        std::vector<std::string> bought;
        for (const auto& line : run.Stats) {
            const std::string name = line["name"];
            if (name == "food_unlock" || name == "decoration_unlock")
                bought.push_back(name.substr(0, name.find('_')) + " " + std::to_string(line["fields"]["type"].get<int>()));
        }
        EXPECT_EQ(bought, c.Bought);
        for (const std::string& item : c.Bought) {
            const std::string kind = item.substr(0, item.find(' '));
            const std::string key = (kind == "food" ? "Material_" : "Decoration_") + item.substr(item.find(' ') + 1);
            EXPECT_EQ(run.Saved.value(key, -1), 0) << key << " stored unlocked";
        }
        for (const auto& [key, id] : c.Used) EXPECT_EQ(run.Saved.value(key, -1), id) << key;
        for (const std::string& key : c.StillLocked) EXPECT_NE(run.Saved.value(key, -1), 0) << key;
        EXPECT_EQ(FormOpens(run, kBurgerShop), 1) << "one visit, before the level";
    }
}

} // namespace
} // namespace Vedevuz
