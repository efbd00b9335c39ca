/*
 * Checks the colour button and its drop-down list by what they draw and by how they follow each
 * other. Expected colours come from the named colour table, converted to Qt's format, and are
 * compared with pixels grabbed from the widgets. Setting a colour on the button moves the attached
 * list to the matching entry, and picking an entry sets the button's colour.
 */
#include <QImage>

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "WSource/Dialogs/CWinColorButton.h"
#include "WSource/Dialogs/CWinDrawnComboBox.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"

namespace {

class DialogControlsTest : public DialogTest {};

// A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so a plain cast would swap
// the two.
QRgb ToRgb(Platform::COLORREF color)
{
    return qRgb(Platform::RedOf(color), Platform::GreenOf(color), Platform::BlueOf(color));
}

Platform::COLORREF Named(int index) { return ColorToCOLORREF(GDrawing::GetNamedColor(index)); }

TEST_F(DialogControlsTest, TheSwatchShowsItsColourAndLightGrayWhileDisabled)
{
    QWidget parent;
    CWinColorButton button(1640, &parent);
    button.SetColor(Named(25), false);
    // Each call draws the button afresh, so it sees the current state; the mask drops the alpha
    // byte.
    const auto centre = [&button] {
        return button.grab().toImage().pixel(button.width() / 2, button.height() / 2) & 0xFFFFFF;
    };
    EXPECT_EQ(centre(), ToRgb(Named(25)) & 0xFFFFFF);
    button.Enable(false);
    EXPECT_EQ(centre(), ToRgb(Named(GDrawing::kNamedColorLightGray)) & 0xFFFFFF);
    button.Enable(true);
    EXPECT_EQ(centre(), ToRgb(Named(25)) & 0xFFFFFF);
}

TEST_F(DialogControlsTest, TheClosedColourListShowsTheSelectedColoursSample)
{
    QWidget parent;
    CWinColorButton button(1640, &parent);
    CWinDrawnComboBox list(1565, &parent);
    button.AttachColorCombo(&list, false, true);
    button.SetColor(Named(2), true);
    // In this list a colour's row is its index plus 2, so colour 2 is row 4.
    EXPECT_EQ(list.currentIndex(), 2 + 2);
    list.resize(160, 24);
    const QImage closed = list.grab().toImage();
    int samplePixels = 0;
    for (int x = 0; x < closed.width(); ++x)
        for (int y = 0; y < closed.height(); ++y)
            samplePixels += (closed.pixel(x, y) & 0xFFFFFF) == (ToRgb(Named(2)) & 0xFFFFFF);
    EXPECT_GT(samplePixels, 40) << "the red swatch of the entry is drawn in the closed field";
}

TEST_F(DialogControlsTest, PickingFromTheListFollowsTheEntry)
{
    QWidget parent;
    CWinColorButton button(1334, &parent);
    CWinDrawnComboBox list(1330, &parent);
    button.AttachColorCombo(&list, true, false);  // the short list of greys
    struct Case {
        int entry;
        Platform::COLORREF shown;
    };
    // The short list has its own order: entries 1 and 5 are four apart, their colours 46 and 41
    // five.
    for (const Case& c : {Case{1, Named(46)}, Case{5, Named(41)}}) {
        list.setCurrentIndex(c.entry);
        // The test calls the handler itself after changing the entry.
        button.OnColorComboSelChange();
        EXPECT_EQ(button.GetColor(), c.shown) << c.entry;
    }
    button.SetColor(Named(2), true);
    EXPECT_EQ(list.currentIndex(), 0) << "red is not in the short list: custom";
}

}  // namespace
