// Numbers as texts and texts as numbers.
//
// Display texts use the display decimal point, a process-wide setting that start-up fills from
// the user's locale; nothing here reads the C library's or the C++ global locale. Texts written
// into documents use NumberToDocumentText, whose decimal point is always ".", so a document
// reads back the same under any locale. Parsing is strict decimal with "." as the point:
// "inf", "nan" and hexadecimal floating texts are not numbers.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

// How a number is shown: 0 general (twelve significant digits, trailing zeros dropped),
// 1 a fixed number of decimal places, 2 a fixed number of significant figures.
enum GNumberFormat : int {
    kNumberFormatGeneral = 0,
    kNumberFormatDecimalPlaces = 1,
    kNumberFormatSignificantFigures = 2,
};

// The decimal point of display texts; "." until start-up or a test sets another.
void SetDisplayDecimalPoint(const std::string& point);
const std::string& GetDisplayDecimalPoint();

// The display text of a value. A value that is not finite gives the empty text, an unknown
// format too. Exponents are written "E", a sign and at least three digits (1E+015). In decimal
// places a number is written in the fixed form while every figure that shows is one the double
// holds (any fifteen, and beyond them the figures of its shortest text that reads back, so
// 1234567890123456 shows whole) and a nonzero number shows a digit other than 0; otherwise in
// the exponent form, with the same places after the point (1.23E-005 with two) or, without
// places, six figures at most (1E+020). In significant figures as FormatSignificantFigures.
std::string NumberToText(double value, int digits, int format);

// "e+15" becomes "E+015" in the characters from `first` to `last`, in place: exponents are
// written with "E", the sign and at least three digits. There must be room for two more
// characters; the text's new end.
char* WidenExponent(char* first, char* last);

// NumberToText's text appended to `out`; the general form of a finite value is written without
// a string of its own (the text export writes one for every cell).
void AppendNumberText(double value, int digits, int format, std::string& out);

// The same rendering with "." as the decimal point, for texts stored in documents.
std::string NumberToDocumentText(double value, int digits, int format);

// The shortest text that reads back to the same double, "." as the point whatever the locale
// (2.5, 0.1, 1e+30); NaN and the infinities give "nan", "inf" and "-inf". Doubles stored in
// documents are written with it, so a value survives any number of saves unchanged.
std::string DoubleToDocumentText(double value);

// Reads one word as DoubleToDocumentText writes it: "nan", "inf", "-inf" or a decimal number
// read whole (no blank, no "+" in front, no hexadecimal, nothing after it). The value is taken
// exactly, without the limits of ClampDoubleMagnitude: a document gives back what it stored.
// False for any other word, the value then untouched; `value` may be null.
bool ReadDocumentNumber(std::string_view word, double* value);

// The same for a leaf's whole contents: one such word, with blanks around it allowed.
bool ReadDocumentNumberText(std::string_view text, double* value);

// ReadDocumentNumberText's value, or a quiet NaN for a text that is no number.
double DocumentNumberOrNaN(std::string_view text);

// DoubleToDocumentText's text of a finite value with the exponent written as the program writes
// it (1.2345678901234567E+030); empty for a value that is not finite. Copies that must read
// back as the very number use it.
std::string ExactNumberText(double value);

// The value with `digits` significant figures, trailing zeros kept (2.5 with four reads 2.500).
// Beyond fifteen figures, a value shows no figure its shortest text that reads back does not
// hold: that text, in the form the figures asked for take (0.1 in seventeen reads 0.1).
std::string FormatSignificantFigures(double value, int digits);

// 1 (decimal places) when the flag is set, 2 (significant figures) otherwise.
int NumberFormatFromFlag(bool decimalPlaces);

std::string IntToString(int value);

// Reads the longest decimal number at the start of the text (leading white space skipped,
// anything after the number ignored). On success the value is limited by ClampDoubleMagnitude
// and the answer is true; otherwise the value is a quiet NaN. `out`, when given, receives the
// value either way.
bool ParseDouble(const std::string& text, double* out);
double TextToDouble(std::string text);

// Reads a decimal whole number at the start of the text; `out` receives it (0 when none).
bool ParseLong(const std::string& text, long* out);

// When the text begins with a decimal whole number, the text read with strtol in the given base
// (base 0 takes "0x" as hexadecimal and a leading 0 as octal); otherwise 0.
long TextToLong(std::string text, int base);

// The decimal whole number at the start of the text as strtol reads it (leading blanks skipped,
// 0 when there is none), held at the ends of the int range.
int LeadingIntegerClamped(const std::string& text);

// True for a non-empty text of the digits 0 to 9 only.
bool IsAllDigits(const std::string& text);

// The magnitudes a stored number keeps as it is (ClampDoubleMagnitude).
constexpr double kLargestStoredMagnitude = 1e25;
constexpr double kSmallestStoredMagnitude = 1e-26;

// Beyond 1e25 becomes 1e25 with its sign; a magnitude below 1e-26, and NaN, becomes 0.
// Inline: the text import applies it to every number it reads. Written as selects, not
// branches, so that a loop over many values runs on vector registers.
inline double ClampDoubleMagnitude(double value)
{
    double limited = value > kLargestStoredMagnitude ? kLargestStoredMagnitude : value;
    limited = value < -kLargestStoredMagnitude ? -kLargestStoredMagnitude : limited;
    // NaN fails every comparison: it becomes 0, as a magnitude below the smallest does.
    return std::fabs(value) >= kSmallestStoredMagnitude ? limited : 0.0;
}

// Whether ClampDoubleMagnitude leaves the value as it is.
inline bool IsWithinStoredMagnitudes(double value)
{
    const double magnitude = std::fabs(value);
    return magnitude >= kSmallestStoredMagnitude && magnitude <= kLargestStoredMagnitude;
}

// Whether a cell holds the value as written: 0, or a magnitude ClampDoubleMagnitude keeps (it
// would change any other into another number).
inline bool IsHeldAsWritten(double value)
{
    return value == 0.0 || IsWithinStoredMagnitudes(value);
}
