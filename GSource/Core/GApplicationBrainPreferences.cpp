// GApplicationBrain: the preferences: their defaults, reading and writing the store, and the
// values derived from them.
#include "GSource/Core/GApplicationBrain.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GPreferences.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GUndoStack.h"

namespace {

const char* const kSourceName = "GSource/GApplicationBrainPreferences";

constexpr int kNormalFontSize = 12;
constexpr int kLargeFontSize = 20;

}  // namespace

// Fills a local record first and assigns it to the defaults in a single step at the end. Nothing
// here touches m_Preferences or writes to the store. The footer name comes from the registered
// owner, and both file references are built from the application folder.
void GApplicationBrain::SetPreferenceDefaults()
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
    GetDefaultPreferences() = defaults;
}

GApplicationPreferences GApplicationBrain::GetPreferences() const
{
    GApplicationPreferences record = m_Preferences;
    // The undo stacks hold the limit in force, so the copy takes the live number in place of
    // whatever m_Preferences carries in that field.
    record.UndoLevels = GetUndoLevels();
    return record;
}

GApplicationPreferences
GApplicationBrain::ReadPreferences(const GApplicationPreferences& start) const
{
    // The method is const and hands the result back; taking it over as the current preferences is
    // left to the caller.
    return ReadAllPreferences(start);
}

void GApplicationBrain::WritePreferences(const GApplicationPreferences& record) const
{
    WriteAllPreferences(&record);
}

// The limit lives with the undo stacks, which drop the oldest steps when it is lowered.
int32_t GApplicationBrain::GetUndoLevels() const { return GetUndoLevel(); }

void GApplicationBrain::SetUndoLevels(int32_t n) { SetUndoLevel(n); }

int GApplicationBrain::GetDefaultFontSize(bool large) const
{
    // Size 20 needs both the caller's wish and the large-text preference; if either is false the
    // answer is 12.
    return large && GetLargeText() ? kLargeFontSize : kNormalFontSize;
}

int GApplicationBrain::GetTextScalePercent() const
{
    if (!GetLargeText())
        return 100;
    // The cast drops the fraction: 20 * 100.0 / 12 is 166.67, so large text answers 166.
    return static_cast<int>(static_cast<double>(kLargeFontSize) * 100.0 / kNormalFontSize);
}

int GApplicationBrain::GetGraphLineWidth() const { return GetThickGraphLines() ? 3 : 1; }

// Stores just the two tip values, so the other preferences in the store keep what they had.
// Without a brain nothing is written.
void WriteTipPreferences()
{
    const GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__))
        return;
    OSWritePreference(GPreferenceSection::kApplication,
                      GetPreferenceKeyName(GPreferenceKey::kTipToShow),
                      std::to_string(brain->GetTipToShow()));
    // The store takes text: the flag goes out as "1" or "0", the tip number above as decimal
    // digits.
    OSWritePreference(GPreferenceSection::kApplication,
                      GetPreferenceKeyName(GPreferenceKey::kShowTipsAtStartup),
                      brain->GetShowTipsAtStartup() ? "1" : "0");
}
