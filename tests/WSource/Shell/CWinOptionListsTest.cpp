// The option dialogs' lists: their entries, the colour pair, and the painting of the entries
// through the core's item drawing.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionViewItem>

#include "GSource/Drawing/GComboItemDrawing.h"
#include "GSource/Drawing/GComboItemLists.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/CPPComboBox.h"
#include "WSource/Shell/CThicknessComboBox.h"
#include "WSource/Shell/CTickStyleComboBox.h"
#include "WSource/Shell/FillFontCombo.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/FakeFontCatalog.h"

namespace {

class OptionListsTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureWidgetApplication(); }

    // The open list of the combo, drawn; saved for looking at in the temporary folder, never in
    // the folder the tests run from (which may be the repository).
    static QImage OpenListPicture(QComboBox* combo, const QString& name)
    {
        combo->showPopup();
        QApplication::processEvents();
        const QImage picture = combo->view()->grab().toImage();
        combo->hidePopup();
        const QDir folder(QDir::temp().filePath(QStringLiteral("tabulix-dialog-pictures")));
        folder.mkpath(QStringLiteral("."));
        picture.save(folder.filePath(name + QStringLiteral(".png")));
        return picture;
    }

    static int DarkPixelsInColumn(const QImage& picture, int x, int top, int bottom)
    {
        int dark = 0;
        for (int y = top; y < bottom && y < picture.height(); ++y)
            dark += qGray(picture.pixel(x, y)) < 96 ? 1 : 0;
        return dark;
    }
};

TEST_F(OptionListsTest, TheStyleListsAppendOrReplaceTheirNames)
{
    CThicknessComboBox thickness(nullptr);
    thickness.FillList();
    thickness.FillList();
    EXPECT_EQ(thickness.count(), 14);
    EXPECT_EQ(thickness.itemText(0), QStringLiteral("Hairline"));
    CTickStyleComboBox ticks(nullptr);
    ticks.FillList();
    EXPECT_EQ(ticks.count(), 6);
    EXPECT_EQ(ticks.itemText(5), QStringLiteral("DashDotDotted"));
    CPPComboBox markers(nullptr);
    markers.FillList();
    markers.FillList();
    EXPECT_EQ(markers.count(), 15);
    FakeFontCatalog fonts({"Liberation Sans", "Liberation Serif"});
    QComboBox faces;
    faces.addItem(QStringLiteral("old"));
    FillFontCombo(&faces);
    ASSERT_EQ(faces.count(), 2);
    EXPECT_EQ(faces.itemText(1), QStringLiteral("Liberation Serif"));
}

TEST_F(OptionListsTest, TheColourPairKeepsTheButtonAndTheListInStep)
{
    QWidget dialog;
    auto* button = new CColorButton(&dialog);
    auto* combo = new CColorComboBox(&dialog);
    combo->SetGrayList(true);
    button->AttachColorCombo(combo);
    ASSERT_EQ(combo->count(), 6);
    button->SetColor(Platform::MakeCOLORREF(0, 0, 0), true);
    EXPECT_EQ(combo->currentText(), QStringLiteral("black"));
    button->SetColor(Platform::MakeCOLORREF(255, 0, 0), true);
    EXPECT_EQ(combo->currentText(), QStringLiteral("custom"));
    combo->setCurrentIndex(5);
    button->OnColorComboSelChange();
    EXPECT_EQ(button->GetColor(), Platform::MakeCOLORREF(255, 255, 255));
    // A cancelled chooser leaves the colour.
    const CColorButton::Chooser previous = CColorButton::SetChooser([] { return std::nullopt; });
    combo->setCurrentIndex(0);
    button->OnColorComboSelChange();
    CColorButton::SetChooser(previous);
    EXPECT_EQ(button->GetColor(), Platform::MakeCOLORREF(255, 255, 255));
    EXPECT_EQ(combo->currentIndex(), 0);
}

// A dialog shows many lists that never open: a list makes its open list, and hands it the
// painter of its entries, only when it opens, and then its entries are drawn by that painter.
TEST_F(OptionListsTest, AListMakesItsOpenListWhenItOpens)
{
    CColorComboBox colors(nullptr);
    colors.FillList();
    colors.setCurrentIndex(1);
    colors.resize(160, 24);
    (void)colors.sizeHint();
    EXPECT_EQ(colors.findChild<QAbstractItemView*>(), nullptr);
    colors.showPopup();
    QApplication::processEvents();
    ASSERT_NE(colors.findChild<QAbstractItemView*>(), nullptr);
    EXPECT_NE(dynamic_cast<CWinComboItemDelegate*>(colors.itemDelegate()), nullptr);
    colors.hidePopup();
}

TEST_F(OptionListsTest, EntriesAreDrawnWithTheirSamples)
{
    CThicknessComboBox thickness(nullptr);
    thickness.FillList();
    thickness.resize(160, 24);
    const QImage lines = OpenListPicture(&thickness, QStringLiteral("thickness-list"));
    ASSERT_FALSE(lines.isNull());
    const int rowHeight = thickness.view()->visualRect(thickness.model()->index(1, 0)).height();
    ASSERT_GT(rowHeight, 0);
    // The "6 pt." line is six pixels thick, the "1 pt." one (row 0 is the selected one).
    EXPECT_EQ(DarkPixelsInColumn(lines, 30, rowHeight, 2 * rowHeight), 1);
    EXPECT_EQ(DarkPixelsInColumn(lines, 30, 6 * rowHeight, 7 * rowHeight), 6);
    CColorComboBox colors(nullptr);
    colors.FillList();
    colors.resize(160, 24);
    EXPECT_FALSE(OpenListPicture(&colors, QStringLiteral("colour-list")).isNull());
    CTickStyleComboBox ticks(nullptr);
    ticks.FillList();
    ticks.resize(160, 24);
    EXPECT_FALSE(OpenListPicture(&ticks, QStringLiteral("tick-style-list")).isNull());
}

// However narrow a dialog makes a list, its open list is wide enough for every entry's sample
// and name side by side: "midnight blue" used to show as "nidnight blue", its first letter
// under the swatch.
TEST_F(OptionListsTest, TheOpenListShowsEveryNameBesideItsSample)
{
    CColorComboBox colors(nullptr);
    colors.FillList();
    CPPComboBox markers(nullptr);
    markers.FillList();
    CThicknessComboBox thickness(nullptr);
    thickness.FillList();
    CTickStyleComboBox ticks(nullptr);
    ticks.FillList();
    struct Case {
        QComboBox* list;
        int sampleWidth;
        bool sampleIsOpaque;  // the swatches and markers would hide letters under them
    };
    const Case cases[] = {{&colors, kColorComboSampleWidth, true},
                          {&markers, kPPComboSampleWidth, true},
                          {&thickness, kThicknessComboSampleWidth, false},
                          {&ticks, kTickStyleComboSampleWidth, false}};
    for (const Case& c : cases) {
        c.list->resize(90, 24);
        c.list->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = c.list->view();
        const int width = view->viewport()->width();
        const QFontMetrics metrics(view->font());
        for (int row = 0; row < c.list->count(); ++row) {
            const QString name = c.list->itemText(row);
            SCOPED_TRACE(name.toStdString());
            EXPECT_GE(width, c.sampleWidth + metrics.horizontalAdvance(name + ' '));
            if (!c.sampleIsOpaque)
                continue;
            // Drawn at the open list's width, no letter reaches the sample's right edge.
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.rect =
                QRect(0, 0, width, view->visualRect(c.list->model()->index(row, 0)).height());
            QImage entry(option.rect.size(), QImage::Format_RGB32);
            entry.fill(Qt::white);
            QPainter painter(&entry);
            c.list->itemDelegate()->paint(&painter, option, c.list->model()->index(row, 0));
            painter.end();
            const QRgb background = entry.pixel(width - 1, 0);
            for (int x = c.sampleWidth; x < c.sampleWidth + 3; ++x)
                for (int y = 0; y < entry.height(); ++y)
                    ASSERT_EQ(entry.pixel(x, y), background) << "at " << x << ", " << y;
        }
        c.list->hidePopup();
    }
}

}  // namespace
