// The host bridge's time-away path: how the seconds text is read, and when an offer is made.
#include "game/data/DRParam.h"
#include "game/data/DRUIForm.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UITestFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace Vedevuz {
namespace {

using ShellTesting::ParamRow;
using ShellTesting::Row;

// The text may have spaces around it and a decimal part, which is cut and not rounded: "12.9"
// gives 12. A number too large for int is held at INT_MAX. A result below one gives no value, so
// "0.9" is refused like "0", as are signs, exponents, a missing whole part and trailing letters.
TEST(HBSDKManagerParseIntervalTest, WholeSecondsAreReadAndDecimalsTruncated) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"10800", 10800}, {"12.9", 12}, {" 30 ", 30}, {"5.", 5}, {"007", 7}, {"99999999999", INT_MAX},
        {"0", std::nullopt}, {"0.9", std::nullopt}, {"-5", std::nullopt}, {"-0", std::nullopt},
        {"", std::nullopt}, {"   ", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt},
        {"1e3", std::nullopt}, {".5", std::nullopt}, {"1.2.3", std::nullopt}, {"+5", std::nullopt},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(HBSDKManager::ParseInterval(text), seconds) << "'" << text << "'";
}

class HBSDKManagerBackgroundTest : public UITesting::UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        // The offer's form opens as a plain form here: only whether it is asked for matters.
        WriteAsset(AssetUtility::GetUIFormAsset("OfflineEarning"), UITesting::TestData("ui/TestForm.prefab"));
        CreateTable<DRUIForm>(Row({"13", "OfflineEarning", "OfflineEarning", "Popup", "False"}));
        // The two parameters that the offer's amount depends on. With Offline_Active at 10, nine
        // seconds away do not reach one coin, which the "9" case below uses.
        CreateTable<DRParam>(ParamRow(1, "Offline_Active", "10") + ParamRow(2, "Offline_Limit", "3600"));
    }
    // Counts a form that is still loading as well, because the check runs right after the request,
    // before any frame.
    bool OfferAskedFor() { return UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::OfflineEarning); }
};

// An offer needs both a guide step outside 1 to 3 and a time that yields a coin. The cases vary
// one condition at a time: 10800 seconds fail at steps 1, 2 and 3 but succeed at step 4, and bad
// texts fail at steps 0 and 4.
TEST_F(HBSDKManagerBackgroundTest, TimeAwayOpensTheOfferOnlyPastTheFirstGuidePhasesAndForAPositiveNumber) {
    struct Case {
        int GuideStep;
        const char* Seconds;
        bool Offer;
    };
    const Case cases[] = {
        {1, "10800", false}, {2, "10800", false}, {3, "10800", false}, // the guide holds extra bonuses back
        {0, "0", false},     {4, "-60", false},   {0, "junk", false},  {0, "", false},
        {0, "9", false},     // less than one coin
        {4, "10800", true},  {0, "10800.7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("step ") + std::to_string(c.GuideStep) + ", '" + c.Seconds + "'");
        GameEntry::PersistentData().SetGuideStep(c.GuideStep);
        GameEntry::SDKManager().BackgroundBonus(c.Seconds);
        EXPECT_EQ(OfferAskedFor(), c.Offer);
        // Clears the offer for the next case, whether it is still loading or already open. Each
        // closing gets a frame to take effect; a form left over would make a later "no offer" case
        // fail.
        GameEntry::UI().CloseAllLoadingUIForms();
        RunFrame();
        GameEntry::UI().CloseAllLoadedUIForms();
        RunFrame();
        ASSERT_FALSE(OfferAskedFor());
    }
}

} // namespace
} // namespace Vedevuz
