// The settings store's booleans, kept as the integers 1 and 0.
#include "framework/setting/SettingManager.h"

namespace Vedevuz {

bool SettingManager::GetBool(const std::string& name, bool defaultValue) const {
    return m_Store.GetInt(name, defaultValue ? 1 : 0) != 0;
}

void SettingManager::SetBool(const std::string& name, bool value) { m_Store.SetInt(name, value ? 1 : 0); }

} // namespace Vedevuz
