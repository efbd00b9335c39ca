// The texts of the Stop elements that end the sections of a clipboard fragment: written by
// Copy, read by Paste and required by the fragment check, so all three name them from here.
#pragma once

namespace GFragmentStop {
inline constexpr const char* kEndOfObjects = "End of GUIObjects";
inline constexpr const char* kEndOfModels = "End of CurveFit FunctionModels";
inline constexpr const char* kEndOfDataWorld = "End of DataWorld Objects";
inline constexpr const char* kEndOfSources = "End of SourceServer Objects";
inline constexpr const char* kEndOfDataSets = "End of DataSets and Columns";
}  // namespace GFragmentStop
