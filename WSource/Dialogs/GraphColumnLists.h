// How the option dialogs of the graphs fill their lists of data columns (a CWinDBListBox with
// check boxes on the columns): which data sets they show, and which columns come checked with
// their data sets expanded.
#pragma once

#include <string>
#include <vector>

class CWinDBListBox;

// The data sets holding an object of the name when the name is ambiguous, else every data set.
std::vector<int> DataSetsForColumnName(const std::string& name);
// Of those, the sets that are no FFT output, and with noHistograms no histogram output either.
std::vector<int> DataSetsForColumnName(const std::string& name, bool noHistograms);
// The sets that are neither histogram nor FFT output.
std::vector<int> SourceDataSets();

// Checks the columns of the list that still exist and expands their data sets; with nothing to
// expand, expandAllWhenNone expands every shown set. Rebuilds the list.
void ShowCheckedColumns(CWinDBListBox* list, const std::vector<int>& columnIDs,
                        bool expandAllWhenNone);

// Stores the checked columns into (set, ids) when the flag was on or the user changed the
// checks; shownChecked is what the list showed checked after the fill. Objects that disagree
// (flag off) keep their own columns unless the user checks or unchecks one.
void StoreCheckedColumns(const CWinDBListBox* list, const std::vector<int>& shownChecked, bool* set,
                         std::vector<int>* ids);
