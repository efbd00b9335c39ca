#include "GSource/Data/GCalcColumnCycles.h"

#include <algorithm>
#include <vector>

#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "Resources/StringIDs.h"

std::string CalculatedColumnsReadingThemselves()
{
    std::string names;
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    if (server == nullptr)
        return names;
    for (GStdObject* child : server->GetChildren()) {
        const auto* source = dynamic_cast<const GCalcColumnSource*>(child);
        if (source == nullptr)
            continue;
        for (int id : source->GetAllOutputIDs()) {
            const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id));
            if (column == nullptr)
                continue;
            const std::vector<int> inputs = column->GetAllInputIDs();
            if (std::find(inputs.begin(), inputs.end(), id) != inputs.end())
                names += (names.empty() ? "" : ", ") + column->GetQualifiedName();
        }
    }
    return names;
}

void ReportCalculatedColumnCycles()
{
    if (const std::string cycle = CalculatedColumnsReadingThemselves(); !cycle.empty())
        MessageBoxOK(
            ReplaceAll(LoadResourceString(GStringID::kCalculatedColumnCycle), "%s", cycle));
}
