// GDocument: the Document element of the document stream, written and read.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GBuildDate.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/PageObjects/GUIObject.h"
#include "GSource/Sources/GSourceServer.h"
#include "Resources/StringIDs.h"

namespace {

const char* const kSourceName = "GSource/GDocumentStream";
// Written to each document as it stands; the value found in a file goes to m_nCreatorOSAsRead and
// is not written back.
constexpr int kCreatorOS = 2;

std::string FlagText(bool flag) { return flag ? "1" : "0"; }

// A flag is true only when its leading integer is exactly 1, the form FlagText writes; a 2 or a -1
// reads as false.
bool ReadFlag(GFileIO& reader) { return LeadingIntegerClamped(reader.ReadContents()) == 1; }

int32_t ReadNumber(GFileIO& reader) { return LeadingIntegerClamped(reader.ReadContents()); }

// Four finite numbers with right > left and bottom > top; false (rect untouched) otherwise,
// since the page is laid out again by dividing by the rectangle's size.
bool ParsePageBounds(const std::string& text, GDoubleRect* rect)
{
    std::istringstream words(text);
    double values[4];
    // The order is left, top, right, bottom, as WriteToXMBL writes them. Fewer than four words
    // fail; words after the fourth are not looked at.
    for (double& value : values) {
        std::string word;
        if (!(words >> word) || !ReadDocumentNumber(word, &value) || !std::isfinite(value))
            return false;
    }
    // Equal edges fail as well: "0 0 0 600" gives 0 > 0 for the width, so the caller's rectangle
    // stays as it was, while "0 0 800 600" is accepted.
    if (!(values[2] > values[0]) || !(values[3] > values[1]))
        return false;
    *rect = GDoubleRect(values[0], values[1], values[2], values[3]);
    return true;
}

}  // namespace

// Scans the whole table for the smallest distance, so the choices need no order, but there must be
// at least one. The comparison is strict, so on a tie the earlier entry stays: were 5 and 9
// neighbours in the table, in that order, a count of 7 would give 5.
int32_t GDocument::NearestPointCountChoice(long count)
{
    int32_t best = kPointCountChoices.front();
    for (int32_t choice : kPointCountChoices) {
        if (std::labs(count - choice) < std::labs(count - best))
            best = choice;
    }
    return best;
}

// ---- Writing ----

void GDocument::WriteToXMBL(std::ostream& out)
{
    // Free text goes through WriteTextLeaf and comes back through ReadTextContents, while numbers
    // and flags use WriteLeaf and ReadContents. A new setting needs the matching pair here and in
    // ReadSettingElement.
    GFileIO::WriteBeginTag(out, GXMBLTag::kDocument, true);
    GFileIO::WriteLeaf(out, GXMBLTag::kVersion, LoadResourceString(GStringID::k30FC4));
    GFileIO::WriteLeaf(out, GXMBLTag::kApplicationBuildDateTime, "  " + GetBuildDateString() + " ");
    GFileIO::WriteTextLeaf(out, GXMBLTag::kCopyright, LoadResourceString(GStringID::kCopyright));
    GFileIO::WriteTextLeaf(out, GXMBLTag::kFileName, m_UserFileName);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kFileIDString, m_FileIDString);
    GFileIO::WriteLeaf(out, GXMBLTag::kCreatorOS, std::to_string(kCreatorOS));
    GFileIO::WriteLeaf(out, GXMBLTag::kRadians, FlagText(m_bRadians));
    GFileIO::WriteLeaf(out, GXMBLTag::kNumDerivativePoints, std::to_string(m_nNumDerivativePoints));
    GFileIO::WriteLeaf(out, GXMBLTag::kNumSmoothingPoints, std::to_string(m_nNumSmoothingPoints));
    GFileIO::WriteTextLeaf(out, GXMBLTag::kCreationDateTime, m_CreationDateTime);
    // Taken at each write, unlike the creation time, which is kept and read back; two writes of an
    // unchanged document can therefore differ here.
    GFileIO::WriteTextLeaf(out, GXMBLTag::kModifiedDateTime, GetDateTimeString());
    GFileIO::WriteLeaf(out, GXMBLTag::kPageView, std::to_string(m_nPageView));
    GPage* page = GetCurrentPage();
    // Without a current page the default rectangle is written. Should it have no width or height,
    // ParsePageBounds turns it down when the file is read.
    const GDoubleRect bounds = page != nullptr ? page->GetBounds() : GDoubleRect();
    GFileIO::WriteLeaf(out, GXMBLTag::kPageBounds,
                       DoubleToDocumentText(bounds.left) + " " + DoubleToDocumentText(bounds.top) +
                           " " + DoubleToDocumentText(bounds.right) + " " +
                           DoubleToDocumentText(bounds.bottom));
    GFileIO::WriteLeaf(out, GXMBLTag::kPrinterOrientation, FlagText(m_bPortrait));
    GFileIO::WriteLeaf(out, GXMBLTag::kMathType, std::to_string(m_nMathType));
    GFileIO::WriteLeaf(out, GXMBLTag::kAllowOptionsDialogs, FlagText(m_bAllowOptionsDialogs));
    GFileIO::WriteLeaf(out, GXMBLTag::kAllowAutoCurveFit, FlagText(m_bAllowAutoCurveFit));
    // One leaf for each fit, in list order; reading appends them one by one, which keeps that
    // order.
    for (const std::string& fit : m_CustomCurveFits)
        GFileIO::WriteTextLeaf(out, GXMBLTag::kCustomCurveFit, fit);
    GApplicationBrain* brain = GetApplicationBrain();
    GMainWindow* mainWindow = brain != nullptr ? brain->GetMainWindow() : nullptr;
    GDataBrowser* browser = mainWindow != nullptr ? mainWindow->GetDataBrowser() : nullptr;
    // A live browser refreshes the stored state first. Without one, the state last held, such as
    // that read from a file, is written again, so the selection and expansion survive a save with
    // no browser, though the visible flag is then 0.
    if (browser != nullptr)
        m_DataBrowserState = browser->GetState();
    GFileIO::WriteLeaf(out, GXMBLTag::kDataBrowserVisible,
                       FlagText(browser != nullptr && browser->IsVisible()));
    GFileIO::WriteLeaf(out, GXMBLTag::kDataBrowserSelected,
                       IntVectorToText(m_DataBrowserState.m_SelectedIDs));
    GFileIO::WriteLeaf(out, GXMBLTag::kDataBrowserExpanded,
                       IntVectorToText(m_DataBrowserState.m_ExpandedDataSetIDs));
    GFileIO::WriteLeaf(out, GXMBLTag::kAutoscaleFromZero, FlagText(m_bAutoscaleFromZero));
    // The children, pages among them, go out before the data world and the source server, so a
    // reader meets a page before the data it may refer to. ReadFromXMBL counts on this being
    // settled only at its end.
    SendMessageToChildren(GTempMsg::kWriteToXMBLStream, &out, true);
    // Both managers are reached by their fixed identifiers. One that is not found is passed over,
    // and the document is written without its part.
    for (int32_t manager : {GFixedObjectID::kDataWorld, GFixedObjectID::kSourceServer}) {
        if (GStdObject* object = GetObjectPtrFromID(manager))
            object->Message(GTempMsg::kWriteToXMBLStream, &out);
    }
    GFileIO::WriteEndTag(out, GXMBLTag::kDocument, true);
}

// ---- Reading ----

void GDocument::ReadFromXMBL(GFileIO& reader)
{
    GStdUndoObject::ReadFromXMBL(reader);
    // Updating waits until the whole element is read, because pages stand in the stream ahead of
    // the data sets and sources; a page updated earlier could look for data not yet there.
    for (GStdObject* child : m_Children) {
        child->Message(GCoreMsg::kUpdateOSData, nullptr);
        child->Message(GPageMsg::kOSFinishLayering, nullptr);
        child->SendMessageToChildren(GCoreMsg::kUpdateOSData, nullptr, true);
    }
    if (GPage* page = GetCurrentPage()) {
        page->SendMessageToChildren(GViewMsg::kRefresh, nullptr, true);
        page->Invalidate();
    }
}

bool GDocument::ReadElement(GFileIO& reader, int32_t tag)
{
    // The counter is lowered for this one element and must be raised again by the same amount.
    // That is why the cases store their result in taken instead of returning, and why the base
    // class is asked only after the counter is restored.
    DecrementBroadcastingCounter();
    bool taken = true;
    switch (tag) {
    case GXMBLTag::kDataSet: ReadDataSetElement(reader); break;
    case GXMBLTag::kPage: ReadPageElement(reader); break;
    case GXMBLTag::kDataSourceServer: ReadSourceServerElement(reader); break;
    default: taken = ReadSettingElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return taken || GStdUndoObject::ReadElement(reader, tag);
}

// Takes the simple leaves. For an unknown tag it returns false without touching the reader, so the
// base class can still read the element. Members ending in AsRead only hold the file's value: the
// page view in use, for one, is not changed here.
bool GDocument::ReadSettingElement(GFileIO& reader, int32_t tag)
{
    switch (tag) {
    case GXMBLTag::kDataBrowserVisible: m_bDataBrowserVisibleAsRead = ReadFlag(reader); break;
    case GXMBLTag::kDataBrowserSelected:
        m_DataBrowserState.m_SelectedIDs = TextToIntVector(reader.ReadContents());
        break;
    case GXMBLTag::kDataBrowserExpanded:
        m_DataBrowserState.m_ExpandedDataSetIDs = TextToIntVector(reader.ReadContents());
        break;
    case GXMBLTag::kFileIDString: m_FileIDString = reader.ReadTextContents(); break;
    case GXMBLTag::kCreatorOS: m_nCreatorOSAsRead = ReadNumber(reader); break;
    case GXMBLTag::kRadians: m_bRadians = ReadFlag(reader); break;
    // A count off the table would let the built-ins reach past their data: the nearest one.
    case GXMBLTag::kNumSmoothingPoints:
        m_nNumSmoothingPoints = NearestPointCountChoice(ReadNumber(reader));
        break;
    case GXMBLTag::kNumDerivativePoints:
        m_nNumDerivativePoints = NearestPointCountChoice(ReadNumber(reader));
        break;
    case GXMBLTag::kCreationDateTime: m_CreationDateTime = reader.ReadTextContents(); break;
    case GXMBLTag::kPageView: m_nPageViewAsRead = ReadNumber(reader); break;
    // The result is not needed: bounds that do not parse leave m_PageBoundsAsRead with its earlier
    // value.
    case GXMBLTag::kPageBounds: ParsePageBounds(reader.ReadContents(), &m_PageBoundsAsRead); break;
    case GXMBLTag::kPrinterOrientation: m_bPortrait = ReadFlag(reader); break;
    case GXMBLTag::kMathType: m_nMathType = ReadNumber(reader); break;
    case GXMBLTag::kAllowOptionsDialogs: m_bAllowOptionsDialogs = ReadFlag(reader); break;
    case GXMBLTag::kAllowAutoCurveFit: m_bAllowAutoCurveFit = ReadFlag(reader); break;
    case GXMBLTag::kCustomCurveFit: ReadCustomCurveFit(reader.ReadTextContents()); break;
    case GXMBLTag::kAutoscaleFromZero: m_bAutoscaleFromZero = ReadFlag(reader); break;
    default: return false;
    }
    return true;
}

// A refused fit does not stop the reading. It is noted with its reason until
// ReportDroppedCustomCurveFits tells the user.
void GDocument::ReadCustomCurveFit(const std::string& fit)
{
    // A fit from a file is checked as one the user types: a fit the dialog would refuse (more
    // than six coefficients, or one that does not parse) would evaluate to nothing.
    const std::string problem = ValidateCustomCurveFit(fit);
    // A fit of exactly kMaxCurveFitLength characters is still listed in full before its problem;
    // one character more and only the problem text is kept.
    if (problem.empty())
        m_CustomCurveFits.push_back(fit);
    else if (fit.size() > kMaxCurveFitLength)
        m_DroppedCustomCurveFits.push_back(problem);  // it names the fit by its beginning
    else
        m_DroppedCustomCurveFits.push_back(fit + ": " + problem);
}

void GDocument::ReportDroppedCustomCurveFits()
{
    if (m_DroppedCustomCurveFits.empty())
        return;
    std::string text = "These custom curve fits in the file cannot be used and were left out:";
    for (const std::string& dropped : m_DroppedCustomCurveFits)
        text += "\n" + dropped;
    // Emptied before the box is shown, so a call made while it is open, or later, does not report
    // the same fits again.
    m_DroppedCustomCurveFits.clear();
    MessageBoxOK(text);
}

void GDocument::ReadDataSetElement(GFileIO& reader)
{
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__)) {
        // The element has to be passed over whole, or its inner tags would be taken for elements
        // of the document.
        reader.SkipTag(GXMBLTag::kDataSet);
        return;
    }
    CheckMemoryFailure();
    // The pointer owns the set while it is read, so an exception frees it; the world takes it over
    // only once it is complete.
    auto set = std::make_unique<GDataSet>(GObjectTypeCode::kDataSet, world);
    set->ReadFromXMBL(reader);
    world->AdoptDataSet(set.release());
}

void GDocument::ReadPageElement(GFileIO& reader)
{
    CheckMemoryFailure();
    auto page = std::make_unique<GPage>(GObjectTypeCode::kPage, this);
    page->ReadFromXMBL(reader);
    // Kept because release() empties the smart pointer, and the page is still needed for the check
    // below.
    GPage* read = page.get();
    AddChild(page.release());
    // The identifier must lead back to this very page. If another object already holds, say, 12,
    // looking up 12 finds that object and the comparison fails.
    if (FindDescendantByID(read->GetID()) != read) {
        // Its identifier is taken (renumbering was off): the page cannot be kept.
        AssertCheck(false, kSourceName, __LINE__);
        delete read;
    }
}

void GDocument::ReadSourceServerElement(GFileIO& reader)
{
    auto* server = dynamic_cast<GSourceServer*>(GetObjectPtrFromID(GFixedObjectID::kSourceServer));
    if (!AssertCheck(server != nullptr, kSourceName, __LINE__)) {
        reader.SkipTag(GXMBLTag::kDataSourceServer);
        return;
    }
    // The element replaces the server's sources, whereas data sets and pages are added to those
    // present. Deleting comes after the check above, and before reading, so that old sources do
    // not mix with those from the file.
    server->DeleteAllSources();
    server->ReadFromXMBL(reader);
}
