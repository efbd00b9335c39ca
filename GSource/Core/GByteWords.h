// Byte and 16-bit word helpers of the calculator link.
#pragma once

// The sum of the bytes, each taken unsigned, modulo 65536 (the link's packet checksum); 0 for
// null data.
unsigned short SumBytes16(const char* data, unsigned short length);

// The low and high byte of a word; false when either output is null.
bool SplitWordToBytes(unsigned short value, unsigned char* low, unsigned char* high);

// low + 256 * high; false when the output is null.
bool JoinBytesToWord(unsigned char low, unsigned char high, unsigned short* out);
