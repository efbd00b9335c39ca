// Every dialog, and every page of every sheet, gives each Alt letter to one control only, and
// every label's letter moves the focus somewhere.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTextDocument>

#include <QComboBox>

#include <algorithm>

#include "WSource/Dialogs/CWinManualColumnDefDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinTIImportDlg.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Dialogs/EveryDialog.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/Mnemonics.h"

namespace {

class DialogMnemonicsTest : public DialogsFixture {
protected:
    // The texts whose letters Alt reaches in the window as it stands: those of the controls it
    // shows (a sheet shows its current page), the labels', the group titles' and the tabs'.
    // A label that marks a letter but has no control to move to is recorded as a fault.
    static std::vector<QString> LetterTexts(QWidget* window, std::vector<std::string>* faults)
    {
        std::vector<QString> texts;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window))
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                texts.push_back(button->text());
            } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                texts.push_back(group->title());
            } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
                for (int tab = 0; tab < tabs->count(); ++tab)
                    texts.push_back(tabs->tabText(tab));
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                const bool rich =
                    label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                if (rich || MnemonicOf(label->text()).isNull())
                    continue;
                if (label->buddy() == nullptr)
                    faults->push_back("\"" + label->text().toStdString() + "\" moves nowhere");
                else
                    texts.push_back(label->text());
            }
        }
        return texts;
    }

    void ExpectUniqueLetters(QWidget* window, const std::string& where)
    {
        std::vector<std::string> faults;
        const std::vector<std::string> clashes = MnemonicClashes(LetterTexts(window, &faults));
        EXPECT_EQ(clashes, std::vector<std::string>{}) << where;
        EXPECT_EQ(faults, std::vector<std::string>{}) << where;
    }

    FakeSerialLines m_Ports;
};

TEST_F(DialogMnemonicsTest, EveryDialogAndSheetPageGivesEachLetterToOneControl)
{
    for (const DialogMaker& maker : EveryDialog()) {
        std::unique_ptr<QDialog> dialog = maker.m_Make();
        if (maker.m_nPages == 0) {
            ExpectUniqueLetters(dialog.get(), maker.m_Name);
            continue;
        }
        auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(dialog.get());
        ASSERT_NE(sheet, nullptr) << maker.m_Name;
        for (int page = 0; page < maker.m_nPages; ++page) {
            sheet->SetActivePage(page);
            ExpectUniqueLetters(sheet, maker.m_Name + ", page " + std::to_string(page));
        }
    }
}

// A control that Alt reaches by its own text, or by the label that names it.
QString LetterTextOf(QWidget* window, int id)
{
    QWidget* control = window->findChild<QWidget*>(QString::number(id));
    if (control == nullptr)
        return "no control " + QString::number(id);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label->text();
    return "no label for " + QString::number(id);
}

TEST_F(DialogMnemonicsTest, TheseControlsHaveALetterOfTheirOwn)
{
    const struct {
        const char* dialog;
        int control;
    } cases[] = {
        {"Add Page", 1692},      // New Data Set and Graph
        {"Add Page", 1696},      // Title
        {"Page Options", 1603},  // Title
        {"Page Options", 1607},  // Background Color
        {"Import From TI Calculator", CWinTIImportDlg::kScanButtonID},
    };
    const std::vector<DialogMaker> dialogs = EveryDialog();
    for (const auto& c : cases) {
        const std::string name = c.dialog;
        const auto maker = std::find_if(dialogs.begin(), dialogs.end(),
                                        [&](const DialogMaker& d) { return d.m_Name == name; });
        ASSERT_NE(maker, dialogs.end()) << name;
        std::unique_ptr<QDialog> dialog = maker->m_Make();
        const QString text = LetterTextOf(dialog.get(), c.control);
        EXPECT_FALSE(MnemonicOf(text).isNull()) << name << ": \"" << text.toStdString() << "\"";
        ExpectUniqueLetters(dialog.get(), name);
    }
}

// The manual column's page shows other labels for the names it generates: a count after
// "Number:" beside the name it starts from.
TEST_F(DialogMnemonicsTest, TheManualColumnPageKeepsItsLettersForEveryKindOfGeneration)
{
    CWinManualColumnMultiDlg sheet("New Manual Column");
    sheet.SetDialogData(GManualColumnDialogData{});
    sheet.EnterCurrentPage();
    auto* kind = Control<QComboBox>(&sheet, CWinManualColumnDefDlg::kKindID);
    for (int shown = 0; shown < kind->count(); ++shown) {
        kind->setCurrentIndex(shown);
        emit kind->activated(shown);
        ExpectUniqueLetters(&sheet, kind->currentText().toStdString());
    }
}

}  // namespace
