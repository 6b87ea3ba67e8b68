// The program's version, written into recordings: a recording replays only on the version that
// made it (the same input may play out differently on another).
#pragma once

namespace Vedevuz {

// The project version of the build (CMake's project VERSION; --version adds the git revision).
inline constexpr const char* kProgramVersion = VEDEVUZ_VERSION;

} // namespace Vedevuz
