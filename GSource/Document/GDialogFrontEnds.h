// The core's front-ends of its modal dialogs. Each hands a copy of the caller's record to the
// registered dialog runner (GDialogRunner), which shows the dialog without a parent; only when
// the user accepts does the caller's record (or the shown part of it) take the edited copy.
// Without a registered runner every dialog counts as cancelled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GAddNewPageOptions;
struct GCartesianGraphOptions;
struct GFooterOptions;
struct GTipsData;

// Tip of the Day; its Close button accepts, so the record takes the start-up choice and index.
void ShowTipsDialog(GTipsData& tips);
// Page Information: the page's information text.
bool ShowPageInfoDialog(std::string& text);
// Select One Column: on OK the names hold the dialog's list, with the chosen name.
bool ShowSelectOneNameDialog(std::vector<std::string>& names, const std::string& caption,
                             int32_t selected);
// Select One Or More Columns: on OK the names are those selected.
bool ShowSelectNamesDialog(std::vector<std::string>& names, const std::string& caption,
                           int32_t selected);
// X Axis Options and Y Axis Options, each on its part of the record; the rest is untouched.
bool ShowXAxisOptionsDialog(GCartesianGraphOptions& options);
bool ShowYAxisOptionsDialog(GCartesianGraphOptions& options);
// Printing Options: the page footer.
bool ShowPrintOptionsDialog(GFooterOptions& options);
// The Add Page dialog on a copy of the record; the record takes the edits only on OK.
bool RunAddNewPageDialog(GAddNewPageOptions& options);
// Asks whether to save the changes made to the named document: 0 Yes, 1 No, 2 Cancel.
int ShowSaveChangesPrompt(const std::string& name);
