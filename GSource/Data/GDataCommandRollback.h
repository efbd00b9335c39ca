// Undoing the half of a data command that ran out of memory part-way (an import, a paste):
// when the command recorded an undo step, that step is undone; otherwise the data sets it had
// added go. Either way the data world is as it was before the command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GSource/Core/GUndoStep.h"

class GDataCommandRollback {
public:
    // Notes the undo history and the data sets as they are before the command changes them.
    void Begin();
    // Undoes what the command did since Begin; nothing when Begin was not called.
    void Undo();

private:
    bool m_bBegun = false;
    std::size_t m_nUndoSteps = 0;
    const GUndoStep* m_pNewestStep = nullptr;
    std::vector<int32_t> m_DataSetIDs;
};
