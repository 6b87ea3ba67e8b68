// Numbering of event record kinds in the order they are first used.
#include "framework/event/GameEventArgs.h"

namespace Vedevuz::Detail {

int NextEventId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1);
}

} // namespace Vedevuz::Detail
