// The number rule of the text importer, fast: a field is a number when all of it, blanks
// around it aside, is a decimal number that a cell holds as written, and its value is the one
// ParseDouble reads, as typing and paste read a number (ParseCellNumber). A number beyond what a
// cell holds (above 1e25 in magnitude, or below 1e-26 and not 0) is kept as the text written.
// The common fields are read without building a string.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "GSource/Core/GDecimalReader.h"
#include "GSource/Core/GWrittenNumber.h"

// True, with the value, when the field, leading and trailing blanks and tabs aside, is wholly a
// decimal number that a cell holds as written: a sign or none, digits with at most one point
// among or before them, and a complete exponent or none. False for anything else (12abc, a date,
// 1e, 1e30, 5e-324), which is a text.
bool ParseImportNumber(std::string_view field, double* value);

// Whether the field, blanks and tabs around it aside and the other decimal point (none when 0)
// made "." in a field without a ".", has the form of a decimal number (a sign or none, digits
// with at most one point, a complete exponent or none), as ParseImportNumber asks of a number.
// A field without that form is never read as a number, whatever the point. Also true for any
// field when the other point is a character a number may hold anyway.
bool HasImportNumberForm(std::string_view field, char otherPoint);

// True, with the value ParseDouble reads, when the whole field is a plain decimal number that a
// cell holds as written: a "-" or nothing, digits with at most one point among or before them,
// and an exponent or nothing. False for anything else (blanks, a "+", trailing text, a
// magnitude beyond what a cell holds), which the general rule then reads.
bool ReadWholeImportNumber(std::string_view field, double* value);

// The plain decimal number that starts at at, with "." or the other decimal point (none when 0)
// as its point, when it can be read exactly without a general conversion and a cell holds it
// as written: where it ends, with its value as ReadWholeImportNumber reads a field of just those
// bytes (the other point made "."), and, when places is given, the decimal places it is written
// with (as WrittenDecimalPlaces counts them), and, when exponent is given, whether it is written
// with an exponent. nullptr for anything else, which the caller then reads field by field.
const char* ScanImportNumber(const char* at, const char* end, char otherPoint, double* value,
                             int* places = nullptr, bool* exponent = nullptr);

// Past the one to seven digits that begin the text at `at`, when eight bytes or more are left
// from there; nullptr otherwise (no digit first, eight digits or more, or too few bytes left).
// Cheap enough to run before ScanImportNumber: the byte after the digits may already tell that
// the field holds no number (a date's "-", a time's ":").
inline const char* SkipShortDigitRun(const char* at, const char* end)
{
    if (std::endian::native != std::endian::little || end - at < 8)
        return nullptr;
    const int digits = GDecimalReader::LeadingDigitCount(GDecimalReader::LoadEight(at));
    return digits == 0 || digits == 8 ? nullptr : at + digits;
}
