// Undoing the half of a command that ran out of memory part-way (an import, a paste): when the
// command recorded an undo step, that step is undone; otherwise (undo switched off, or a
// command that records none) the data sets, sources and page objects it had added go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GSource/Core/GUndoStep.h"

class GStdObject;

class GDataCommandRollback {
public:
    // Notes the undo history, the data sets, the sources and the page's objects (when a page
    // is given) as they are before the command changes them.
    void Begin(GStdObject* page = nullptr);
    // Undoes what the command did since Begin; nothing when Begin was not called.
    void Undo();

private:
    bool m_bBegun = false;
    std::size_t m_nUndoSteps = 0;
    const GUndoStep* m_pNewestStep = nullptr;
    std::vector<int32_t> m_DataSetIDs;
    std::vector<int32_t> m_SourceIDs;
    GStdObject* m_pPage = nullptr;
    std::vector<int32_t> m_PageObjectIDs;
};
