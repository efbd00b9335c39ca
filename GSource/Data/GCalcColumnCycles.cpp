#include "GSource/Data/GCalcColumnCycles.h"

#include <unordered_set>
#include <vector>

#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "Resources/StringIDs.h"

namespace {

// What the calculated column's source reads; nothing for any other column.
std::vector<int> DirectInputIDs(int id)
{
    const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id));
    const auto* source = column != nullptr
                             ? dynamic_cast<const GCalcColumnSource*>(column->GetDataSource())
                             : nullptr;
    return source != nullptr ? source->GetAllInputIDs() : std::vector<int>();
}

// Whether the column is among its inputs, their inputs and so on. Each column is looked at
// once: columns that read the two before them reach the first ones along exponentially many
// paths, and a document of a few dozen of them must still open at once.
bool ReadsItself(int id)
{
    std::vector<int> pending = DirectInputIDs(id);
    std::unordered_set<int> seen(pending.begin(), pending.end());
    while (!pending.empty()) {
        const int input = pending.back();
        pending.pop_back();
        if (input == id)
            return true;
        for (int deeper : DirectInputIDs(input))
            if (seen.insert(deeper).second)
                pending.push_back(deeper);
    }
    return false;
}

}  // namespace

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
            if (column != nullptr && ReadsItself(id))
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
