/*
 * Works out which columns an FFT graph transforms and which base column goes with each.
 * PairColumns builds a flat list with base IDs at even positions and data IDs at odd ones;
 * DataColumnsOf and DataColumnsWithout read it by that same layout, so the three must change
 * together. ChooseDefaultColumn proposes a starting pair, and BuildRefusedMessage words the
 * refusal for names its caller supplies. Nothing is kept between calls.
 */
#include "GSource/Graphs/GFFTColumnPairing.h"

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"

namespace {

std::vector<GColumn*> NumericColumns(GDataSet& set)
{
    std::vector<GColumn*> columns;
    for (int32_t id : set.GetColumnIDs()) {
        GColumn* column = set.GetColumn(id);
        if (column != nullptr && column->HasNumericData())
            columns.push_back(column);
    }
    return columns;
}

}  // namespace

std::vector<int32_t> GFFTColumnPairing::PairColumns(GDataWorld& world, const std::string& baseName,
                                                    const std::vector<int32_t>& dataIDs)
{
    std::vector<int32_t> inputs;
    for (int32_t id : dataIDs) {
        GDataSet* set = world.GetDataSetOfObject(id);
        // An object without a data set gets a null base, which the next test drops like a set
        // lacking the named column.
        GColumn* base = set != nullptr ? set->FindColumnByName(baseName) : nullptr;
        if (base == nullptr || base->GetID() == id)
            continue;
        // The base goes in before its data: columns 7 and 9 sharing base 3 give 3, 7, 3, 9.
        inputs.push_back(base->GetID());
        inputs.push_back(id);
    }
    return inputs;
}

std::vector<int32_t> GFFTColumnPairing::DataColumnsOf(const std::vector<int32_t>& inputs)
{
    std::vector<int32_t> data;
    for (std::size_t i = 1; i < inputs.size(); i += 2)
        data.push_back(inputs[i]);
    return data;
}

std::vector<int32_t> GFFTColumnPairing::DataColumnsWithout(const std::vector<int32_t>& inputs,
                                                           int32_t deletedID)
{
    std::vector<int32_t> data;
    // Starting at 1 keeps i - 1 valid and makes an empty list yield nothing. From 3, 7, 3, 9,
    // deleting 7 leaves 9, while deleting the shared base 3 leaves no data columns.
    for (std::size_t i = 1; i < inputs.size(); i += 2) {
        if (inputs[i - 1] != deletedID && inputs[i] != deletedID)
            data.push_back(inputs[i]);
    }
    return data;
}

GFFTColumnPairing::Choice GFFTColumnPairing::ChooseDefaultColumn(GDataWorld& world)
{
    const std::vector<int> normalSets = world.GetNormalDataSetIDs();
    // With no ordinary set, or several, the pointer is null and the empty choice is returned.
    GDataSet* only = normalSets.size() == 1 ? world.GetDataSet(normalSets.front()) : nullptr;
    if (only == nullptr)
        return {};
    const std::vector<GColumn*> numeric = NumericColumns(*only);
    if (numeric.size() != 2)
        return {};
    // Showing the time column's spectrum against itself would show nothing.
    const bool secondIsTime = numeric[1]->GetName() == LoadResourceString(GStringID::kStringTime);
    // Only the second column's name is tested: when the first is the time column, or neither is,
    // the second becomes the data.
    GColumn* data = secondIsTime ? numeric[0] : numeric[1];
    GColumn* base = secondIsTime ? numeric[1] : numeric[0];
    return {data->GetID(), base->GetNameWithUnits()};
}

std::string GFFTColumnPairing::BuildRefusedMessage(const std::string& baseName,
                                                   const std::vector<std::string>& refusedNames)
{
    std::string text = ReplaceAll(LoadResourceString(GStringID::kStringRefusedColumns),
                                  LoadResourceString(GStringID::kTextPlaceholder), baseName) +
                       "\n";
    for (const std::string& name : refusedNames)
        text += name + "\n";
    return text;
}
