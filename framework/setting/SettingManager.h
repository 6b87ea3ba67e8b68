// The settings store ("Setting." keys), kept in the preference store beside player progress.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <string_view>

namespace Vedevuz {

class SettingManager {
public:
    explicit SettingManager(PreferenceStore& store) : m_Store(store) {}

    bool HasSetting(const std::string& name) const { return m_Store.HasKey(name); }
    void RemoveSetting(const std::string& name) { m_Store.DeleteKey(name); }
    // Whether the setting is held as a text (not a number).
    bool HoldsText(const std::string& name) const { return m_Store.KindOf(name) == PreferenceStore::Kind::String; }

    // Booleans are stored as integers 1 and 0. Any other stored value (another number, a decimal
    // or a text) is logged as an error naming the key and the value, and reads as defaultValue.
    // The name is looked up as given, without building a string of it.
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    void SetBool(const std::string& name, bool value);
    int GetInt(const std::string& name, int defaultValue = 0) const { return m_Store.GetInt(name, defaultValue); }
    void SetInt(const std::string& name, int value) { m_Store.SetInt(name, value); }
    float GetFloat(const std::string& name, float defaultValue = 0.0f) const { return m_Store.GetFloat(name, defaultValue); }
    void SetFloat(const std::string& name, float value) { m_Store.SetFloat(name, value); }
    std::string GetString(const std::string& name, const std::string& defaultValue = {}) const {
        return m_Store.GetString(name, defaultValue);
    }
    void SetString(const std::string& name, const std::string& value) { m_Store.SetString(name, value); }

    // Writes the store to its file now.
    bool Save() { return m_Store.Save(); }

private:
    PreferenceStore& m_Store;
};

} // namespace Vedevuz
