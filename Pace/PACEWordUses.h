#pragma once

#include <vector>

namespace PACE {

// What a user function's parameters and body refer to, gathered in one walk: the IDs of the
// words it uses (in the walk's order, repeats allowed) and whether its body holds an
// assignment, whose right side may be bound to other words each time the body runs.
struct WordUses {
    std::vector<int> ids;
    bool holdsAssignment = false;
};

}  // namespace PACE
