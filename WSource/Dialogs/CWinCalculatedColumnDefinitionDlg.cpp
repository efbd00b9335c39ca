/*
 * Edits the name, units and equation of a calculated column as one property page. Activating the
 * page loads the controls from m_Definition, and leaving it stores them back, so the definition is
 * stale while the page is being edited. The function, variable and constant lists act as menus: a
 * pick is inserted into the expression through m_pExpressionSelection and the list goes back to
 * showing nothing. Symbols go instead to whichever name, short name or units edit had the focus
 * last.
 */
#include "WSource/Dialogs/CWinCalculatedColumnDefinitionDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "GSource/Data/GCalcColumnSource.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CWinDropDownFillCombo.h"
#include "WSource/Shell/CWinEditSelectionMemory.h"
#include "WSource/Shell/CWinSmartSpecialChars.h"

namespace {

void FillPickList(QComboBox* combo, const std::vector<std::string>& entries)
{
    combo->clear();
    for (const std::string& entry : entries)
        combo->addItem(ToQString(entry));
    // Adding the first row to an empty combo selects it, so the selection is cleared afterwards.
    // Rows keep the order of the entries, which InsertFunction relies on.
    combo->setCurrentIndex(-1);
}

}  // namespace

CWinCalculatedColumnDefinitionDlg::CWinCalculatedColumnDefinitionDlg()
    : CWinSmartPropertyPage(kTemplateID), m_pName(NamedControl(new QLineEdit(this), kNameID)),
      m_pShortName(NamedControl(new QLineEdit(this), kShortNameID)),
      m_pUnits(NamedControl(new QLineEdit(this), kUnitsID)),
      m_pSymbols(NamedControl(new CWinSmartSpecialChars(this), kSymbolsID)),
      m_pExpression(NamedControl(new QLineEdit(this), kExpressionID)),
      m_pFunctions(NamedControl(new QComboBox(this), kFunctionsID)),
      m_pVariables(NamedControl(new CWinDropDownFillCombo(this), kVariablesID)),
      m_pConstants(NamedControl(new QComboBox(this), kConstantsID)),
      m_pYAxis(NamedControl(new QRadioButton(tr("Y-Axis"), this), kYAxisID)),
      m_pXAxis(NamedControl(new QRadioButton(tr("X-Axis"), this), kXAxisID)),
      m_pExpressionSelection(new CWinEditSelectionMemory(this))
{
    auto* names = new QFormLayout;
    names->addRow(MakeBuddyLabel(tr("&Name:"), m_pName, this), m_pName);
    names->addRow(MakeBuddyLabel(tr("&Short Name:"), m_pShortName, this), m_pShortName);
    names->addRow(MakeBuddyLabel(tr("&Units:"), m_pUnits, this), m_pUnits);
    names->addRow(MakeBuddyLabel(tr("&Insert Symbol:"), m_pSymbols, this), m_pSymbols);

    auto* equation = new QGroupBox(tr("&Equation:"), this);
    auto* pickers = new QFormLayout;
    pickers->addRow(MakeBuddyLabel(tr("&Functions:"), m_pFunctions, equation), m_pFunctions);
    pickers->addRow(MakeBuddyLabel(tr("&Variables (Columns):"), m_pVariables, equation),
                    m_pVariables);
    pickers->addRow(MakeBuddyLabel(tr("C&onstants:"), m_pConstants, equation), m_pConstants);
    auto* equationLayout = new QVBoxLayout(equation);
    equationLayout->addWidget(m_pExpression);
    equationLayout->addLayout(pickers);

    auto* axis = new QHBoxLayout;
    axis->addWidget(new QLabel(tr("When Adding This Column to a Graph, Add it to the "), this));
    axis->addWidget(m_pYAxis);
    axis->addWidget(m_pXAxis);
    axis->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(equation);
    layout->addLayout(axis);

    m_pExpressionSelection->Watch(m_pExpression);
    // The expression edit is left out, so focusing it does not redirect the symbols into the
    // equation.
    for (QLineEdit* edit : {m_pName, m_pShortName, m_pUnits})
        edit->installEventFilter(this);
    // The variables depend on the expression being typed, so the combo gets a callback instead of
    // a fixed list.
    m_pVariables->SetFiller([this] { FillVariables(); });
    // activated is sent for the user's picks only, so resetting a list to -1 in the handlers does
    // not call them again.
    connect(m_pFunctions, &QComboBox::activated, this, [this](int i) { InsertFunction(i); });
    connect(m_pVariables, &QComboBox::activated, this, [this](int i) { InsertVariable(i); });
    connect(m_pConstants, &QComboBox::activated, this, [this](int i) { InsertConstant(i); });
}

bool CWinCalculatedColumnDefinitionDlg::OnSetActive()
{
    m_pName->setText(ToQString(m_Definition.m_Name));
    m_pShortName->setText(ToQString(m_Definition.m_ShortName));
    m_pUnits->setText(ToQString(m_Definition.m_Units));
    m_pExpression->setText(ToQString(m_Definition.m_Expression));
    m_pSymbols->FillList();
    // Units receives the symbols until one of the watched edits takes the focus.
    m_pSymbols->SetEditControl(m_pUnits);
    m_pExpression->setFocus();
    // Left empty here; FillVariables supplies the rows later.
    m_pVariables->clear();
    m_pVariables->setCurrentIndex(-1);
    FillPickList(m_pConstants, m_Definition.m_PickLists.m_ConstantNames);
    FillPickList(m_pFunctions, m_Definition.m_PickLists.m_FunctionNames);
    (m_Definition.m_bAddToGraphAsBase ? m_pXAxis : m_pYAxis)->setChecked(true);
    return CWinSmartPropertyPage::OnSetActive();
}

bool CWinCalculatedColumnDefinitionDlg::OnKillActive()
{
    // The texts are stored as typed, with no check here; whether the page may be left is the base
    // class's answer.
    m_Definition.m_Name = ToStdString(m_pName->text());
    m_Definition.m_ShortName = ToStdString(m_pShortName->text());
    m_Definition.m_Units = ToStdString(m_pUnits->text());
    m_Definition.m_Expression = ToStdString(m_pExpression->text());
    m_Definition.m_bAddToGraphAsBase = m_pXAxis->isChecked();
    return CWinSmartPropertyPage::OnKillActive();
}

// The name edits, when they take the focus, receive the symbols from now on.
bool CWinCalculatedColumnDefinitionDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and still goes on to the base class, so the edit handles its
    // focus as usual.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            m_pSymbols->SetEditControl(edit);
    return CWinSmartPropertyPage::eventFilter(watched, event);
}

// A function goes in with the caret between its parentheses.
void CWinCalculatedColumnDefinitionDlg::InsertFunction(int index)
{
    const std::vector<std::string>& functions = m_Definition.m_PickLists.m_FunctionNames;
    // The row indexes the definition's own list, so it is checked against that list's size; an
    // empty entry inserts nothing.
    if (index >= 0 && index < static_cast<int>(functions.size()) && !functions[index].empty()) {
        m_pExpressionSelection->ReplaceSelection(ToQString(functions[index]));
        // Counts on the entry ending in a closing parenthesis: after "sin()" the caret moves back
        // from 5 to 4.
        m_pExpression->setCursorPosition(m_pExpression->cursorPosition() - 1);
        m_pExpression->setFocus();
    }
    m_pFunctions->setCurrentIndex(-1);
}

void CWinCalculatedColumnDefinitionDlg::InsertVariable(int index)
{
    const QString name = index >= 0 ? m_pVariables->itemText(index) : QString();
    // Column names go in within double quotes: picking Time inserts "Time", quotes included.
    if (!name.isEmpty())
        m_pExpressionSelection->ReplaceSelection(QLatin1Char('"') + name + QLatin1Char('"'));
    m_pVariables->setCurrentIndex(-1);
    m_pExpression->setFocus();
}

void CWinCalculatedColumnDefinitionDlg::InsertConstant(int index)
{
    const QString constant = index >= 0 ? m_pConstants->itemText(index) : QString();
    // Constants, unlike column names, are inserted without quotes.
    if (!constant.isEmpty())
        m_pExpressionSelection->ReplaceSelection(constant);
    m_pConstants->setCurrentIndex(-1);
    m_pExpression->setFocus();
}

void CWinCalculatedColumnDefinitionDlg::FillVariables()
{
    // Without chosen data sets the search covers every normal data set.
    std::vector<std::string> names;
    // A local copy, because the search is given a pointer to the list and must not be able to
    // change the definition.
    std::vector<int> dataSets = m_Definition.m_DataSetChoice.m_DataSetIDs;
    // Searches with the text now in the edit, since m_Definition.m_Expression is not updated until
    // the page is left.
    GCalcColumnSource::FindDataSetsForExpression(ToStdString(m_pExpression->text()), &names,
                                                 dataSets.empty() ? nullptr : &dataSets);
    FillPickList(m_pVariables, names);
}
