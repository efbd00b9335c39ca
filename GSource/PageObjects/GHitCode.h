// Which part of a page object a mouse position hits (GUIObject::HitTest).
#pragma once

#include <cstdint>

namespace GHitCode {
inline constexpr int32_t kOutside = 0;
inline constexpr int32_t kFrame = 1;  // moves the object
inline constexpr int32_t kTopLeft = 2;
inline constexpr int32_t kTop = 3;
inline constexpr int32_t kTopRight = 4;
inline constexpr int32_t kRight = 5;
inline constexpr int32_t kBottomRight = 6;
inline constexpr int32_t kBottom = 7;
inline constexpr int32_t kBottomLeft = 8;
inline constexpr int32_t kLeft = 9;
inline constexpr int32_t kCloseBox = 12;  // a result box's close box
inline constexpr int32_t kInterior = 13;  // where the object's own interior test accepts
}  // namespace GHitCode
