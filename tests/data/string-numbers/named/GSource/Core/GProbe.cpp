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
// Character literals beside numbers, floating numbers that are not whole, and exponents that
// make no string's number.
constexpr char kQuote = '0';
constexpr int kAfterCharacter = kQuote + '2' + 1;
constexpr double kTiny = 2.0836e-4;
constexpr double kHuge = 20836e10;
constexpr double kHalf = 0x1.4591p14;
