// The record that defines or edits a column typed in by hand: names, units, flags, an optional
// generated series, the display and error options and, for a new column, its data sets.
// Each definition value carries a has-value flag: when several columns are edited together, a
// value on which they differ is not given and each column keeps its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Data/GColumnOptions.h"
#include "GSource/Data/GDataSetChoice.h"

enum GColumnGenerateKind : int32_t {
    kGenerateNumericValues = 0,
    kGenerateMonthNames = 1,
    kGenerateShortMonthNames = 2,
    kGenerateDayNames = 3,
    kGenerateShortDayNames = 4,
    kGenerateDataSetNames = 5,
    kGenerateColumnNames = 6,
};

struct GManualColumnDefinition {
    bool m_bHasName = false;
    std::string m_Name;
    bool m_bHasShortName = false;
    std::string m_ShortName;
    bool m_bHasUnits = false;
    std::string m_Units;
    bool m_bHasLock = false;
    bool m_bLock = false;
    bool m_bHasTreatAsText = false;
    bool m_bTreatAsText = false;
    bool m_bHasGenerate = false;
    bool m_bGenerate = false;
    int32_t m_nGenerateKind = kGenerateNumericValues;
    double m_Start = 1.0;
    double m_End = 100.0;
    double m_Increment = 1.0;
    int32_t m_nFirstItem = 0;
    int32_t m_nCount = 1;
    std::vector<int> m_ColumnIDs;  // the columns being edited; empty for a new column
};

struct GManualColumnDialogData {
    bool m_bEditing = false;  // existing columns are edited; set by whoever runs the dialog
    GManualColumnDefinition m_Definition;
    GColumnOptions m_Options;
    GDataSetChoice m_DataSetChoice;
};

// Result codes of GColumn::ValidateDialogDefinition; the dialog stays open on the page concerned
// for every code from kManualColumnNameRefused to kManualColumnNoDataSet.
enum GManualColumnCheck : int32_t {
    kManualColumnAccepted = 0,
    kManualColumnNameRefused = 1,
    kManualColumnShortNameDeclined = 2,
    kManualColumnBadIncrement = 3,
    kManualColumnBadStart = 4,
    kManualColumnBadEnd = 5,
    kManualColumnLargeSeriesDeclined = 6,
    kManualColumnNoNamesToGenerate = 7,
    kManualColumnEraseDeclined = 8,
    kManualColumnBadNewDataSetName = 9,
    kManualColumnNoDataSet = 10,
    kManualColumnPercentFromColumnDeclined = 11,
};
