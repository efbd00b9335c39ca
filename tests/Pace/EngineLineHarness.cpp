/*
 * Runs every line through one engine, so what a line defines is there for the next, and overwrites
 * the outcome each time so that only the last line's text and result remain. `ans` and the error
 * queue are read once, after the loop.
 */
#include "EngineLineHarness.h"

#include "ValueLiterals.h"

#include "Pace/PACEEngine.h"

#include <sstream>

namespace PaceTest {

LineOutcome RunLines(const std::vector<std::string>& lines, const LineOptions& options)
{
    PACE::Engine engine;
    std::ostringstream output;
    std::ostringstream errors;
    engine.SetLowerCaseInput(options.lowerCase);
    if (options.outputStream)
        engine.SetOutputStream(&output);
    if (options.errorStream)
        engine.SetErrorStream(&errors);

    LineOutcome outcome;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        std::string display;
        output.str("");  // the streams keep what the last line wrote
        errors.str("");
        const PACE::PACEValueData result = engine.Execute(line, display);
        outcome.display = display;
        outcome.result = Show(result);
    }
    outcome.ans = Show(engine.GetValue("ans"));
    // Popping removes each code, so the loop ends once the queue is empty.
    while (engine.HasErrors())
        outcome.queued.push_back(engine.PopError());
    outcome.output = output.str();
    outcome.errors = errors.str();
    return outcome;
}

}  // namespace PaceTest
