// The number encodings in calculator list data: the binary-coded-decimal reals of the
// calculators in their three layouts, and the tagged elements of 68k lists, which lie in
// reverse order and are read from the end of the variable towards its start. Free functions
// without state.
//
// A real holds a sign bit, an exponent and 14 decimal digits, two per byte, of which the first
// 12 count; digits d1 d2 d3 ... with exponent e mean d1.d2d3... x 10^e. An exponent of 306 or
// more reads as no value (NaN), one below -305 as 0.0; a digit above 9 (which calculators do
// not send) reads as no value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// List elements of the TI-73, 82, 83 and 83 Plus: 9 bytes; sign in bit 7 of byte 0, exponent
// byte 1 minus 0x80, digits in bytes 2 to 7. Answers 0.
int DecodeTIReal9(const uint8_t* bytes, double* value);
// List elements of the TI-85 and 86: 10 bytes; sign in bit 7 of byte 0, exponent the word of
// bytes 1 (low) and 2 (high) minus 0xFC00 as a signed 16-bit number, digits in bytes 3 to 8.
// Answers 0.
int DecodeTIReal10(const uint8_t* bytes, double* value);
// Reals of 68k lists: 9 bytes; sign in bit 7 of byte 0, exponent the low 15 bits of the
// big-endian word of bytes 0 and 1 minus 0x4000, digits in bytes 2 to 7. Answers 0.
int Decode68kReal(const uint8_t* bytes, double* value);

// Appends the values of the 68k list whose first element's tag is at `position` in the data
// (`size` bytes), in list order, walking down to the end tag 0xE5. Integers (tags 0x1F and
// 0x20) up to 1 000 000 000 and reals (0x23) are read; false at any other element, at a larger
// integer, or when an element would reach outside the data. The values read before stay.
bool Read68kListElements(const uint8_t* data, size_t size, long position,
                         std::vector<double>& values);
