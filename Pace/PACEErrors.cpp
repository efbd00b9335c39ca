/*
 * Turns an error code into its user-visible text by using the code as an index into a fixed table,
 * and adds the name of the word concerned when there is one.
 */
#include "Pace/PACEErrors.h"

#include <array>

namespace PACE {

std::string ErrorText(int code)
{
    static const std::array<const char*, 18> kTexts = {
        "",
        "Error: illegal token",
        "Error: unmatched parentheses",
        "Error: unmatched brackets",
        "Error: unknown function or script name",
        "Error: unknown variable or constant name",
        "Error: attempting to redefine a constant",
        "Error: attempting to redefine a built-in function",
        "Error: attempting to redefine a builtin value or function",
        "Error: variable / function name conflict",
        "Error: bad parser or calculation error",
        "Error: function argument does not match function",
        "Error: bad memory adress! For best results, restart PACE.",
        "Error: memory failure. For best results, restart PACE.",
        "Error: unterminated if() statement",
        "Error: unterminated while() statement",
        "Error: non-terminating loop condition",
        "",
    };
    // The table covers codes 0 to 17, so 18 and 19 also take the unclassified text. Position is
    // the only link between code and text: a text inserted in the middle would shift those after
    // it.
    if (code < 0 || code >= static_cast<int>(kTexts.size()))
        return "Error: (unclassified)";
    return kTexts[static_cast<std::size_t>(code)];
}

std::string ErrorText(const NamedError& error)
{
    const std::string text = ErrorText(error.code);
    return error.name.empty() ? text : text + ": " + error.name;
}

}  // namespace PACE
