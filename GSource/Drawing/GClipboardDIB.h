// A picture in the clipboard's device-independent bitmap form (Platform::kClipboardDIBFormat).
#pragma once

#include <string>

#include "Platform/Canvas.h"

// The 40-byte header (24 bits per pixel, uncompressed, no resolution), the surface's pixels as
// bottom-up rows padded to four bytes, and four trailing zero bytes.
std::string MakeClipboardDIB(const Platform::Canvas& canvas);
