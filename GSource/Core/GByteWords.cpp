/*
 * Sums bytes modulo 65536 and converts between a 16-bit word and its two bytes, refusing null
 * pointers.
 */
#include "GSource/Core/GByteWords.h"

unsigned short SumBytes16(const char* data, unsigned short length)
{
    if (data == nullptr)
        return 0;
    unsigned sum = 0;
    // Bytes are added as unsigned: 0xFF counts 255, even where char is signed.
    for (unsigned short i = 0; i < length; ++i)
        sum += static_cast<unsigned char>(data[i]);
    return static_cast<unsigned short>(sum & 0xFFFFu);
}

bool SplitWordToBytes(unsigned short value, unsigned char* low, unsigned char* high)
{
    if (low == nullptr || high == nullptr)
        return false;
    *low = static_cast<unsigned char>(value & 0xFFu);
    *high = static_cast<unsigned char>(value >> 8);
    return true;
}

// Low 0x34 and high 0x12 give 52 + 256 * 18 = 4660, which is 0x1234.
bool JoinBytesToWord(unsigned char low, unsigned char high, unsigned short* out)
{
    if (out == nullptr)
        return false;
    *out = static_cast<unsigned short>(low + 256 * high);
    return true;
}
