// Names of the burger results for traces and log messages.
#include "game/base/events/EventEnums.h"

namespace Vedevuz {

const char* MakingFlagName(MakingFlag flag) {
    switch (flag) {
    case MakingFlag::UnKnown: return "UnKnown";
    case MakingFlag::Breaking: return "Breaking";
    case MakingFlag::Successful: return "Successful";
    case MakingFlag::Perfect: return "Perfect";
    case MakingFlag::Failure: return "Failure";
    case MakingFlag::CrazyPerfect: return "CrazyPerfect";
    }
    return "Unnamed";
}

} // namespace Vedevuz
