// Input script texts: any input is either a script or refused with "<source>:<line>: reason".
#include "FuzzSupport.h"
#include "app/InputScript.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vedevuz;
    Fuzz::QuietLog();
    std::string error;
    const auto script = InputScript::Parse(Fuzz::Text(data, size), "fuzz.txt", error);
    if (!script && error.rfind("fuzz.txt:", 0) != 0) std::abort();
    return 0;
}
