// The checks that the option dialogs of the graphs run at OK. The graphs own them (they show
// their own messages); the dialog runner hands them to the dialogs, which map the answers to
// the page and control to go back to. An empty check accepts everything. The cartesian
// checks answer a GOptionsProblem.
#pragma once

#include <cstdint>
#include <functional>

struct GCartesianGraphOptions;
struct GFFTGraphOptions;
struct GHistogramGraphOptions;
struct GXAxisOptions;
struct GYAxisOptions;

// The histogram check's answers.
namespace HistogramOptionCheck {
inline constexpr int32_t kBadBinSize = 0;
inline constexpr int32_t kBadBinStart = 1;
inline constexpr int32_t kNoColumnsDeclined = 2;
inline constexpr int32_t kAccepted = 3;
}  // namespace HistogramOptionCheck

// The FFT check's answers.
namespace FFTOptionCheck {
inline constexpr int32_t kNoBaseColumnDeclined = 0;
inline constexpr int32_t kNoDataColumnsDeclined = 1;
inline constexpr int32_t kAccepted = 2;
}  // namespace FFTOptionCheck

template <class Record>
using GraphOptionsCheck = std::function<int32_t(const Record&)>;

// Runs the check on a copy of the record, as the checks expect; no check answers accepted.
template <class Record>
int32_t RunGraphOptionsCheck(const GraphOptionsCheck<Record>& check, const Record& record,
                             int32_t accepted = 0)
{
    if (!check)
        return accepted;
    const Record copy = record;
    return check(copy);
}
