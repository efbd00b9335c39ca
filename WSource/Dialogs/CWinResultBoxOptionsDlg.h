// The base of the option dialogs of the boxes that sit on graphs (fits, integrals, statistics,
// examine boxes and legends). It builds the font group and, for the computing kinds, the colour
// and displayed-precision groups, and shows and reads them for any options record with the
// shared field names. A value the selected boxes disagree on opens blank and, left alone, comes
// back unset. OK never refuses.
#pragma once

#include <QString>

#include "GSource/Core/GHelpTopic.h"
#include "GSource/Core/GRGBColor.h"
#include "WSource/Dialogs/CWinFontChoice.h"
#include "WSource/Shell/CWinSmartDialog.h"

class CColorButton;
class CColorComboBox;
class QComboBox;
class QRadioButton;
class QVBoxLayout;

class CWinResultBoxOptionsDlg : public CWinSmartDialog {
public:
    // The ids of the shared controls; the colour and precision ids are 0 in the dialogs
    // without them.
    struct ControlIDs {
        int fontName = 0;
        int fontSize = 0;
        int swatch = 0;
        int colorCombo = 0;
        int precision = 0;
        int decimalPlaces = 0;
        int significantFigures = 0;
    };

    void OpenHelpTopic() override;

protected:
    CWinResultBoxOptionsDlg(int templateID, GHelpTopic helpTopic, const QString& caption,
                            const ControlIDs& ids, const QString& precisionTitle, QWidget* parent);

    // Where a dialog puts its own controls, between the shared groups and the buttons.
    QVBoxLayout* OwnControlsLayout() const { return m_pOwnControls; }

    template <class Record>
    void ShowFont(const Record& record)
    {
        m_Font.SetFont(record.fontNameSet, record.fontName);
        m_Font.SetSize(record.sizeSet, record.size);
    }
    template <class Record>
    void ReadFont(Record* record) const
    {
        m_Font.GetFont(&record->fontNameSet, &record->fontName);
        m_Font.GetSize(&record->sizeSet, &record->size);
    }
    template <class Record>
    void ShowColorAndPrecision(const Record& record)
    {
        ShowColor(record.colorSet, record.color);
        ShowPrecision(record.precisionSet, record.precision, record.decimalSet, record.decimal);
    }
    template <class Record>
    void ReadColorAndPrecision(Record* record) const
    {
        ReadColor(&record->colorSet, &record->color);
        ReadPrecision(&record->precisionSet, &record->precision, &record->decimalSet,
                      &record->decimal);
    }

private:
    void ShowColor(bool set, const GRGBColor& color);
    void ReadColor(bool* set, GRGBColor* color) const;
    void ShowPrecision(bool set, int precision, bool modeSet, bool decimal);
    void ReadPrecision(bool* set, int* precision, bool* modeSet, bool* decimal) const;
    void BuildColorAndPrecision(const ControlIDs& ids, const QString& precisionTitle,
                                QVBoxLayout* layout);

    GHelpTopic m_HelpTopic;
    CWinFontChoice m_Font;
    CColorButton* m_pSwatch = nullptr;
    CColorComboBox* m_pColorCombo = nullptr;
    QComboBox* m_pPrecision = nullptr;
    QRadioButton* m_pDecimalPlaces = nullptr;
    QRadioButton* m_pSignificantFigures = nullptr;
    QVBoxLayout* m_pOwnControls;
    // The colour was given set, or the user chose one.
    bool m_bColorSet = false;
};
