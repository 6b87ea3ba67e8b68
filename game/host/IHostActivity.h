// The host activity as the game reaches it: one method call by name with its arguments. On a
// phone this is the activity that runs the game; on the desktop a simulated or scripted host.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Vedevuz {

// One argument of a host call: absent (a null reference), a text or an integer.
using HostArgument = std::variant<std::nullptr_t, std::string, int>;

class IHostActivity {
public:
    virtual ~IHostActivity() = default;
    // The arguments are read during the call only: a caller may keep them anywhere (a vector, an
    // array on its stack).
    virtual void CallMethod(const std::string& methodName, std::span<const HostArgument> arguments) = 0;
    // The same for a braced list of arguments.
    void CallMethod(const std::string& methodName, std::initializer_list<HostArgument> arguments) {
        CallMethod(methodName, std::span<const HostArgument>(arguments.begin(), arguments.size()));
    }

protected:
    IHostActivity() = default;
    IHostActivity(const IHostActivity&) = default;
    IHostActivity& operator=(const IHostActivity&) = default;
};

} // namespace Vedevuz
