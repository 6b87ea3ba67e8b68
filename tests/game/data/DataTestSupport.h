// Support for the data-table tests: a fresh game context per test (in-memory preferences,
// temporary asset folder), row builders and a collector of logged errors.
#pragma once

#include "engine/core/Log.h"
#include "framework/datatable/DataRowReader.h"
#include "game/base/GameEntry.h"
#include "game/data/MaterailSetting.h"
#include "game/data/ParamSetting.h"
#include "game/shell/GameContext.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz::DataTesting {

using Testing::TempFolder;

// One row line: cell 0 empty, then the given cells, ending in a line break.
inline std::string Row(std::initializer_list<std::string> cells) {
    std::string line;
    for (const std::string& cell : cells) line += "\t" + cell;
    return line + "\n";
}

// Parses one line into a fresh row of class T (throws DataRowError like the table loader sees).
template <class T>
T ParseRow(const std::string& line) {
    T row;
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    row.ParseDataRow(text);
    return row;
}

// Collects the messages logged at error level while alive.
class ErrorLog {
public:
    ErrorLog()
        : m_Sink([this](LogLevel level, const std::string& message) {
              if (level == LogLevel::Error) m_Errors.push_back(message);
          }) {}
    const std::vector<std::string>& Errors() const { return m_Errors; }

private:
    std::vector<std::string> m_Errors;
    ScopedLogSink m_Sink;
};

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        MaterailSetting::Reset();
        ParamSetting::Reset();
        GameContextOptions options;
        options.AssetRoot = m_Assets.Path();
        m_Context = std::make_unique<GameContext>(std::move(options));
    }
    void TearDown() override {
        m_Context.reset();
        MaterailSetting::Reset();
        ParamSetting::Reset();
    }

    template <class T>
    void CreateTable(const std::string& text) {
        std::string error;
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<T>("", text, error)) << error;
    }

    TempFolder m_Assets;
    std::unique_ptr<GameContext> m_Context;
};

} // namespace Vedevuz::DataTesting
