// Executes arbitrary text as calculation-engine lines, one per line of input, in a fresh
// engine; then converts every user function to its parse tree and back and evaluates
// both. Any crash, sanitizer report or exception other than the engine's own is a
// finding; each one found becomes a row of the line table in tests/Pace.
#include "Pace/PACEEngine.h"
#include "Pace/PACEException.h"
#include "Pace/PACEFunctionTree.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PACE::Engine engine;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        std::string display;
        engine.Execute(line, display);
        start = end + 1;
    }

    const PACE::ValueDataList arguments = {PACE::PACEValueData::Real(2.0),
                                           PACE::PACEValueData::Vector({1.0, -1.0})};
    for (const PACE::FunctionInfo& info : engine.GetFunctionInfoList()) {
        if (!info.isUserWord)
            continue;
        try {
            engine.EvaluateFunction(info.wordID, arguments);
            if (const auto tree = engine.GetFunctionTree(info.wordID)) {
                const int copy = engine.AddFunctionTree(tree.get());
                engine.EvaluateFunction(copy, arguments);
            }
        } catch (const PACE::Exception&) {
            // The engine's own failures are answers, not findings.
        }
        engine.ClearErrors();
    }
    return 0;
}
