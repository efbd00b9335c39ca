// Feeds arbitrary bytes to the text importer as a file named ".txt" (its layout guessed from the
// content) and as one named ".TEXT" (counted blocks whatever it holds), then makes the data
// sets. Whatever the bytes and whatever counts they claim, the import must end, and no column
// may hold more cells than the text has lines.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTextFileInput.h"
#include "GSource/Sources/GTextImportSource.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

GApplicationBrain& Brain()
{
    static GApplicationBrain* brain = new GApplicationAssembly(nullptr);
    return *brain;
}

void Import(const std::string& name, const std::string& bytes)
{
    GDataWorld* world = Brain().GetDataWorld();
    world->DeleteAllData();
    GTextImportSource source(GObjectTypeCode::kTextImportSource, Brain().GetSourceServer());
    source.SetFileName(name);
    std::istringstream stream(bytes);
    if (source.ScanText(stream)) {
        GTextFileInput input;
        source.UserGenerateData(&input);
    }
    FlushAsyncMessages();
    const auto lines =
        static_cast<int>(std::count_if(bytes.begin(), bytes.end(),
                                       [](char c) { return c == '\n' || c == '\r'; })) +
        1;
    for (int id : world->GetAllColumnIDs())
        Require(world->GetColumn(id)->GetCellCount() <= lines);
    world->DeleteAllData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Import("/tmp/fuzz/input.txt", bytes);
    Import("/tmp/fuzz/input.TEXT", bytes);
    return 0;
}
