/*
 * Offers colour names and draws each entry by the list's two settings.
 */
#include "WSource/Shell/CColorComboBox.h"

#include "GSource/Drawing/GComboItemDrawing.h"
#include "GSource/Drawing/GComboItemLists.h"

CColorComboBox::CColorComboBox(QWidget* parent)
    : CWinOwnerDrawnComboBox(
          [this](Platform::Canvas* dc, const GComboItem& item) {
              // The settings are read at each drawing, while the texts change only at the next
              // FillList, so set them before filling.
              DrawColorComboItem(dc, item, m_bGrayList, m_bTransparentEntry);
          },
          kColorComboSampleWidth, parent)
{}

void CColorComboBox::FillList()
{
    clear();
    for (const std::string& text : GetColorComboTexts(m_bGrayList, m_bTransparentEntry))
        addItem(QString::fromStdString(text));
    setCurrentIndex(-1);
}
