/*
 * Applies the general column-list functions to the trace fields of the y-axis options.
 */
#include "WSource/Dialogs/YTraceList.h"

#include "GSource/Graphs/GYAxisOptions.h"
#include "WSource/Dialogs/GraphColumnLists.h"
#include "WSource/Shell/CWinDBListBox.h"

std::vector<int> FillYTraceList(CWinDBListBox* list, const GYAxisOptions& options,
                                bool expandAllWhenNone)
{
    list->SetDataSets(DataSetsForColumnName(options.xColumnName));
    ShowCheckedColumns(list, options.tracesSet ? options.traceIDs : std::vector<int>{},
                       expandAllWhenNone);
    // Read back from the list because missing traces have been dropped: with traces {4, 9} and 9
    // gone, comparing with {4} does not pass for a change by the user.
    return list->GetCheckedIDs();
}

void StoreYTraceList(const CWinDBListBox* list, const std::vector<int>& shownChecked,
                     GYAxisOptions* options)
{
    StoreCheckedColumns(list, shownChecked, &options->tracesSet, &options->traceIDs);
}
