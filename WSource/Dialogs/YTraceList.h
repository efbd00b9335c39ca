// The y column list of the cartesian dialogs: the columns plotted come checked, and what the
// user leaves checked is stored when the traces were set or the user changed the checks.
#pragma once

#include <vector>

struct GYAxisOptions;
class CWinDBListBox;

// Shows the data sets that suit the record's x column and checks the traces that still exist
// (none when the traces flag is off); when no data set gets expanded by a trace and
// expandAllWhenNone is on, every shown set is. Answers the columns checked.
std::vector<int> FillYTraceList(CWinDBListBox* list, const GYAxisOptions& options,
                                bool expandAllWhenNone);
// shownChecked: what FillYTraceList answered. Graphs that disagree on their traces keep them
// unless the user checks or unchecks a column.
void StoreYTraceList(const CWinDBListBox* list, const std::vector<int>& shownChecked,
                     GYAxisOptions* options);
