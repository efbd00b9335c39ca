// The record the calculated-column dialog edits and its OK button validates.
#pragma once

#include "GSource/Core/GObjectRef.h"
#include "GSource/Data/GCalcColumnDefinition.h"
#include "GSource/Data/GColumnOptions.h"

struct GCalcColumnDialogData {
    GCalcColumnDefinition m_Definition;
    GColumnOptions m_Options;
    bool m_bEditingExisting = false;  // the source already has pipes
    GObjectRef m_SourceRef;           // the source being configured
};
