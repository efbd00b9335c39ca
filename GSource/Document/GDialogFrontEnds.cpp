/*
 * Runs modal dialogs on a copy of the caller's data, asking GetDialogRunner for the runner at the
 * moment the dialog is shown. A front-end only chooses the record, or the part of it to be edited,
 * and the runner's method; whether the user accepted goes back to the caller, except for the tips.
 * The save prompt stands apart: it edits no record and asks through a message box.
 */
#include "GSource/Document/GDialogFrontEnds.h"

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTipsData.h"
#include "GSource/Document/GAddNewPageOptions.h"
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "Resources/StringIDs.h"

void ShowTipsDialog(GTipsData& tips)
{
    RunDialogOnCopy(&tips,
                    [](GTipsData& edited) { return GetDialogRunner().RunTipsDialog(&edited); });
}

bool ShowPageInfoDialog(std::string& text)
{
    return RunDialogOnCopy(
        &text, [](std::string& edited) { return GetDialogRunner().RunPageInfoDialog(&edited); });
}

bool ShowSelectOneNameDialog(std::vector<std::string>& names, const std::string& caption,
                             int32_t selected)
{
    // The caption is captured by reference, which holds because the dialog has ended before this
    // function returns.
    return RunDialogOnCopy(&names, [&](std::vector<std::string>& edited) {
        return GetDialogRunner().RunSelectOneNameDialog(&edited, caption, selected);
    });
}

bool ShowSelectNamesDialog(std::vector<std::string>& names, const std::string& caption,
                           int32_t selected)
{
    return RunDialogOnCopy(&names, [&](std::vector<std::string>& edited) {
        return GetDialogRunner().RunSelectNamesDialog(&edited, caption, selected);
    });
}

bool ShowXAxisOptionsDialog(GCartesianGraphOptions& options)
{
    return RunDialogOnCopy(&options.axes.x, [](GXAxisOptions& edited) {
        return GetDialogRunner().RunXAxisOptionsDialog(&edited);
    });
}

bool ShowYAxisOptionsDialog(GCartesianGraphOptions& options)
{
    return RunDialogOnCopy(&options.axes.y, [](GYAxisOptions& edited) {
        return GetDialogRunner().RunYAxisOptionsDialog(&edited);
    });
}

bool ShowPrintOptionsDialog(GFooterOptions& options)
{
    return RunDialogOnCopy(&options, [](GFooterOptions& edited) {
        return GetDialogRunner().RunPrintOptionsDialog(&edited);
    });
}

bool RunAddNewPageDialog(GAddNewPageOptions& options)
{
    return RunDialogOnCopy(&options, [](GAddNewPageOptions& edited) {
        return GetDialogRunner().RunAddNewPageDialog(&edited);
    });
}

int ShowSaveChangesPrompt(const std::string& name)
{
    // For a document named Plot1 the resource string is followed directly by "Plot1"?, so any
    // space before the quote has to come from the string.
    const std::string question =
        LoadResourceString(GStringID::kSaveChangesQuestion) + "\"" + name + "\"?";
    const int answer = MessageBoxYesNoCancel(question);
    // An answer other than 0 or 1, say -1, becomes Cancel, so that it is not taken for a choice to
    // save or to discard the changes.
    return answer == 0 || answer == 1 ? answer : 2;
}
