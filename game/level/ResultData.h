// The outcome of one level, handed to the result form as its user data.
#pragma once

namespace Vedevuz {

struct ResultData { int PerfectCount = 0; int SuccessCount = 0; int FailedCount = 0; int TotalScore = 0; };

} // namespace Vedevuz
