/*
 * Serializes a canvas's pixels into one string: header fields first, then the rows, then the
 * trailing zeros.
 */
#include "GSource/Drawing/GClipboardDIB.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kHeaderSize = 40;
constexpr uint16_t kPlanes = 1;
constexpr uint16_t kBitsPerPixel = 24;
constexpr std::size_t kTrailingBytes = 4;

// Shifting out the low byte first makes the result independent of the machine's own byte order.
void AppendLittleEndian(std::string* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string MakeClipboardDIB(const Platform::Canvas& canvas)
{
    const Platform::CanvasSize size = canvas.GetSize();
    // A negative size becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const uint32_t width = static_cast<uint32_t>(std::max(size.cx, 0));
    const uint32_t height = static_cast<uint32_t>(std::max(size.cy, 0));
    // Rounds a row up to whole 32-bit units: width 5 needs 120 bits, which become 128, so 16
    // bytes.
    const uint32_t rowBytes = ((width * kBitsPerPixel + 31) & ~uint32_t{31}) / 8;
    std::vector<uint8_t> rows = canvas.GetPixelRows24();
    rows.resize(std::size_t{rowBytes} * height, 0);  // zero rows for a surface without pixels

    std::string block;
    block.reserve(kHeaderSize + rows.size() + kTrailingBytes);
    AppendLittleEndian(&block, kHeaderSize, 4);
    AppendLittleEndian(&block, width, 4);
    // In this format a positive height means that the bottom row comes first.
    AppendLittleEndian(&block, height, 4);
    AppendLittleEndian(&block, kPlanes, 2);
    AppendLittleEndian(&block, kBitsPerPixel, 2);
    AppendLittleEndian(&block, 0, 4);  // uncompressed
    AppendLittleEndian(&block, rowBytes * height, 4);
    AppendLittleEndian(&block, 0, 4);  // horizontal resolution
    AppendLittleEndian(&block, 0, 4);  // vertical resolution
    AppendLittleEndian(&block, 0, 4);  // colours used
    AppendLittleEndian(&block, 0, 4);  // colours important
    block.append(reinterpret_cast<const char*>(rows.data()), rows.size());
    block.append(kTrailingBytes, '\0');
    return block;
}
