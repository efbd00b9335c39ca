// Runs one dialog of a runner on default arguments, for the tests that walk every row of
// GSource/Core/GDialogTable.inc: a default record for each record pointer or reference, a zero
// for a number or a flag.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"

// One argument of a dialog's run: a default record for a record pointer or reference, a zero
// for a number or flag.
template <class Parameter>
struct DefaultDialogArgument {
    Parameter m_Value{};
    Parameter Get() { return m_Value; }
};

template <class Record>
struct DefaultDialogArgument<Record*> {
    Record m_Value{};
    Record* Get() { return &m_Value; }
};

template <class Record>
struct DefaultDialogArgument<const Record&> {
    Record m_Value{};
    const Record& Get() { return m_Value; }
};

// Runs the dialog on default arguments through the runner; answers what the runner answered.
template <class Answer, class... Parameters>
Answer RunDialogOnDefaults(GDialogRunner& runner, Answer (GDialogRunner::*run)(Parameters...))
{
    std::tuple<DefaultDialogArgument<Parameters>...> arguments;
    return std::apply([&](auto&... argument) { return (runner.*run)(argument.Get()...); },
                      arguments);
}
