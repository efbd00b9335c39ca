#include "GSource/Graphs/GUIGraphFFT.h"

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Graphs/GFFTGraphOptions.h"

namespace {
constexpr int kStringNoBaseColumn = 20456;
constexpr int kStringNoFFTColumns = 20457;
constexpr int32_t kAccepted = 0;
constexpr int32_t kNoBaseColumnDeclined = 1;
constexpr int32_t kNoDataColumnsDeclined = 2;
}  // namespace

int32_t GUIGraphFFT::ValidateOptions(const GFFTGraphOptions& options)
{
    if (options.baseColumnNameSet && options.baseColumnName.empty())
        return MessageBoxYesNo(kStringNoBaseColumn) ? kAccepted : kNoBaseColumnDeclined;
    if (options.dataColumnIDsSet && options.dataColumnIDs.empty())
        return MessageBoxYesNo(kStringNoFFTColumns) ? kAccepted : kNoDataColumnsDeclined;
    return kAccepted;
}
