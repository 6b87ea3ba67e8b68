// The host activity as the game reaches it: one method call by name with its arguments. On a
// phone this is the activity that runs the game; on the desktop a simulated or scripted host.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace Vedevuz {

// One argument of a host call: absent (a null reference), a text or an integer.
using HostArgument = std::variant<std::nullptr_t, std::string, int>;

class IHostActivity {
public:
    virtual ~IHostActivity() = default;
    virtual void CallMethod(const std::string& methodName, const std::vector<HostArgument>& arguments) = 0;

protected:
    IHostActivity() = default;
    IHostActivity(const IHostActivity&) = default;
    IHostActivity& operator=(const IHostActivity&) = default;
};

} // namespace Vedevuz
