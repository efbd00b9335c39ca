// The number of members of a plain record (an aggregate), counted by the compiler: a test that
// must name every member of a record (each option of an options record, say) states the count
// it names, so a member added later stops the build there until the test names it too.
#pragma once

#include <cstddef>

namespace AggregateFields {

// Stands for any member's value in a brace initialisation.
struct AnyValue {
    template <class T>
    operator T() const;  // declared only: used in unevaluated checks
};

template <class Record, class... Values>
constexpr std::size_t Count()
{
    if constexpr (requires { Record{Values{}..., AnyValue{}}; })
        return Count<Record, Values..., AnyValue>();
    else
        return sizeof...(Values);
}

}  // namespace AggregateFields

// The count of Record's members.
template <class Record>
constexpr std::size_t AggregateFieldCount()
{
    return AggregateFields::Count<Record>();
}
