// The check that a rectangle in page inches is the expected one, to rounding.
#pragma once

#include <gtest/gtest.h>

#include "GSource/Core/GDoubleRect.h"

inline void ExpectRect(const GDoubleRect& actual, const GDoubleRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.right, expected.right, 1e-9);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
}
