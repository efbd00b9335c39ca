// GApplicationAssembly: the commands that belong to no single manager because they touch several
// of them: File New, the tips, autoscaling, the printed footer and the text export.
#include <stdexcept>
#include <string>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GException.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPreferences.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSafeFileWrite.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GTipsData.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GApplicationBrainCommands";
constexpr int kTipCount = 16;
// The answers of the save question.
constexpr int kSaveChangesYes = 0;
constexpr int kSaveChangesNo = 1;

// The open tells nothing of a file that is not there: a startup file the user chose that is
// gone is told, so the user learns why the new document is not it. The default one beside the
// program is optional and its absence is no news.
bool IsChosenStartupFile(const GApplicationBrain& brain, const GFileRef& startupFile)
{
    GFileRef defaultFile;
    brain.MakeDefaultStartupFileRef(&defaultFile);
    return !startupFile.GetPath().empty() && startupFile.GetPath() != defaultFile.GetPath();
}

}  // namespace

void GApplicationAssembly::FileNew()
{
    GDocument* document = GetDocument();
    if (!AssertCheck(document != nullptr, kSourceName, __LINE__))
        return;
    const bool openStartupFile = GetStartupFile() && GetStartupFileForFileNew();
    if (document->IsDirty() && !SettleUnsavedChanges(document))
        return;
    bool makeDefaultContent = true;
    if (openStartupFile) {
        GFileRef startupFile = GetStartupFileRef();
        makeDefaultContent = SendMessageToBrain(GDocMsg::kFileOpen, &startupFile) == -1;
        if (makeDefaultContent && IsChosenStartupFile(*this, startupFile))
            MessageBoxOK(LoadResourceString(GStringID::kCannotOpenFile) + startupFile.GetPath());
    }
    if (makeDefaultContent)
        MakeNewDocumentContent(document);
    document->SetUserFileName(std::string());
    document->GetFileRef().Clear();
    document->SetDirty(document->IsDirty());
    document->SetFileIDString(MakeFileIDString());
    SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

bool GApplicationAssembly::SettleUnsavedChanges(GDocument* document)
{
    switch (ShowSaveChangesPrompt(document->GetDisplayFileName())) {
    case kSaveChangesYes:
        if (document->GetUserFileName().empty())
            document->SaveAs();
        else
            document->Save();
        // A failed save or a cancelled Save As keeps the document: going on would lose it.
        return !document->IsDirty();
    case kSaveChangesNo: document->SetDirty(false); return true;
    default: return false;
    }
}

void GApplicationAssembly::MakeNewDocumentContent(GDocument* document)
{
    SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
    document->DeleteAllChildren();
    document->CreateFirstPage();
    if (AssertCheck(GetDataWorld() != nullptr, kSourceName, __LINE__))
        GetDataWorld()->DeleteAllChildren();
    if (AssertCheck(GetSourceServer() != nullptr, kSourceName, __LINE__))
        GetSourceServer()->DeleteAllSources();
    if (AssertCheck(GetMathEngine() != nullptr, kSourceName, __LINE__))
        GetMathEngine()->DeleteAllFunctions();
    int32_t dataSetID = GetDataWorld() != nullptr
                            ? GetDataWorld()->Message(GDataMsg::kNewDefaultDataSet, nullptr)
                            : 0;
    document->Message(GPageMsg::kNewDefaultUIObjects, &dataSetID);
    SendMessageToBrain(GCoreMsg::kClearDocDirty, nullptr);
    if (GMainWindow* window = GetMainWindow())
        window->ShowNewDocumentFromStart();
}

void GApplicationAssembly::ShowHelpTips()
{
    GTipsData tips;
    tips.ShowTipsAtStartup = GetShowTipsAtStartup();
    tips.TipToShow = GetTipToShow();
    for (int i = 0; i < kTipCount; ++i)
        tips.Tips.push_back(LoadResourceString(GStringID::kFirstTip + i));
    ShowTipsDialog(tips);
    if (tips.ShowTipsAtStartup == GetShowTipsAtStartup() && tips.TipToShow == GetTipToShow())
        return;
    SetShowTipsAtStartup(tips.ShowTipsAtStartup);
    SetTipToShow(tips.TipToShow);
    WriteTipPreferences();
}

void GApplicationAssembly::HandleAutoscale(bool fromZero)
{
    int32_t flag = fromZero ? 1 : 0;
    bool settingWasOn = false;
    if (GDocument* document = GetDocument()) {
        settingWasOn = document->GetAutoscaleFromZero();
        document->SetAutoscaleFromZero(false);
    }
    SendMessageToBrain(GGraphMsg::kAutoscale, &flag);
    if (settingWasOn)
        SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

int32_t GApplicationAssembly::FileExportText()
{
    GFileRef file;
    GDocument* document = GetDocument();
    const std::string documentName =
        document != nullptr ? document->GetDisplayFileName() : std::string();
    if (!GFileRef::ChooseFileToSave(file, true, documentName))
        return 0;
    GDataWorld* world = GetDataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return -1;
    // Written as a document is saved: the old file stays whole unless every line was written.
    const std::string path = file.GetPath();
    std::string reason;
    const GSafeFileWriteResult result = WriteFileSafely(
        path, [world](std::ostream& out) { world->ExportText(out, nullptr); }, &reason);
    switch (result) {
    case GSafeFileWriteResult::kWritten: return 1;
    case GSafeFileWriteResult::kNotRegularFile:
        MessageBoxOK(GetFileNameFromPath(path) + LoadResourceString(GStringID::kNotWritable));
        return -1;
    case GSafeFileWriteResult::kOpenFailed:
    case GSafeFileWriteResult::kWriteFailed:
    default:
        // The user asked for the export: the system's reason is said, and nothing changed.
        ReportException(std::runtime_error(reason));
        return -1;
    }
}
