/*
 * Carries out the commands that quit, list and delete, against the engine that GetEngine answers
 * at each call. Output is written only when the engine has an output stream, while quitting and
 * deleting take effect without one. Listing and deleting go through the engine's dictionary and
 * answer the silent code once they have reported. A missing engine is an error code when listing
 * but an exception when quitting or deleting.
 */
#include "Pace/PACECommands.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEFunction.h"

#include <ostream>

namespace PACE {

int CommandQuit(std::string)
{
    Engine* engine = GetEngine();
    if (!engine)
        throw Exception(kError_NoEngine);
    if (engine->HasOutputStream())
        *engine->GetOutputStream() << std::endl << "PACE - exiting..." << std::endl;
    engine->RequestQuit();
    return kError_None;
}

namespace {

// An empty list prints the `none` line alone, without the heading.
void ListNames(std::ostream& out, const std::vector<std::string>& names, const char* heading,
               const char* none, const char* suffix)
{
    if (names.empty()) {
        out << none << std::endl;
        return;
    }
    out << heading << std::endl;
    for (const std::string& name : names)
        out << name << suffix << std::endl;
}

// Writes a line such as `f(x) = x+1` for each user verb; a user verb without a function object
// gets empty parameters and body.
void ListUserFunctions(std::ostream& out, const Dictionary& dictionary, const std::string& argument)
{
    out << argument << ":" << std::endl;
    bool any = false;
    for (int id : dictionary.GetVerbIDs()) {
        const Word* verb = dictionary.FindVerbByID(id);
        if (!verb || !verb->IsUserWord())
            continue;
        const Function* function = verb->GetFunction();
        out << verb->GetName() << "(" << (function ? function->GetParameterText() : std::string())
            << ")"
            << " = " << (function ? function->GetBodyText() : std::string()) << std::endl;
        any = true;
    }
    if (!any)
        out << "No user functions defined." << std::endl;
}

}  // namespace

// An unknown argument prints nothing and still answers the silent code.
int CommandList(std::string argument)
{
    Engine* engine = GetEngine();
    if (!engine)
        return kError_NoEngine;
    if (!engine->HasOutputStream())
        return kError_Silent;
    const Dictionary* dictionary = engine->GetDictionary();
    if (!dictionary)
        return kError_NoEngine;
    std::ostream& out = *engine->GetOutputStream();

    if (argument.empty()) {
        dictionary->Dump(out);
    } else if (argument == "functions") {
        ListUserFunctions(out, *dictionary, argument);
    } else if (argument == "builtins") {
        ListNames(out, dictionary->GetBuiltInNames(),
                  "Built-in functions:", "Error: no builtin functions available.", "()");
    } else if (argument == "variables") {
        ListNames(out, dictionary->GetVariableNames(), "Variables:", "No variables defined.", "");
    } else if (argument == "commands") {
        ListNames(out, dictionary->GetCommandNames(), "Commands:", "No commands available.", "()");
    } else if (argument == "arrays" || argument == "matrices" || argument == "scripts") {
        out << argument << ":" << std::endl;
    }
    return kError_Silent;
}

int CommandHelp(std::string) { return kError_UnknownVariable; }

int CommandNothing(std::string) { return kError_None; }

int CommandDelete(std::string argument)
{
    if (argument.empty())
        return kError_ArgumentMismatch;
    Engine* engine = GetEngine();
    if (!engine)
        throw Exception(kError_NoEngine);
    Dictionary* dictionary = engine->GetDictionary();
    if (!dictionary)
        return kError_BadAddress;
    std::ostream* out = engine->HasOutputStream() ? engine->GetOutputStream() : nullptr;

    // Nouns are looked up first, so a name held by both a noun and a verb means the noun here.
    if (const Word* noun = dictionary->FindNoun(argument)) {
        if (!noun->IsUserWord())
            return kError_RedefineConstant;
        const int id = noun->GetID();
        // The dictionary's own deletion of a noun also takes out the functions that use it;
        // refusing here keeps those functions.
        if (dictionary->IsUsedByFunction(id)) {
            if (out)
                *out << argument << " is in use by a function" << std::endl;
        } else {
            if (out)
                *out << argument << " deleted" << std::endl;
            engine->DeleteNounByID(id);
        }
        return kError_Silent;
    }
    if (const Word* verb = dictionary->FindVerb(argument)) {
        if (!verb->IsUserWord())
            return kError_RedefineBuiltinFunction;
        engine->DeleteWord(verb->GetID());
        if (out) {
            // Deleting a function also removes those that use it, directly or through others, and
            // the dictionary gathers their texts in this list.
            for (const std::string& text : dictionary->GetDeletedList())
                *out << text << " deleted" << std::endl;
        }
        // Emptied even without an output stream, or the next deletion would report these texts
        // again.
        dictionary->ClearDeletedList();
        return kError_Silent;
    }
    return kError_UnknownVariable;
}

}  // namespace PACE
