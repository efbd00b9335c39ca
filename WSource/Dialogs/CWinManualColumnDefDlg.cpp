/*
 * Edits a column definition: names, units, lock and text flags, and an optional rule that
 * generates the cells. OnSetActive fills the controls from m_Definition and OnKillActive writes
 * them back. The chosen kind decides which generation controls are visible, through
 * ApplyLayoutRule, while the generate box decides whether they are enabled, through
 * ApplyEnableRule. For numeric values the number of cells is recomputed as the user types. The End
 * edit has two roles, holding the end value for numbers and the number of cells for name lists.
 */
#include "WSource/Dialogs/CWinManualColumnDefDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CWinSmartCheckBox.h"
#include "WSource/Shell/CWinSmartSpecialChars.h"
#include "WSource/Shell/PlainText.h"

namespace {

// "Numeric Values" ... "Column Names"
constexpr int kKindCount = 7;

// A run of consecutive string IDs: the first one and how many follow on from it, itself included.
struct NameList {
    int firstString;
    int count;
};
// The names of the kinds 1 to 4: months, short months, days, short days.
constexpr NameList kNameLists[] = {{GStringID::kJanuary, 12},
                                   {GStringID::kJan, 12},
                                   {GStringID::kSunday, 7},
                                   {GStringID::kSun, 7}};

// Guards the index into kNameLists, which is the kind minus kGenerateMonthNames; the table order
// must match the order of the kinds.
bool IsNameKind(int kind) { return kind >= kGenerateMonthNames && kind <= kGenerateShortDayNames; }

// A typed number as a count reads it: the number the text starts with, else 0.
double LeadingNumberOrZero(const QString& text)
{
    double value = 0.0;
    return ParseDouble(ToStdString(text), &value) ? value : 0.0;
}

// The whole number the text starts with (0x hexadecimal, a leading 0 octal), held in the int
// range; -1 when the text starts with none.
int32_t ReadNameCount(const std::string& text)
{
    // ParseLong serves only as a test here, and its value is dropped; TextToLong with base 0 reads
    // the number again with its prefix. For example, "0x10" gives 16 and "010" gives 8.
    long ignored = 0;
    if (!ParseLong(text, &ignored))
        return -1;
    const long count = TextToLong(text, 0);
    // Where long is wider than int, the clamp keeps the cast from wrapping.
    return static_cast<int32_t>(std::clamp<long>(count, INT_MIN, INT_MAX));
}

QLabel* MakeStatic(const QString& text, int id, QWidget* parent)
{
    return NamedControl(PlainText::Label(text, parent), id);
}

}  // namespace

CWinManualColumnDefDlg::CWinManualColumnDefDlg()
    : CWinSmartPropertyPage(kTemplateID), m_pName(NamedControl(new QLineEdit(this), kNameID)),
      m_pShortName(NamedControl(new QLineEdit(this), kShortNameID)),
      m_pUnits(NamedControl(new QLineEdit(this), kUnitsID)),
      m_pSymbols(NamedControl(new CWinSmartSpecialChars(this), kSymbolsID)),
      m_pLock(NamedControl(new CWinSmartCheckBox(tr("&Lock column (prevent cell editing)"), this),
                           kLockID)),
      m_pTextCells(NamedControl(new CWinSmartCheckBox(tr("&Treat Column Cells as Text"), this),
                                kTextCellsID)),
      m_pGenerate(NamedControl(new CWinSmartCheckBox(tr("&Generate Column"), this), kGenerateID)),
      m_pKind(NamedControl(new QComboBox(this), kKindID)),
      m_pStartLabel(MakeStatic(tr("St&art:"), kStartLabelID, this)),
      m_pStart(NamedControl(new QLineEdit(this), kStartID)),
      m_pEndLabel(MakeStatic(QString(), kEndLabelID, this)),
      m_pEnd(NamedControl(new QLineEdit(this), kEndID)),
      m_pIncrementLabel(MakeStatic(tr("In&crement:"), kIncrementLabelID, this)),
      m_pIncrement(NamedControl(new QLineEdit(this), kIncrementID)),
      m_pFirstName(NamedControl(new QComboBox(this), kFirstNameID)),
      m_pCountLabel(MakeStatic(tr("Number of cells:"), kCountLabelID, this)),
      m_pCount(MakeStatic(QString(), kCountID, this))
{
    // OnSetActive does not load this box from the record, so it starts unchecked here and keeps
    // the user's choice when the page is left and shown again.
    m_pGenerate->setCheckState(Qt::Unchecked);
    m_pStartLabel->setBuddy(m_pStart);
    m_pEndLabel->setBuddy(m_pEnd);
    m_pIncrementLabel->setBuddy(m_pIncrement);

    auto* names = new QFormLayout;
    names->addRow(MakeBuddyLabel(tr("&Name:"), m_pName, this), m_pName);
    names->addRow(MakeBuddyLabel(tr("&Short Name:"), m_pShortName, this), m_pShortName);
    names->addRow(MakeBuddyLabel(tr("&Units:"), m_pUnits, this), m_pUnits);
    names->addRow(MakeBuddyLabel(tr("&Insert Symbol:"), m_pSymbols, this), m_pSymbols);

    // Start and the first name share a cell, as End and Number share the next.
    auto* generation = new QGridLayout;
    generation->addWidget(MakeBuddyLabel(tr("Gene&rate:"), m_pKind, this), 0, 0);
    generation->addWidget(m_pKind, 0, 1);
    generation->addWidget(m_pStartLabel, 1, 0);
    generation->addWidget(m_pStart, 1, 1);
    generation->addWidget(m_pFirstName, 1, 1);
    generation->addWidget(m_pEndLabel, 2, 0);
    generation->addWidget(m_pEnd, 2, 1);
    generation->addWidget(m_pIncrementLabel, 3, 0);
    generation->addWidget(m_pIncrement, 3, 1);
    generation->addWidget(m_pCountLabel, 4, 0);
    generation->addWidget(m_pCount, 4, 1);
    // ApplyLayoutRule hides whole rows for some kinds; the minimum heights keep the emptied rows
    // from collapsing and the controls from jumping.
    generation->setRowMinimumHeight(1, 24);
    generation->setRowMinimumHeight(2, 24);
    generation->setRowMinimumHeight(3, 24);
    generation->setRowMinimumHeight(4, 20);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(m_pLock);
    layout->addWidget(m_pTextCells);
    layout->addWidget(m_pGenerate);
    layout->addLayout(generation);
    layout->addStretch();

    // The filter lets eventFilter see these three edits gain focus, so that the symbol list
    // follows the edit in use.
    for (QLineEdit* edit : {m_pName, m_pShortName, m_pUnits})
        edit->installEventFilter(this);
    // The clicked signal comes from the user and not from SetTriState, so a mixed state loaded
    // from the record stays until the box is clicked.
    connect(m_pLock, &QCheckBox::clicked, m_pLock, [this] { m_pLock->ClearIndeterminate(); });
    connect(m_pTextCells, &QCheckBox::clicked, m_pTextCells,
            [this] { m_pTextCells->ClearIndeterminate(); });
    connect(m_pGenerate, &QCheckBox::clicked, this, [this] {
        m_pGenerate->ClearIndeterminate();
        ApplyEnableRule();
    });
    // The activated signal is sent for a user's choice only. Setting the index in OnSetActive thus
    // does not run OnKindChanged, which would overwrite the treat-as-text state just loaded.
    connect(m_pKind, &QComboBox::activated, this, [this] { OnKindChanged(); });
    // The textChanged signal also fires for setText, so the count follows when ApplyLayoutRule
    // fills these edits.
    for (QLineEdit* edit : {m_pStart, m_pEnd, m_pIncrement})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateCellCount(); });
}

bool CWinManualColumnDefDlg::OnSetActive()
{
    if (m_Definition.m_bHasName)
        m_pName->setText(ToQString(m_Definition.m_Name));
    if (m_Definition.m_bHasShortName)
        m_pShortName->setText(ToQString(m_Definition.m_ShortName));
    if (m_Definition.m_bHasUnits)
        m_pUnits->setText(ToQString(m_Definition.m_Units));
    m_pSymbols->FillList();
    // Symbols go to the units edit until one of the three watched edits gains focus.
    m_pSymbols->SetEditControl(m_pUnits);
    m_pLock->SetTriState(m_Definition.m_bHasLock, m_Definition.m_bLock);
    m_pTextCells->SetTriState(m_Definition.m_bHasTreatAsText, m_Definition.m_bTreatAsText);
    // The page can be activated more than once; without clearing, the kinds would be added again
    // each time.
    m_pKind->clear();
    for (int kind = 0; kind < kKindCount; ++kind)
        m_pKind->addItem(ToQString(LoadResourceString(GStringID::kFirstKind + kind)));
    // The index must be set before ApplyLayoutRule, which reads the kind from the box and writes
    // it back to the record.
    m_pKind->setCurrentIndex(m_Definition.m_nGenerateKind);
    ApplyLayoutRule(true);
    ApplyEnableRule();
    return CWinSmartPropertyPage::OnSetActive();
}

bool CWinManualColumnDefDlg::OnKillActive()
{
    m_Definition.m_Name = ToStdString(m_pName->text());
    m_Definition.m_ShortName = ToStdString(m_pShortName->text());
    m_Definition.m_Units = ToStdString(m_pUnits->text());
    m_pLock->GetTriState(&m_Definition.m_bHasLock, &m_Definition.m_bLock);
    m_pTextCells->GetTriState(&m_Definition.m_bHasTreatAsText, &m_Definition.m_bTreatAsText);
    m_pGenerate->GetTriState(&m_Definition.m_bHasGenerate, &m_Definition.m_bGenerate);
    // Stored ahead of the End edit, because the test below uses it to choose the field that edit
    // belongs to.
    m_Definition.m_nGenerateKind = SelectedKind();
    m_Definition.m_Start = TextToDouble(ToStdString(m_pStart->text()));
    m_Definition.m_nFirstItem = m_pFirstName->currentIndex();
    // For name lists the edit holds a number of cells and m_End keeps its old value; for numeric
    // values it holds the end and m_nCount keeps its own.
    if (m_Definition.m_nGenerateKind != kGenerateNumericValues)
        m_Definition.m_nCount = ReadNameCount(ToStdString(m_pEnd->text()));
    else
        m_Definition.m_End = TextToDouble(ToStdString(m_pEnd->text()));
    m_Definition.m_Increment = TextToDouble(ToStdString(m_pIncrement->text()));
    return CWinSmartPropertyPage::OnKillActive();
}

void CWinManualColumnDefDlg::CancelGeneration()
{
    // A check state set from code sends no clicked signal, so the enable rule has to be applied by
    // hand.
    m_pGenerate->setCheckState(Qt::Unchecked);
    ApplyEnableRule();
}

// Name lists are text; numbers are not.
void CWinManualColumnDefDlg::OnKindChanged()
{
    // Passing false makes a newly chosen name list propose its full length instead of the count in
    // the record.
    ApplyLayoutRule(false);
    m_pTextCells->setCheckState(SelectedKind() != kGenerateNumericValues ? Qt::Checked
                                                                         : Qt::Unchecked);
}

bool CWinManualColumnDefDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and then passed on, so the edit still handles its focus as usual.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            m_pSymbols->SetEditControl(edit);
    return CWinSmartPropertyPage::eventFilter(watched, event);
}

int CWinManualColumnDefDlg::SelectedKind() const { return m_pKind->currentIndex(); }

// Shows the controls that fit the selected kind and fills them from the record. kindFromRecord is
// true when the page is being loaded and false when the user has just picked another kind.
void CWinManualColumnDefDlg::ApplyLayoutRule(bool kindFromRecord)
{
    m_Definition.m_nGenerateKind = SelectedKind();
    // Everything is hidden first, so each branch needs to show only its own controls. A kind that
    // is neither numeric nor a name list shows none of them.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_pStartLabel, m_pEndLabel, m_pIncrementLabel, m_pStart, m_pEnd, m_pIncrement,
             m_pFirstName, m_pCountLabel, m_pCount})
        control->hide();
    const int kind = m_Definition.m_nGenerateKind;
    if (kind == kGenerateNumericValues) {
        m_pStartLabel->show();
        m_pEndLabel->setText(ToQString(LoadResourceString(GStringID::kEndLabel)));
        m_pEndLabel->show();
        m_pIncrementLabel->show();
        // These texts come from the record, which takes typed values only in OnKillActive;
        // changing the kind therefore brings back the stored numbers.
        m_pStart->setText(ToQString(NumberToText(m_Definition.m_Start, 0, kNumberFormatGeneral)));
        m_pEnd->setText(ToQString(NumberToText(m_Definition.m_End, 0, kNumberFormatGeneral)));
        m_pIncrement->setText(
            ToQString(NumberToText(m_Definition.m_Increment, 0, kNumberFormatGeneral)));
        for (QWidget* control : std::initializer_list<QWidget*>{m_pStart, m_pEnd, m_pIncrement,
                                                                m_pCountLabel, m_pCount})
            control->show();
    } else if (IsNameKind(kind)) {
        // With the kinds 1 to 4, short day names give index 4 - 1 = 3, the entry with 7 names.
        const NameList& list = kNameLists[kind - kGenerateMonthNames];
        m_pStartLabel->show();
        // The first name replaces the start edit in the same cell, so the label's shortcut key
        // must lead to it. This branch returns before the last line, which gives the label back to
        // the start edit for other kinds.
        m_pStartLabel->setBuddy(m_pFirstName);
        m_pFirstName->clear();
        for (int i = 0; i < list.count; ++i)
            m_pFirstName->addItem(ToQString(LoadResourceString(list.firstString + i)));
        m_pFirstName->setCurrentIndex(m_Definition.m_nFirstItem);
        m_pFirstName->show();
        m_pEndLabel->setText(ToQString(LoadResourceString(GStringID::kNumberLabel)));
        m_pEndLabel->show();
        // A stored count of 5 for months shows 5 on loading but 12 after the user picks the kind.
        // A stored -1, left by unreadable text, also shows 12.
        const bool countGiven = kindFromRecord && m_Definition.m_nCount >= 1;
        m_pEnd->setText(QString::number(countGiven ? m_Definition.m_nCount : list.count));
        m_pEnd->show();
        return;
    }
    m_pStartLabel->setBuddy(m_pStart);
}

void CWinManualColumnDefDlg::ApplyEnableRule()
{
    // A partly checked box counts as on.
    const bool on = m_pGenerate->checkState() != Qt::Unchecked;
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_pKind, m_pStartLabel, m_pEndLabel, m_pIncrementLabel, m_pStart, m_pEnd, m_pIncrement,
             m_pFirstName, m_pCountLabel, m_pCount})
        control->setEnabled(on);
    // Disabling does not change any text, so the count is refreshed here explicitly.
    UpdateCellCount();
}

// Counted in double, so a huge or infinite quotient shows nothing rather than a wrapped
// integer.
void CWinManualColumnDefDlg::UpdateCellCount()
{
    if (SelectedKind() != kGenerateNumericValues)
        return;
    const double start = LeadingNumberOrZero(m_pStart->text());
    const double end = LeadingNumberOrZero(m_pEnd->text());
    const double increment = LeadingNumberOrZero(m_pIncrement->text());
    // Handled apart because the division below has no usable result for a zero step; an empty or
    // unreadable increment also arrives here as 0.
    if (increment == 0.0) {
        m_pCount->setText(QStringLiteral("0"));
        return;
    }
    // The first cell is counted besides the whole steps: 1 to 10 by 2 gives 9 / 2 = 4.5, cut to 4,
    // plus 1 makes 5 cells (1, 3, 5, 7, 9). The absolute value makes the count independent of the
    // signs of range and step.
    const double count = std::trunc(std::fabs((end - start) / increment)) + 1.0;
    m_pCount->setText(std::isfinite(count) ? ToQString(NumberToText(count, 0, kNumberFormatGeneral))
                                           : QString());
}
