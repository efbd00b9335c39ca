// Which edges of a rectangle a resize moves by (dx, dy); the same codes serve GRect and
// GDoubleRect:
//   0 right and bottom (bottom-right corner)      5 left
//   1 all four about the centre, each by half      6 left and bottom (bottom-left corner)
//   2 bottom                                       7 top and right (top-right corner)
//   3 right                                        8 top and left (top-left corner)
//   4 top                                          any other code moves nothing
#pragma once

using GResizeAnchor = int;

inline constexpr GResizeAnchor kResizeAboutCenter = 1;

// The edges that a code moves by the whole delta; none for code 1, which moves all four by half.
struct GAnchorEdges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

constexpr GAnchorEdges EdgesMovedByAnchor(GResizeAnchor code)
{
    switch (code) {
    case 0: return {.right = true, .bottom = true};
    case 2: return {.bottom = true};
    case 3: return {.right = true};
    case 4: return {.top = true};
    case 5: return {.left = true};
    case 6: return {.left = true, .bottom = true};
    case 7: return {.top = true, .right = true};
    case 8: return {.left = true, .top = true};
    default: return {};
    }
}
