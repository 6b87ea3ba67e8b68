// A running game with the stand-in form prefab under a few form ids, the shipped currency bar
// and the button sound, for the screen tests.
#pragma once

#include "game/data/DRSound.h"
#include "game/data/DRUIForm.h"
#include "game/shell/TableRows.h"
#include "game/ui/GameUITestSupport.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"

#include <string>

namespace Vedevuz::UITesting {

class UITestFixture : public ShellTesting::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        WriteAsset(AssetUtility::GetUIFormAsset("CurrencyForm"), ShippedAsset("UI/UIForms/CurrencyForm.prefab"));
        const std::string form = TestData("ui/TestForm.prefab");
        for (const char* asset : {"MenuForm", "PauseForm", "RewardForm", "GameReady", "ItemUnlockForm",
                                  "SceneUnlockForm", "StoreForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), form);
        using ShellTesting::Row;
        CreateTable<DRUIForm>(Row({"1", "MenuForm", "MenuForm", "Main", "False"}) +
                              Row({"4", "GamePauseForm", "PauseForm", "Popup", "False"}) +
                              Row({"6", "RewardForm", "RewardForm", "Popup", "False"}) +
                              Row({"9", "ReadyForm", "GameReady", "Popup", "False"}) +
                              Row({"10", "TimesUpForm", "MissingForm", "Popup", "False"}) +
                              Row({"11", "ItemUnlockForm", "ItemUnlockForm", "Popup", "False"}) +
                              Row({"12", "ContinueForm", "PauseForm", "NoSuchGroup", "False"}) +
                              Row({"15", "StoreForm", "StoreForm", "Board", "False"}) +
                              Row({"17", "LevelUnlockForm", "SceneUnlockForm", "Popup", "False"}));
        CreateTable<DRSound>(Row({"1", "button tapped", "ButtonTapped", "0", "False", "1", "0", "100"}));
        WriteAsset(AssetUtility::GetSoundAsset("ButtonTapped"), "tap");
        // The stand-in opens as a plain form under the reward and unlock ids; the tests of those
        // forms register their classes again.
        for (UIFormId id : {UIFormId::RewardForm, UIFormId::ItemUnlockForm, UIFormId::LevelUnlockForm})
            UIExtension::UnregisterUIFormLogic(id);
    }

    void TearDown() override {
        for (UIFormId id : {UIFormId::MenuForm, UIFormId::GamePauseForm, UIFormId::RewardForm, UIFormId::ReadyForm})
            UIExtension::UnregisterUIFormLogic(id);
        GameContextFixture::TearDown();
    }

    UIManager& UI() { return GameEntry::UI(); }

    // Opens the form and completes its load; the open form (null when it did not open).
    UGuiForm* OpenNow(UIFormId id, std::any userData = {}) {
        const auto serial = UIExtension::OpenUIForm(UI(), id, std::move(userData));
        if (!serial) return nullptr;
        RunFrame(0.0f);
        return dynamic_cast<UGuiForm*>(UI().GetUIForm(*serial));
    }

    int ButtonTappedCount() const {
        int count = 0;
        for (const auto& played : *m_PlayedSounds)
            if (played.find("ButtonTapped") != std::string::npos) ++count;
        return count;
    }
};

} // namespace Vedevuz::UITesting
