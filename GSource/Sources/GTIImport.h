// Import From TI Calculator: the command, and the steps its dialog takes to find the calculator,
// read its catalog and lay out the names it shows. The import talks to the calculator only
// through GSourceMsg messages to the calculator source that the source server makes.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "GSource/Sources/GTIImportList.h"
#include "GSource/Sources/GTIImportSettings.h"

struct GTICatalogNames;

// The identifier of the calculator source made by the last search; 0 when there is none.
extern int32_t g_nTISourceID;

// The command: runs the dialog on the stored choices, and after OK stores them and imports the
// chosen items into one new data set (one undo step). Items the calculator did not send are
// named in a message, with the reason; when not one of them came, or the user cancelled the
// transfer, no data set is made. The search's source is deleted either way. Answers 1.
int ImportFromTICalculator();

// Deletes the previous search's source, then looks for a calculator on the settings' port and
// cable. True, with the settings' model set, when a calculator source was made.
bool FindTICalculator(GTIImportSettings& settings);

// Whether the settings' port and cable can be opened at all: 0 when they can, else the system's
// error number (ENOENT or ENODEV when the port is not present on this computer). Asked after a
// failed search, to tell a missing or unusable port from a calculator that does not answer.
int TIPortOpenError(const GTIImportSettings& settings);

// Reads the current source's catalog into the names. True when it holds something to import;
// an interface asked without saved experiments counts as holding something even when empty.
bool UpdateAndGetTICatalog(GTICatalogNames& names, bool includeSavedExperiments);

// The rows of the dialog's list: per group a heading and its names without their common folder;
// lists read every "Time", then the L-names by number, then the rest alphabetically.
GTIImportList BuildTIImportItemList(std::vector<std::string> lists,
                                    std::vector<std::string> cblData,
                                    std::vector<std::string> savedExperiments);

// The names of the chosen rows (ascending row numbers) of the list, each with its group's
// folder, into the selection's lists, CBL data and saved experiments, which are emptied first.
// Headings and rows past the list choose nothing. True when a saved experiment was chosen.
bool SelectTIImportRows(const GTIImportList& list, const std::vector<int>& rows,
                        GTICatalogNames& selection);

// Orders names by the number after their first character (L1 < L3 < L10; no number counts 0).
void SortTIListNamesByNumber(std::list<std::string>& names);

// Calculator names carry their folder before a backslash (main\L1). When every name has a
// folder and all are the same, takes it off every name and answers it (backslash included);
// otherwise leaves the names alone and answers "".
std::string SplitCommonTIFolder(std::vector<std::string>& names);
