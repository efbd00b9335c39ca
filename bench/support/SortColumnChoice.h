// The Sort Data Set dialog as a user fills it, for the benchmarks that run the command: the
// chosen column, ascending. The choice answers the dialog while it lives.
#pragma once

#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Data/GSortDataSetOptions.h"

#include <string>
#include <utility>

class SortColumnChoice : public GCancellingDialogRunner {
public:
    explicit SortColumnChoice(std::string column)
        : m_Column(std::move(column)), m_pPrevious(SetDialogRunner(this))
    {}
    ~SortColumnChoice() override { SetDialogRunner(m_pPrevious); }
    SortColumnChoice(const SortColumnChoice&) = delete;
    SortColumnChoice& operator=(const SortColumnChoice&) = delete;

    bool RunSortDataSetDialog(GSortDataSetOptions* options) override
    {
        options->m_ChosenColumn = m_Column;
        options->m_bAscending = true;
        return true;
    }

private:
    std::string m_Column;
    GDialogRunner* m_pPrevious;
};
