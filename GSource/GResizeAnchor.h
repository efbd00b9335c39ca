// Which edges of a rectangle a resize moves by (dx, dy); the same codes serve GRect and
// GDoubleRect:
//   0 right and bottom (bottom-right corner)      5 left
//   1 all four about the centre, each by half      6 left and bottom (bottom-left corner)
//   2 bottom                                       7 top and right (top-right corner)
//   3 right                                        8 top and left (top-left corner)
//   4 top                                          any other code moves nothing
#pragma once

using GResizeAnchor = int;
