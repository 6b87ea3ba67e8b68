// A fresh running game per test: an in-memory preference store, a temporary asset folder, a
// sound backend that records what plays, and helpers to create tables from text.
#pragma once

#include "engine/prefab/Prefab.h"
#include "framework/sound/SoundManager.h"
#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/data/MaterailSetting.h"
#include "game/data/ParamSetting.h"
#include "game/level/GameStateHelper.h"
#include "game/shell/GameContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Vedevuz::ShellTesting {

// Records the asset name of every sound that starts playing.
class RecordingSoundBackend final : public ISoundBackend {
public:
    explicit RecordingSoundBackend(std::shared_ptr<std::vector<std::string>> played) : m_Played(std::move(played)) {}
    void Play(int, const std::string& assetName, const std::shared_ptr<Asset>&, const PlaySoundParams&, float) override {
        m_Played->push_back(assetName);
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}

private:
    std::shared_ptr<std::vector<std::string>> m_Played;
};

class GameContextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatics();
        static std::atomic<int> serial{0};
        m_AssetRoot = std::filesystem::temp_directory_path() /
                      ("vedevuz-shell-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(m_AssetRoot);
        GameContextOptions options;
        options.AssetRoot = m_AssetRoot;
        options.SoundBackend = std::make_unique<RecordingSoundBackend>(m_PlayedSounds);
        m_Context = std::make_unique<GameContext>(std::move(options));
    }

    void TearDown() override {
        m_Context.reset();
        ResetStatics();
        std::error_code ignored;
        std::filesystem::remove_all(m_AssetRoot, ignored);
    }

    static void ResetStatics() {
        GameStateHelper::Reset();
        Global::Reset();
        ParamSetting::Reset();
        MaterailSetting::Reset();
    }

    // Creates the main table of row class T from text (lines of TAB-separated cells).
    template <class T>
    void CreateTable(const std::string& text) {
        std::string error;
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<T>("", text, error)) << error;
    }

    // Writes a file of the asset folder for an asset name ("Assets/Game/...").
    void WriteAsset(const std::string& assetName, const std::string& content) {
        const std::filesystem::path file = GameEntry::Resource().ResolvePath(assetName);
        ASSERT_FALSE(file.empty()) << assetName;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // One frame of the framework: loads complete, timers run, events are delivered.
    void RunFrame(float seconds = 0.02f) { GameEntry::Base().Update(seconds, seconds); }

    PreferenceStore& Store() { return GameEntry::GetEngine().Preferences(); }

    // A full-screen UI image that takes every touch; returns it so that a test can remove it.
    GameObject* CoverScreenWithUI() {
        std::string error;
        auto prefab = PrefabAsset::Parse("Assets/Game/UI/UIForms/Cover.prefab", R"({
          "name": "Cover",
          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                         {"type": "Canvas", "sortingOrder": 0}],
          "children": [{"name": "Image", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image"}]}]})",
                                         error);
        EXPECT_NE(prefab, nullptr) << error;
        if (prefab == nullptr) return nullptr;
        return &GameEntry::UI().InstanceRoot().AdoptChild(prefab->Instantiate());
    }

    std::filesystem::path m_AssetRoot;
    std::shared_ptr<std::vector<std::string>> m_PlayedSounds = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<GameContext> m_Context;
};

} // namespace Vedevuz::ShellTesting
