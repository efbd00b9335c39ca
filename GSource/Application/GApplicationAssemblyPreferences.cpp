// GApplicationAssembly: the preferences: their defaults, applying a record, reading and writing
// the store, the User Preferences command, and the values derived from them.
#include "GSource/Application/GApplicationAssembly.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPreferences.h"
#include "GSource/Core/GPreferencesDialog.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"

namespace {

// Moves the preferences as one whole record between the defaults, the store, the dialog and the
// running program. The defaults have to be filled in first, because the constructor applies them
// and then hands them on as the starting record for reading the store. Applying a record pushes
// its fields through the setters, and only afterwards is it written or announced, as the caller
// asks. The undo limit is the exception to the shared m_Preferences record: it is kept by the undo
// stacks and fetched from there.
const char* const kSourceName = "GSource/GApplicationBrainPreferences";

constexpr int kNormalFontSize = 12;
constexpr int kLargeFontSize = 20;

}  // namespace

void GApplicationAssembly::SetPreferenceDefaults()
{
    GApplicationPreferences defaults;
    defaults.LargeText = false;
    defaults.ThickGraphLines = false;
    defaults.SimplifiedMenus = false;
    defaults.AllowAutomaticCurveFit = true;
    defaults.DefaultFitPrecision = 3;
    defaults.DefaultFitPrecisionDecimal = false;
    defaults.ShowTipsAtStartup = true;
    defaults.TipToShow = 0;
    defaults.UndoLevels = 64;
    defaults.NewDataSetTemplate = true;
    defaults.StartupFile = true;
    MakeDefaultStartupFileRef(&defaults.StartupFileRef);
    defaults.StartupFileReadOnly = true;
    defaults.StartupFileForFileNew = true;
    MakeDefaultFolderRef(&defaults.DefaultFolderRef);
    // The footer starts off but its parts start on, so turning it on shows the date, page title
    // and page number without further choices.
    defaults.FooterOptions.ShowFooter = false;
    defaults.FooterOptions.FooterName = GetRegisteredOwner();
    defaults.FooterOptions.FooterComment.clear();
    defaults.FooterOptions.ShowFooterDate = true;
    defaults.FooterOptions.ShowFooterPageTitle = true;
    defaults.FooterOptions.ShowFooterPageNumber = true;
    defaults.TIModel = 0;
    defaults.TIPortName.clear();
    defaults.TILinkType = 0;
    defaults.TIScanForExperiments = false;
    defaults.MoveTableSelectionDown = false;
    // Only the default record changes here; the running settings stay as they are until
    // ApplyPreferences is given it.
    GetDefaultPreferences() = defaults;
}

GApplicationPreferences GApplicationAssembly::GetPreferences() const
{
    GApplicationPreferences record = m_Preferences;
    // SetUndoLevels passes the limit to the undo stacks and not to m_Preferences, so the copied
    // value may be out of date and is replaced by the live one.
    record.UndoLevels = GetUndoLevels();
    return record;
}

// Start-up calls this twice: first with the defaults and both flags false, before any manager
// exists, then with the stored record and notify true.
void GApplicationAssembly::ApplyPreferences(const GApplicationPreferences& record, bool save,
                                            bool notify)
{
    SetLargeText(record.LargeText);
    SetThickGraphLines(record.ThickGraphLines);
    SetSimplifiedMenus(record.SimplifiedMenus);
    SetAllowAutomaticCurveFit(record.AllowAutomaticCurveFit);
    SetDefaultFitPrecision(record.DefaultFitPrecision);
    SetDefaultFitPrecisionDecimal(record.DefaultFitPrecisionDecimal);
    SetShowTipsAtStartup(record.ShowTipsAtStartup);
    SetTipToShow(record.TipToShow);
    SetUndoLevels(record.UndoLevels);  // trims the undo stack to the new limit
    SetNewDataSetTemplate(record.NewDataSetTemplate);
    SetStartupFile(record.StartupFile);
    SetStartupFileRef(record.StartupFileRef);
    SetStartupFileReadOnly(record.StartupFileReadOnly);
    SetStartupFileForFileNew(record.StartupFileForFileNew);
    SetDefaultFolderRef(record.DefaultFolderRef);

    // Reads the stored folder rather than the record's, so it must follow SetDefaultFolderRef.
    SetCurrentFolder(m_Preferences.DefaultFolderRef);

    SetMoveTableSelectionDown(record.MoveTableSelectionDown);
    // Compared before the next line overwrites the options; afterwards both sides would match and
    // the printer would not be set up again.
    const bool footerTurned = record.FooterOptions.ShowFooter != GetShowFooter();
    m_Preferences.FooterOptions = record.FooterOptions;
    // The footer takes its band from the printable page, which is measured anew: at start-up
    // the printer is set up before the stored preferences turn the footer on.
    if (footerTurned)
        GDrawing::InitializePrinter();
    SetTIModel(record.TIModel);
    SetTIPortName(record.TIPortName);
    SetTILinkType(record.TILinkType);
    SetTIScanForExperiments(record.TIScanForExperiments);

    if (save)
        WritePreferences(record);
    // Announced last, so that whoever reacts by reading the preferences finds the new values.
    if (notify) {
        SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
        OfferMessageToManagers(GQZMsg::kApplicationPreferencesChanged, nullptr);
        if (GPage* page = GetCurrentPage())
            page->Invalidate();
    }
}

GApplicationPreferences
GApplicationAssembly::ReadPreferences(const GApplicationPreferences& start) const
{
    return ReadAllPreferences(start);
}

void GApplicationAssembly::WritePreferences(const GApplicationPreferences& record) const
{
    WriteAllPreferences(&record);
}

void GApplicationAssembly::DoPreferencesDialog()
{
    // The dialog edits a copy, so cancelling leaves the running settings and the store untouched.
    GApplicationPreferences record = GetPreferences();
    if (!RunPreferencesDialog(&record))
        return;
    ApplyPreferences(record, true, true);
    WritePreferences(record);
}

// The limit lives with the undo stacks, which drop the oldest steps when it is lowered.
int32_t GApplicationAssembly::GetUndoLevels() const { return GetUndoLevel(); }

void GApplicationAssembly::SetUndoLevels(int32_t n) { SetUndoLevel(n); }

int GApplicationAssembly::GetDefaultFontSize(bool large) const
{
    // The large size needs both the caller's request and the large text preference; either one
    // alone gives 12.
    return large && GetLargeText() ? kLargeFontSize : kNormalFontSize;
}

int GApplicationAssembly::GetTextScalePercent() const
{
    if (!GetLargeText())
        return 100;
    // The cast drops the fraction: 20 * 100 / 12 is 166.67, which gives 166.
    return static_cast<int>(static_cast<double>(kLargeFontSize) * 100.0 / kNormalFontSize);
}

int GApplicationAssembly::GetGraphLineWidth() const { return GetThickGraphLines() ? 3 : 1; }

// Writes just the two tip keys, taking their values from the brain, so a caller such as
// ShowHelpTips must set them there first.
void WriteTipPreferences()
{
    const GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__))
        return;
    OSWritePreference(GPreferenceSection::kApplication,
                      GetPreferenceKeyName(GPreferenceKey::kTipToShow),
                      std::to_string(brain->GetTipToShow()));
    OSWritePreference(GPreferenceSection::kApplication,
                      GetPreferenceKeyName(GPreferenceKey::kShowTipsAtStartup),
                      brain->GetShowTipsAtStartup() ? "1" : "0");
}
