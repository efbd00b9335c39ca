// Which dialog the dialog fuzz target opens for a document. A run opens one: opening every dialog
// a document reaches cost each run a few dozen windows, and most of the time went to making,
// laying out and drawing windows whose texts an earlier run had already shown. The input's
// length chooses it, so that the fuzzer's mutations reach every dialog of a document, and the
// seeds, padded to the lengths that choose them, reach each one they stand for.
// Shared with the test that writes the seeds; it uses the core only, not the windows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIObject.h"

namespace FuzzDialogs {

// A document of many objects would give hundreds of dialogs to choose from; a few of each kind
// show what its texts do to the windows.
constexpr int kMaxObjectsOfAKind = 3;

enum class Kind {
    kObjectOptions,
    kPageOptions,
    kPageInfo,
    kDataSet,
    kSort,
    kColumn
};

// One dialog a document reaches, and how to open it through the program's own commands. Each
// opener looks what it opens up again, as an earlier dialog may have changed the document.
struct Dialog {
    Kind kind;
    std::function<void(GApplicationBrain&)> open;
};

// The identifiers of the first few children of that type.
inline std::vector<int32_t> FirstIDsOfType(const GStdObject& parent, int32_t type)
{
    std::vector<int32_t> ids;
    for (GStdObject* child : parent.GetChildrenOfType(type)) {
        if (static_cast<int>(ids.size()) == kMaxObjectsOfAKind)
            break;
        ids.push_back(child->GetID());
    }
    return ids;
}

// The last object on the page: with one kind of object to a seed, the kind the seed stands for.
inline GUIObject* LastObject(GPage& page)
{
    const GStdObjectList& children = page.GetChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto* object = dynamic_cast<GUIObject*>(*child))
            return object;
    return nullptr;
}

inline GPage* CurrentPageAt(GApplicationBrain& brain, int32_t n)
{
    GDocument& document = *brain.GetDocument();
    if (n >= document.GetNumPages())
        return nullptr;
    document.SetCurrentPage(n, false);
    return document.GetCurrentPage();
}

// Every dialog the document reaches, in a fixed order: the options of the last object on the
// first page, the options and information of the first few pages, then for the first few data
// sets their own dialog, Sort, and the sheets of their first few columns (which hold the
// columns' options pages too).
inline std::vector<Dialog> DialogsOf(GApplicationBrain& brain)
{
    std::vector<Dialog> dialogs;
    GDocument& document = *brain.GetDocument();
    if (GPage* first = document.GetPage(0); first != nullptr && LastObject(*first) != nullptr)
        dialogs.push_back({Kind::kObjectOptions, [](GApplicationBrain& brain) {
                               if (GPage* page = CurrentPageAt(brain, 0))
                                   if (GUIObject* object = LastObject(*page))
                                       page->EditOptionsOfSelectionWith(object);
                           }});
    const int32_t pages = std::min<int32_t>(document.GetNumPages(), kMaxObjectsOfAKind);
    for (int32_t n = 0; n < pages; ++n) {
        dialogs.push_back({Kind::kPageOptions, [n](GApplicationBrain& brain) {
                               if (GPage* page = CurrentPageAt(brain, n))
                                   page->EditPageOptions();
                           }});
        dialogs.push_back({Kind::kPageInfo, [n](GApplicationBrain& brain) {
                               if (GPage* page = CurrentPageAt(brain, n))
                                   page->ShowPageInfoDialog();
                           }});
    }
    GDataWorld& world = *brain.GetDataWorld();
    for (int32_t set : FirstIDsOfType(world, GObjectTypeCode::kDataSet)) {
        dialogs.push_back({Kind::kDataSet, [set](GApplicationBrain& brain) {
                               brain.GetDataWorld()->EditDataSet(&set);
                           }});
        dialogs.push_back({Kind::kSort, [set](GApplicationBrain& brain) {
                               brain.GetDataWorld()->SortDataSet(&set);
                           }});
        if (const GStdObject* owner = world.GetDataSet(set))
            for (int32_t column : FirstIDsOfType(*owner, GObjectTypeCode::kDataColumn))
                dialogs.push_back({Kind::kColumn, [column](GApplicationBrain& brain) {
                                       const std::vector<int32_t> columns{column};
                                       brain.GetDataWorld()->EditColumns(&columns);
                                   }});
    }
    return dialogs;
}

// The dialog an input of that length opens among the document's; none when it reaches none.
inline std::size_t ChosenDialog(std::size_t inputLength, std::size_t dialogs)
{
    return dialogs == 0 ? 0 : inputLength % dialogs;
}

// The input padded with line ends, which a document reads past, to the first length at or after
// its own that chooses the dialog.
inline std::size_t LengthChoosing(std::size_t length, std::size_t dialog, std::size_t dialogs)
{
    while (ChosenDialog(length, dialogs) != dialog)
        ++length;
    return length;
}

}  // namespace FuzzDialogs
