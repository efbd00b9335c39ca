// Feeds arbitrary bytes to the data table as pasted text, then copies the pasted cells and pastes
// that copy into an empty table and copies again. Whatever the bytes, pasting must end, make no
// column longer than the text has lines, and a copy pasted and copied again must come back with
// the same rows.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/PageObjects/GUITable.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

GApplicationBrain& Brain()
{
    static GApplicationBrain* brain = new GApplicationAssembly(nullptr);
    return *brain;
}

// A copy without its trailing empty rows: a text ending in an empty line pastes one row fewer,
// as every text whose last line lacks a line break reads that way.
std::string WithoutTrailingRows(std::string text)
{
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Pastes the text into a new empty table and answers the copy of what it selected.
std::string PasteAndCopy(std::string text)
{
    GUITable table(GObjectTypeCode::kPageTable, nullptr);
    table.PasteData(0, &text);
    return table.GetSelectionText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Pasting grows columns to the row of every line; keep the rows a test makes small.
    if (size > 4096)
        return 0;
    GApplicationBrain& brain = Brain();
    GDataWorld* world = brain.GetDataWorld();
    world->DeleteAllData();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string first = PasteAndCopy(bytes);
    const auto lines =
        static_cast<int>(std::count_if(bytes.begin(), bytes.end(),
                                       [](char c) { return c == '\n' || c == '\r'; })) +
        1;
    for (int id : world->GetAllColumnIDs())
        Require(world->GetColumn(id)->GetCellCount() <= lines);
    const std::string second = PasteAndCopy(first);
    const std::string third = PasteAndCopy(second);
    Require(WithoutTrailingRows(second) == WithoutTrailingRows(third));
    FlushAsyncMessages();
    brain.EmptyUndoAndRedo();
    world->DeleteAllData();
    return 0;
}
