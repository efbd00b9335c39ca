#include "GSource/Document/GPageObjectFactory.h"

#include <array>

#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "GSource/Graphs/GUIHelperDataStatistics.h"
#include "GSource/Graphs/GUIHelperLegend.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUIOval.h"
#include "GSource/PageObjects/GUIRect.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/PageObjects/GUIText.h"

namespace {

template <class Kind>
GStdObject* MakeDefault()
{
    return new Kind();
}

template <class Kind>
GStdObject* MakeCopy(GStdObject* given)
{
    auto* source = dynamic_cast<Kind*>(given);
    return source != nullptr ? new Kind(source) : nullptr;
}

template <class Kind>
GStdObject* MakeWithParent(int32_t type, GStdObject* parent)
{
    return new Kind(type, parent);
}

template <class Kind>
constexpr GPageObjectMakers MakersOf()
{
    return GPageObjectMakers{&MakeDefault<Kind>, &MakeCopy<Kind>, &MakeWithParent<Kind>};
}

constexpr int32_t kFirstType = GObjectTypeCode::kPage;
constexpr int32_t kLastType = GObjectTypeCode::kPageText;

// One row per type from 38 to 52.
const std::array<GPageObjectMakers, kLastType - kFirstType + 1> kMakers = {
    MakersOf<GPage>(),                    // 38 Page
    MakersOf<GUIGraphCartesian>(),        // 39 PageGraphCartesian
    MakersOf<GUIGraphFFT>(),              // 40 PageGraphFFT
    MakersOf<GUIGraphHistogram>(),        // 41 PageGraphHistogram
    MakersOf<GUIGroup>(),                 // 42 PageGroup
    MakersOf<GUIHelperLegend>(),          // 43 PageHelperLegend
    MakersOf<GUIHelperDataIntegral>(),    // 44 PageHelperDataIntegral
    MakersOf<GUIHelperDataCurveFit>(),    // 45 PageHelperDataCurveFit
    MakersOf<GUIHelperDataStatistics>(),  // 46 PageHelperDataStatistics
    MakersOf<GUIHelperPointsTangent>(),   // 47 PageHelperPointsTangent
    MakersOf<GUIOval>(),                  // 48 PageOval
    MakersOf<GUIRect>(),                  // 49 PageRectangle
    MakersOf<GUIText>(),                  // 50 PageStaticText
    MakersOf<GUITable>(),                 // 51 PageTable
    MakersOf<GUIText>(),                  // 52 PageText
};

}  // namespace

GPageObjectMakers GetPageObjectMakers(int32_t type)
{
    if (type < kFirstType || type > kLastType)
        return GPageObjectMakers{};
    return kMakers[static_cast<std::size_t>(type - kFirstType)];
}
