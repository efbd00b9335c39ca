#include "GSource/Core/GProbe.h"

#include "Resources/StringIDs.h"

// A comment may name string 20836; a text may hold "20511"; a command's tooltip is reached by
// the command's own number (1985), and a count may equal no string (20512, 2.0836).
std::string Header() { return LoadResourceString(GStringID::kExportHeader) + "20511"; }
std::string Tip() { return LoadResourceString(1985); }
constexpr int kRounds = 20512;
constexpr double kScale = 2.0836;
// Other forms of numbers that are no string's: a mask, a floating number, a large count with
// separators and a tooltip's number with one.
constexpr int kMask = 0x0FFF;
constexpr double kRatio = 20836.5;
constexpr long kMany = 20'511'000L;
std::string OtherTip() { return LoadResourceString(1'985); }
