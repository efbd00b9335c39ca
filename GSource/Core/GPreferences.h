// Keeping the preferences in the preference store: one text value per preference, named by
// its key, under the maker's, product's and version's key path and the "Application" section.
// Reading falls back from the current user to the default user; writing goes to the current
// user only, and a write that fails is lost without a word.
#pragma once

#include "GSource/Core/GApplicationPreferences.h"

#include <string>

// The 26 preferences; each index is also the position of its name in the key-name table.
namespace GPreferenceKey {
enum : int {
    kLargeText = 0,
    kThickGraphLines = 1,
    kSimplifiedMenus = 2,
    kAllowAutomaticCurveFit = 3,
    kDefaultFitPrecision = 4,
    kDefaultFitPrecisionDecimal = 5,
    kShowTipsAtStartup = 6,
    kTipToShow = 7,
    kUndoLevels = 8,
    kNewDataSetTemplate = 9,
    kStartupFile = 10,
    kStartupFileRef = 11,
    kStartupFileReadOnly = 12,
    kStartupFileForFileNew = 13,
    kDefaultFolderRef = 14,
    kShowFooter = 15,
    kFooterName = 16,
    kFooterComment = 17,
    kShowFooterDate = 18,
    kShowFooterPageTitle = 19,
    kShowFooterPageNumber = 20,
    kTIModel = 21,
    kTIPortName = 22,
    kTILinkType = 23,
    kTIScanForExperiments = 24,
    kMoveTableSelectionDown = 25,
    kCount = 26,
};
}  // namespace GPreferenceKey

// How a stored text becomes a field's value. Kinds 1, 6, 8, 9, 10, 11, 13, 15, 16 and 17 are
// all 32-bit integers; kind 7 and every kind above 18 read nothing.
namespace GPreferenceValueKind {
enum : int {
    kFlag = 0,        // bool: true exactly when the text is "1"
    kInteger = 1,     // int32: decimal, 0x hexadecimal or 0 octal; 0 when not a number
    kDouble = 2,      // double
    kText = 3,        // std::string, whole
    kCharacter = 4,   // uint8_t: the text's first character
    kColor = 5,       // GRGBColor in its colour text form
    kIntVector = 12,  // std::vector<int> in its count-and-values text form
    kIntList = 14,    // std::list<int> in the same form
    kLinkType = 17,   // int32
    kFileRef = 18,    // GFileRef: the text is its path
};
}  // namespace GPreferenceValueKind

namespace GPreferenceSection {
enum : int {
    kApplication = 0,
    // The paper and margins chosen in Page Setup, which the shell keeps beside the preferences.
    kPageSetup = 1
};
}  // namespace GPreferenceSection

// The key name of a preference ("LargeText"), which is also its value name in the store; empty
// for an index outside 0 to 25.
std::string GetPreferenceKeyName(int key);
// The value kind the preference is read with.
int GetPreferenceValueKind(int key);
// Where a section's values are kept: "Software/Quorvane/Tabulix 3.0/3.0/Application", and
// ".../PageSetup" for the page setup.
std::string GetPreferenceKeyPath(int section);

// The stored text of a value, from the current user or else the default user; false when
// neither holds a non-empty text. Texts of any length are read.
bool OSReadPreference(std::string* out, int section, const std::string& name);
// Sets the reference's path to the stored text and marks it as a file; false when there is no
// text, leaving the reference alone.
bool OSReadFileRefPreference(int section, const std::string& name, GFileRef& ref);
// Stores the text (up to a NUL, which ends a stored text) for the current user.
void OSWritePreference(int section, const std::string& name, const std::string& value);

// Reads one value into the field at `field`, whose type the kind gives; the field keeps its
// value when nothing usable is stored.
void ReadPreference(int section, const std::string& name, void* field, int kind);

// The text a preference of the record is stored as: "1" or "0" for a flag, the decimal text of
// an integer, a one-character text whose code is the calculator model, a reference's path, a
// text as it is.
std::string GetPreferenceValueText(const GApplicationPreferences& record, int key);

// The record with every stored preference read over the starting record's values, in the
// reading order: keys 0 to 14, then 25, then 15 to 24.
GApplicationPreferences ReadAllPreferences(const GApplicationPreferences& start);
// Writes all 26 values in key order; a null record writes nothing.
void WriteAllPreferences(const GApplicationPreferences* record);

// Writes TipToShow and ShowTipsAtStartup from the brain's current values (the tips command
// calls it after the user changed either).
void WriteTipPreferences();

// The process-wide record of the defaults, empty until the brain fills it.
GApplicationPreferences& GetDefaultPreferences();
