// The calculator's functions, one row each: what the math engine registers, what the
// expression checks know of a call, and what a curve-fit model's tree calls it. A new function
// is its routine (GColumnFunctions), its name and help text in the string table, and one row.
#pragma once

#include "Pace/PACEVerbHandler.h"

#include <type_traits>
#include <vector>

// Whether a routine of the form can be a column function's (what a row accepts): a form the
// engine calls with columns and hands every value of them. That is a routine of one argument
// (one of a real is called once per value, one of a column or of rows gets the whole column), or
// of several of which one at least is a column (the reals beside it are numbers written in the
// call). Not: several reals only (a call with columns is refused), rows from one real (only a
// column's first value is read), a list of values (a call of one argument gives that argument
// back uncalled).
template <class Handler>
inline constexpr bool kIsColumnRoutineForm = false;
template <class Result, class... Parameters>
inline constexpr bool kIsColumnRoutineForm<Result (*)(Parameters...)> =
    PACE::kSignatureOf<Result (*)(Parameters...)> != 0 &&
    (sizeof...(Parameters) == 1 || (!std::is_same_v<Parameters, double> || ...)) &&
    !std::is_same_v<Result (*)(Parameters...), PACE::RealToMatrix> &&
    !std::is_same_v<Result (*)(Parameters...), PACE::DataListToData>;

struct GColumnFunctionRow {
    int nameID;          // its name in the string table
    int helpID;          // the help text shown with a call of the wrong argument count
    int arguments;       // how many a call takes
    bool takesDefaultX;  // a call with one argument gets the table's first column as its x
    // Its kind in a curve-fit model's tree (GTreeNodeKind), kTreeUnset when it has none: the
    // named kinds for the functions a model may hold, and the fixed numbers 14 to 35, given
    // only here, for the others. Each kind belongs to one row.
    int treeKind;
    // How the engine calls the routine; a row without a routine is the engine's own word.
    int signatureCode;
    PACE::VerbHandler routine;
    bool hidden;  // left out of the functions a user is offered

    bool HasRoutine() const { return !std::holds_alternative<std::monostate>(routine); }
};

// Every row, the rows with a routine first in the order the engine registers them.
const std::vector<GColumnFunctionRow>& GetColumnFunctionRows();

// The rows in the calculator's order: by name id, the order in which names are listed,
// checked and exchanged for placeholders.
std::vector<const GColumnFunctionRow*> GetColumnFunctionRowsByName();
