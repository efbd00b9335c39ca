/*
 * Maps a numeric object type to three function pointers that construct objects of the matching
 * class. Templates stamp out the three functions for each class, a constant table pairs them with
 * type codes by expanding the kind table, and a linear search picks the row. What the functions
 * make comes from plain new and is handed back as a raw pointer.
 */
#include "GSource/Document/GPageObjectFactory.h"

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

// The cast runs before the allocation, so null or an object of another class gives null and
// constructs nothing.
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

struct TypeAndMakers {
    int32_t type;
    GPageObjectMakers makers;
};

// The page, and each kind of page object with the class its row names.
const TypeAndMakers kMakers[] = {
    {GObjectTypeCode::kPage, MakersOf<GPage>()},
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options) \
    {type, MakersOf<kindClass>()},
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName)
#include "GSource/Core/GPageObjectKindTable.inc"
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
};

}  // namespace

// The first matching row wins. Test a pointer before calling through it, since an unmatched type
// gets an empty set.
GPageObjectMakers GetPageObjectMakers(int32_t type)
{
    for (const TypeAndMakers& row : kMakers) {
        if (row.type == type)
            return row.makers;
    }
    return GPageObjectMakers{};
}
