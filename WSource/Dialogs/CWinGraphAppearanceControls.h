// The title, title colour and grid controls that the option dialogs of the graphs share. The
// records differ but name these fields alike, so Fill and Store take any of them. A value whose
// set flag is off shows blank (no text, no selection); the user raises a flag by typing the
// title, choosing a colour, or picking a tick style.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

#include "GSource/Core/GRGBColor.h"

class CColorButton;
class CColorComboBox;
class CTickStyleComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

class CWinGraphAppearanceControls {
    Q_DECLARE_TR_FUNCTIONS(CWinGraphAppearanceControls)

public:
    struct IDs {
        int title, titleSwatch, titleColors;
        int majorStyle, majorSwatch, majorColors;
        int minorStyle, minorSwatch, minorColors;
    };

    CWinGraphAppearanceControls(QWidget* owner, const IDs& ids);

    // "&Title:" with the title edit and its colour; "Grid:" with the two tick styles and colours.
    QGroupBox* TitleGroup() const { return m_pTitleGroup; }
    QGroupBox* GridGroup() const { return m_pGridGroup; }

    template <class Record>
    void Fill(const Record& record)
    {
        m_Flags = {record.titleSet, record.titleColorSet, record.majorTickColorSet,
                   record.minorTickColorSet};
        FillTitle(record.titleSet, record.title, record.titleColor);
        FillGrid(record.majorTickStyleSet, record.majorTickStyle, record.majorTickColor,
                 record.minorTickStyleSet, record.minorTickStyle, record.minorTickColor);
    }

    template <class Record>
    void Store(Record* record) const
    {
        record->titleSet = m_Flags.title;
        record->title = TitleText();
        record->titleColorSet = m_Flags.titleColor;
        record->titleColor = SwatchColor(m_pTitleSwatch);
        StoreStyle(m_pMajorStyle, &record->majorTickStyleSet, &record->majorTickStyle);
        StoreStyle(m_pMinorStyle, &record->minorTickStyleSet, &record->minorTickStyle);
        record->majorTickColorSet = m_Flags.majorColor;
        if (m_Flags.majorColor)
            record->majorTickColor = SwatchColor(m_pMajorSwatch);
        record->minorTickColorSet = m_Flags.minorColor;
        if (m_Flags.minorColor)
            record->minorTickColor = SwatchColor(m_pMinorSwatch);
    }

private:
    struct Flags {
        bool title = false;
        bool titleColor = false;
        bool majorColor = false;
        bool minorColor = false;
    };

    void FillTitle(bool titleSet, const std::string& title, const GRGBColor& color);
    void FillGrid(bool majorSet, int32_t major, const GRGBColor& majorColor, bool minorSet,
                  int32_t minor, const GRGBColor& minorColor);
    std::string TitleText() const;
    static GRGBColor SwatchColor(const CColorButton* swatch);
    static void StoreStyle(const CTickStyleComboBox* combo, bool* set, int32_t* style);
    // Raises the flag when the user chooses a colour by the swatch or by its list.
    void ConnectColorPair(CColorButton* swatch, CColorComboBox* colors, bool Flags::*flag);

    Flags m_Flags;
    QLineEdit* m_pTitle;
    CColorButton* m_pTitleSwatch;
    CColorComboBox* m_pTitleColors;
    CTickStyleComboBox* m_pMajorStyle;
    CColorButton* m_pMajorSwatch;
    CColorComboBox* m_pMajorColors;
    CTickStyleComboBox* m_pMinorStyle;
    CColorButton* m_pMinorSwatch;
    CColorComboBox* m_pMinorColors;
    QGroupBox* m_pTitleGroup;
    QGroupBox* m_pGridGroup;
};
