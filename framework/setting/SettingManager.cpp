// The settings store's booleans, kept as the integers 1 and 0; a stored value of another kind or
// number is reported and reads as the default.
#include "framework/setting/SettingManager.h"

#include "engine/core/Log.h"

namespace Vedevuz {

namespace {

// Reads and writes yes-or-no settings through the preference store. GetBool asks the store for the
// kind of the value first, and that kind picks the typed getter, so a decimal or a text is not
// read as an integer. SetBool writes the very form that GetBool accepts.
const char* DefaultText(bool value) { return value ? "true" : "false"; }

} // namespace

bool SettingManager::GetBool(std::string_view name, bool defaultValue) const {
    switch (m_Store.KindOf(name)) {
    // A key that was never set is an ordinary case, so it gives the default without a log line.
    case PreferenceStore::Kind::None: return defaultValue;
    case PreferenceStore::Kind::Int: {
        const int value = m_Store.GetInt(name, defaultValue ? 1 : 0);
        // A stored 2 does not count as true: it falls through to the error and the default.
        if (value == 0 || value == 1) return value == 1;
        Log::Error("Setting '" + std::string(name) + "' holds " + std::to_string(value) + ", which is not a boolean (0 or 1); " +
                   DefaultText(defaultValue) + " is used");
        return defaultValue;
    }
    case PreferenceStore::Kind::Float:
        Log::Error("Setting '" + std::string(name) + "' holds the decimal " + std::to_string(m_Store.GetFloat(name)) +
                   ", which is not a boolean (0 or 1); " + DefaultText(defaultValue) + " is used");
        return defaultValue;
    case PreferenceStore::Kind::String:
        Log::Error("Setting '" + std::string(name) + "' holds the text \"" + m_Store.GetString(std::string(name)) +
                   "\", which is not a boolean (0 or 1); " + DefaultText(defaultValue) + " is used");
        return defaultValue;
    }
    return defaultValue;
}

void SettingManager::SetBool(const std::string& name, bool value) { m_Store.SetInt(name, value ? 1 : 0); }

} // namespace Vedevuz
