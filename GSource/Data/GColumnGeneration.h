// The series a column's cells were last generated with: its definition reopens with it, so
// that the user sees how the column was made and can generate it again with a change.
#pragma once

#include <cstdint>

#include "GSource/Data/GManualColumnDialogData.h"

struct GColumnGeneration {
    int32_t m_nKind = kGenerateNumericValues;
    double m_Start = 1.0;
    double m_End = 100.0;
    double m_Increment = 1.0;
    int32_t m_nFirstItem = 0;
    int32_t m_nCount = 1;

    bool operator==(const GColumnGeneration&) const = default;

    // The series a definition asks for, and the definition's series set to this one.
    static GColumnGeneration Of(const GManualColumnDefinition& definition)
    {
        return {definition.m_nGenerateKind, definition.m_Start,      definition.m_End,
                definition.m_Increment,     definition.m_nFirstItem, definition.m_nCount};
    }
    void ShowIn(GManualColumnDefinition& definition) const
    {
        definition.m_nGenerateKind = m_nKind;
        definition.m_Start = m_Start;
        definition.m_End = m_End;
        definition.m_Increment = m_Increment;
        definition.m_nFirstItem = m_nFirstItem;
        definition.m_nCount = m_nCount;
    }
};
