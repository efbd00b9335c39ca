/*
 * Checks, row by row, that label and pattern pairs separated by bars become the name filters a Qt
 * file dialog takes.
 */
#include "Platform/Qt/QtFileFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(QtFileFilter, PairsBecomeQtNameFilters)
{
    struct Case {
        std::string filter;
        std::vector<std::string> expected;
    };
    // A pattern with letters is followed by its other-case spelling, so *.TEXT gives *.TEXT
    // *.text; *.* becomes *, which also matches names without a dot. The double bar after *.dat
    // ends the list.
    const Case cases[] = {
        {"Tabulix 3.0 Files (*.qz3)|*.qz3*|All Files (*.*)|*.*||",
         {"Tabulix 3.0 Files (*.qz3* *.QZ3*)", "All Files (*)"}},
        {"Text Files (*.txt;*.TEXT;*.dat;*.csv)|*.txt;*.TEXT;*.dat;*.csv|All Files (*.*)|*.*||",
         {"Text Files (*.txt *.TXT *.TEXT *.text *.dat *.DAT *.csv *.CSV)", "All Files (*)"}},
        {"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||",
         {"Text Files (*.txt *.TXT)", "All Files (*)"}},
        {"Data|*.dat", {"Data (*.dat *.DAT)"}},
        {"Data|*.dat||Not read|*.x|", {"Data (*.dat *.DAT)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::ToQtNameFilters(c.filter), c.expected) << c.filter;
}

}  // namespace
