#include "GSource/Core/GProbe.h"

#include "Resources/StringIDs.h"

// A comment may name string 20836; a text may hold "20511"; a command's tooltip is reached by
// the command's own number (1985), and a count may equal no string (20512, 2.0836).
std::string Header() { return LoadResourceString(GStringID::kExportHeader) + "20511"; }
std::string Tip() { return LoadResourceString(1985); }
constexpr int kRounds = 20512;
constexpr double kScale = 2.0836;
