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
    return list->GetCheckedIDs();
}

void StoreYTraceList(const CWinDBListBox* list, const std::vector<int>& shownChecked,
                     GYAxisOptions* options)
{
    const std::vector<int>& checked = list->GetCheckedIDs();
    const std::vector<int>& before = options->tracesSet ? options->traceIDs : shownChecked;
    if (options->tracesSet || checked != before) {
        options->tracesSet = true;
        options->traceIDs = checked;
    }
}
