/*
 * Maps a decoration type to its name, a string literal the caller must not free.
 */
#include "game/base/DataEnums.h"

namespace Vedevuz {

const char* DecorationTypeName(DecorationType type) {
    switch (type) {
    case DecorationType::Conveyor: return "Conveyor";
    case DecorationType::Package: return "Package";
    case DecorationType::Flag: return "Flag";
    }
    // Reached only by a number cast to the enum without an enumerator, such as 0.
    return nullptr;
}

} // namespace Vedevuz
