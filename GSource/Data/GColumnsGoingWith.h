// The columns that go when columns are deleted: those calculated columns, histograms and FFTs
// compute from them, which the user is told of before they go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The qualified names of the columns computed, directly or through others, from the columns of
// normal data sets among the identifiers, or from the columns of the normal data sets among them
// that a delete takes, which go with them and are not among them themselves (a calculated
// column of another data set reading a deleted set's column is named); in the order they are
// found, each once.
std::vector<std::string> ColumnsGoingWith(const std::vector<int32_t>& ids);

// Yes when no other column goes with the identified ones, or the user, asked, lets the named
// ones go as well. Every command that deletes columns asks so before its undo step.
bool MayDeleteColumnsComputedFrom(const std::vector<int32_t>& ids);
