// Object type codes: the kind of a model object. The code is fixed when the object is built;
// it selects the factory that makes objects of the kind and the container whose sub-tree
// holds them. Type codes and document-stream tag numbers are different numberings.
#pragma once

#include <cstdint>

using GObjectType = int32_t;

namespace GObjectTypeCode {
inline constexpr GObjectType kNone = 0;
inline constexpr GObjectType kAppBrain = 1;
inline constexpr GObjectType kDDKBrain = 2;
inline constexpr GObjectType kDocument = 3;
inline constexpr GObjectType kDataWorld = 4;
inline constexpr GObjectType kMainWindow = 5;
inline constexpr GObjectType kDataBrowser = 6;
inline constexpr GObjectType kMathEngine = 7;
inline constexpr GObjectType kSourceServer = 8;
inline constexpr GObjectType kTemporaryObjects = 9;
inline constexpr GObjectType kDataSource = 10;
inline constexpr GObjectType kTICalculatorSourceZ80 = 12;
inline constexpr GObjectType kTICalculatorSource68k = 13;
inline constexpr GObjectType kTICalculatorSourceCBL2 = 14;
inline constexpr GObjectType kTICalculatorSourceCBL = 15;
inline constexpr GObjectType kXandelSource = 16;
inline constexpr GObjectType kTextImportSource = 17;
inline constexpr GObjectType kCalcColumnSource = 18;
inline constexpr GObjectType kSerialDevice = 29;
inline constexpr GObjectType kTIBlackLinkDevice = 30;
inline constexpr GObjectType kTIUSBGraphLinkDevice = 31;
inline constexpr GObjectType kDataSet = 34;
inline constexpr GObjectType kFunctionModel = 36;
inline constexpr GObjectType kDataColumn = 37;
inline constexpr GObjectType kPage = 38;
// An object built by the default constructor and not yet filled from another one.
inline constexpr GObjectType kUndefined = 53;
// The codes above, which no kind of page object may take.
inline constexpr GObjectType kCodesOfOtherObjects[] = {kNone,
                                                       kAppBrain,
                                                       kDDKBrain,
                                                       kDocument,
                                                       kDataWorld,
                                                       kMainWindow,
                                                       kDataBrowser,
                                                       kMathEngine,
                                                       kSourceServer,
                                                       kTemporaryObjects,
                                                       kDataSource,
                                                       kTICalculatorSourceZ80,
                                                       kTICalculatorSource68k,
                                                       kTICalculatorSourceCBL2,
                                                       kTICalculatorSourceCBL,
                                                       kXandelSource,
                                                       kTextImportSource,
                                                       kCalcColumnSource,
                                                       kSerialDevice,
                                                       kTIBlackLinkDevice,
                                                       kTIUSBGraphLinkDevice,
                                                       kDataSet,
                                                       kFunctionModel,
                                                       kDataColumn,
                                                       kPage,
                                                       kUndefined};
// The kinds of page objects: one row each in GPageObjectKindTable.inc.
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options) \
    inline constexpr GObjectType kPage##kind = type;
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName)
#include "GSource/Core/GPageObjectKindTable.inc"
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
}  // namespace GObjectTypeCode

// Whether objects of the type are graphs (cartesian, FFT or histogram).
inline constexpr bool IsGraphObjectType(GObjectType type)
{
    return type == GObjectTypeCode::kPageGraphCartesian || type == GObjectTypeCode::kPageGraphFFT ||
           type == GObjectTypeCode::kPageGraphHistogram;
}
