#include "GSource/Document/GDocumentFragmentCheck.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GDamagedFragmentMessage.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFragmentStop.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GCheckedCellValues.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentElementCheck.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/Sources/GSourceServer.h"
#include "Resources/StringIDs.h"

namespace {

using GFragmentStop::kEndOfDataSets;
using GFragmentStop::kEndOfDataWorld;
using GFragmentStop::kEndOfModels;
using GFragmentStop::kEndOfObjects;
using GFragmentStop::kEndOfSources;

using namespace GXMBLTag;

bool IsPageObjectTag(int tag) { return GPage::GetObjectTypeOfTag(tag) != 0; }
bool IsModelTag(int tag) { return tag == kFunctionModel; }
bool IsDataSetTag(int tag) { return tag == kDataSet; }
bool IsSourceTag(int tag) { return tag == kDataFilterSource || tag == kCalcColumnSource; }
bool IsCalcColumnSourceTag(int tag) { return tag == kCalcColumnSource; }

// The element that writes an object of the document, 0 when the document holds none of that
// identifier (objects only kept for undo are not the document's).
int ElementOfDocumentObject(int32_t id)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr || brain->GetDataWorld() == nullptr ||
        brain->GetSourceServer() == nullptr || brain->GetDocument() == nullptr)
        return 0;
    if (GStdObject* data = brain->GetDataWorld()->FindDescendantByID(id)) {
        switch (data->GetType()) {
        case GObjectTypeCode::kDataSet: return kDataSet;
        case GObjectTypeCode::kDataColumn: return kDataColumn;
        case GObjectTypeCode::kFunctionModel: return kFunctionModel;
        default: return -1;
        }
    }
    if (GStdObject* source = brain->GetSourceServer()->FindDescendantByID(id))
        return IsSourceServerType(source->GetType()) ? kDataFilterSource : -1;
    if (GStdObject* object = brain->GetDocument()->FindDescendantByID(id)) {
        const int tag = GPage::GetTagOfObjectType(object->GetType());
        return tag != 0 ? tag : -1;
    }
    return 0;
}

class FragmentWalk {
public:
    FragmentWalk(GFileIO& reader, GCheckedCellValues& cells) : m_Reader(reader), m_Cells(cells) {}

    // The elements of one section, each of a kind it allows, up to its end marker (to the end
    // of the text without one); false after damage.
    bool Section(bool (*allowed)(int), const char* stop)
    {
        for (;;) {
            const int tag = m_Reader.ReadTag();
            const int line = m_Reader.GetLine();
            if (m_Reader.IsDamaged())
                return false;
            if (tag == -3) {
                if (stop != nullptr)
                    m_Reader.ReportDamage(line);
                return stop == nullptr;
            }
            if (tag == -2) {
                // No reader takes an element of unknown name: passed over, as in a document.
                m_Reader.ReadContents();
                continue;
            }
            if (tag == kStop) {
                if (stop == nullptr || m_Reader.ReadContents() != stop)
                    m_Reader.ReportDamage(line);
                return !m_Reader.IsDamaged();
            }
            if (!allowed(tag)) {
                m_Reader.ReportDamage(line);
                return false;
            }
            Element(tag);
            if (m_Reader.IsDamaged())
                return false;
        }
    }

    GDocumentElementCheck& Elements() { return m_Elements; }
    GCheckedCellValues& Cells() { return m_Cells; }

private:
    // The element whose begin tag was just read, to its end, without recursion; groups nested
    // deeper than the Group command makes them are damage.
    void Element(int tag)
    {
        const int outside = m_Reader.GetOpenElementCount() - 1;
        std::vector<int> groups;
        if (tag == kPageGroup)
            groups.push_back(m_Reader.GetOpenElementCount());
        m_Elements.Take(m_Reader, tag);
        while (m_Reader.GetOpenElementCount() > outside) {
            const int inner = m_Reader.ReadTag();
            if (inner == -3)
                return;
            while (!groups.empty() && groups.back() > m_Reader.GetOpenElementCount())
                groups.pop_back();
            if (inner == kPageGroup) {
                groups.push_back(m_Reader.GetOpenElementCount());
                if (static_cast<int>(groups.size()) > GUIGroup::kMaxNestingDepth) {
                    m_Reader.ReportDamage();
                    return;
                }
            }
            if (inner == kColumnCells)
                CellLines();
            else
                m_Elements.Take(m_Reader, inner);
        }
    }

    // The lines of a cells element whose begin tag was just read: each must be one a save
    // writes, as in a document that Open reads. They are looked through where they stand in
    // the text, their numbers kept for the paste's reader.
    void CellLines()
    {
        const int line = m_Reader.GetLine();
        const bool damagedBefore = m_Reader.IsDamaged();
        const std::optional<std::size_t> lines = m_Cells.Take(m_Reader);
        if (!damagedBefore && m_Reader.IsDamaged())
            return;  // the value did not end as it should: the damage is reported at its start
        if (lines.has_value())
            m_Elements.NoteCellLines(m_Reader, lines, line);
        else
            m_Reader.ReportDamage(line + m_Cells.GetLineEndsBeforeDamage());
    }

    GFileIO& m_Reader;
    GCheckedCellValues& m_Cells;
    GDocumentElementCheck m_Elements;
};

// The sections of a page-object fragment after its FileIDString. A fragment of this document
// is pasted without its second data sections (the document holds what they describe); one of
// another document with its second data sections only (they hold what the first hold), so
// only the data sections pasted hold what references may name.
void WalkPageObjects(GFileIO& reader, FragmentWalk& walk, bool foreign)
{
    if (!walk.Section(IsPageObjectTag, kEndOfObjects) || !walk.Section(IsModelTag, kEndOfModels))
        return;
    // A source that several objects need is written once for each.
    walk.Elements().SetRepeatsAllowed(true);
    walk.Elements().SetDeclaring(!foreign);
    // Only the numbers of the sections pasted are kept for the paste's reader.
    walk.Cells().SetKeepingNumbers(!foreign);
    if (!walk.Section(IsDataSetTag, kEndOfDataWorld) || !walk.Section(IsSourceTag, kEndOfSources))
        return;
    walk.Elements().BeginSection();
    walk.Elements().SetDeclaring(foreign);
    walk.Cells().SetKeepingNumbers(foreign);
    if (!walk.Section(IsDataSetTag, kEndOfDataWorld) || !walk.Section(IsSourceTag, kEndOfSources))
        return;
    reader.CheckNothingFollows();
}

}  // namespace

GDocumentFragmentCheck GDocumentFragmentCheck::Of(const std::string& text, Kind kind,
                                                  const std::string& documentFileID)
{
    GTextViewStream in(text);
    GDocumentFragmentCheck check = Of(in, kind, documentFileID);
    // The numbers refer to the stream's text, which goes now.
    check.cellNumbers.clear();
    return check;
}

GDocumentFragmentCheck GDocumentFragmentCheck::Of(GTextViewStream& in, Kind kind,
                                                  const std::string& documentFileID)
{
    GDocumentFragmentCheck check;
    auto reader = std::make_unique<GFileIO>(&in);
    const int first = reader->ReadTag();
    if (first == -3)
        return check;  // nothing to paste
    bool own = false;
    if (first == kFileIDString) {
        own = reader->ReadTextContents() == documentFileID;
    } else if (kind == Kind::kPageObjects) {
        // Without its FileIDString a page-object fragment counts as this document's own and is
        // read from its start.
        own = true;
        in.clear();
        in.seekg(0);
        reader = std::make_unique<GFileIO>(&in);
    } else if (first >= 0) {
        reader->SkipTag(first);  // the data browser's paste drops a first element of another kind
    } else {
        reader->ReportDamage(1);
    }
    GCheckedCellValues cells(in.view(), check.cellNumbers);
    // Cell lines are judged as a paste reads them, as they always were; only a paste of page
    // objects takes the numbers (of the sections it reads).
    cells.SetJudgingAsRead(true);
    cells.SetKeepingNumbers(kind == Kind::kPageObjects);
    FragmentWalk walk(*reader, cells);
    walk.Elements().SetLooseListeners(true);
    if (!reader->IsDamaged()) {
        if (kind == Kind::kPageObjects)
            WalkPageObjects(*reader, walk, !own);
        else if (walk.Section(IsDataSetTag, kEndOfDataSets))
            walk.Section(IsCalcColumnSourceTag, nullptr);
    }
    if (!reader->IsDamaged()) {
        const GDocumentElementCheck::OutsideObjects outside = ElementOfDocumentObject;
        walk.Elements().CheckReferences(*reader, own ? &outside : nullptr);
    }
    check.damaged = reader->IsDamaged();
    check.damageLine = reader->GetDamageLine();
    // Only a fragment that is pasted keeps what was converted on the way.
    if (check.damaged)
        check.cellNumbers.clear();
    return check;
}

bool GDocumentFragmentCheck::Refuses(const std::string& text, Kind kind,
                                     const std::string& documentFileID)
{
    const GDocumentFragmentCheck check = Of(text, kind, documentFileID);
    if (!check.damaged)
        return false;
    ReportDamagedFragment(check.damageLine);
    return true;
}
