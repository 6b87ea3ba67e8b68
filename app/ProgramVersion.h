// The program's version, written into recordings: a recording replays only on the version that
// made it (the same input may play out differently on another).
#pragma once

namespace Vedevuz {

inline constexpr const char* kProgramVersion = "0.9.0";

} // namespace Vedevuz
