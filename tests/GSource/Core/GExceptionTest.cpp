/*
 * Checks how GException turns what it is built from into a kind and a code, and that
 * ReportException puts a standard exception's text into a message box.
 */
#include "GSource/Core/GException.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "tests/support/FakeMessageBoxes.h"

namespace {

TEST(GException, KindAndCodeByConstructor)
{
    const std::bad_alloc noMemory;
    const std::runtime_error other("disk");
    // Both standard exceptions give kind 1, but only std::bad_alloc brings a code of its own, 3.
    const struct {
        GException exception;
        int32_t kind;
        int32_t code;
    } cases[] = {
        {GException(), 0, 0},
        {GException(int32_t{42}), 0, 42},
        {GException(&noMemory), 1, 3},
        {GException(&other), 1, 0},
        {GException(GException::KindThree{}), 3, 0},
        {GException(GException::Extra{9}), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.exception.GetKind(), c.kind);
        EXPECT_EQ(c.exception.GetCode(), c.code);
    }
    // The extra value is kept apart: kind and code stay 0.
    EXPECT_EQ(GException(GException::Extra{9}).GetExtra(), 9);
    const GException original(&noMemory);
    const GException copy(original);
    EXPECT_EQ(copy.GetKind(), 1);
    EXPECT_EQ(copy.GetCode(), 3);
}

TEST(GException, ReportShowsTheExceptionsText)
{
    FakeMessageBoxes boxes;
    // One answer is queued for each of the two reports below.
    boxes.Expect(Platform::MessageBoxAnswer::OK);
    boxes.Expect(Platform::MessageBoxAnswer::OK);
    ReportException(std::bad_alloc());
    ReportException(std::runtime_error("Log.txt: Permission denied"));
    // The wording for std::bad_alloc is fixed, since its what() text varies between standard
    // libraries.
    EXPECT_EQ(boxes.ShownTexts(),
              (std::vector<std::string>{"Out of memory.", "Log.txt: Permission denied"}));
}

}  // namespace
