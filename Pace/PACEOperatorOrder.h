#pragma once

#include "Pace/PACEOperator.h"

#include <cstddef>
#include <numeric>
#include <optional>
#include <vector>

namespace PACE {

// The order in which an expression's operators combine its terms: level by level (0 binds
// tightest), left to right within a level. Every term starts as a group of its own; applying
// operator i merges the group holding term i + 1 into the one holding term i. `apply(op, left,
// right)` is given the operator and the first term of the groups on either side; it returns false
// to stop. `parent` holds one entry per term (operators.size() + 1). The answer is the group
// holding every term, or none when `apply` stopped or an operator has no level.
template <typename Apply>
std::optional<std::size_t> ApplyOperatorsInOrder(const std::vector<PACEOperator>& operators,
                                                 std::size_t* parent, Apply&& apply)
{
    std::iota(parent, parent + operators.size() + 1, std::size_t{0});
    const auto groupOf = [parent](std::size_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    };
    std::size_t applied = 0;
    for (int level = 0; level <= 4; ++level) {
        for (std::size_t i = 0; i < operators.size(); ++i) {
            const PACEOperator& op = operators[i];
            if (op.GetLevel() != level)
                continue;
            const std::size_t left = groupOf(i);
            const std::size_t right = groupOf(i + 1);
            if (!apply(op, left, right))
                return std::nullopt;
            parent[right] = left;
            ++applied;
        }
    }
    if (applied != operators.size())
        return std::nullopt;
    return groupOf(0);
}

}  // namespace PACE
