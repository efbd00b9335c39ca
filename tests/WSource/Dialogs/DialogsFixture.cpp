/*
 * Drives the program's dialogs as a user would and reads back what came of it.
 * CommandThroughDialog is the core: it sends a command, works on the modal dialog that opens,
 * accepts it and then delivers the posted messages; the methods that create or edit a column go
 * through it. Column looks up the result by name for CellsShown and ValuesOf. Separately,
 * GrabToPng makes the picture that ControlsNotShown examines. TearDown puts back the dialog runner
 * and removes the document file, if a test used them.
 */
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "WSource/Dialogs/CWinCalculatedColumnDefinitionDlg.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "tests/support/DocumentStreamSupport.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>
#include <set>
#include <system_error>

// Fontconfig keeps caches that it never frees; Qt's widgets load it. Leaks of our own code
// are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Qt allows one application per process, so only the first call creates it. The platform is chosen
// before that, because QApplication reads the variable when constructed; a platform already set in
// the environment is kept.
void EnsureDialogApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication holds on to argc and argv for as long as it lives, which here is
    // until the process ends.
    static int argc = 1;
    static char name[] = "tabulix-dialogs-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices must outlive every window the tests leave behind.
    new QApplication(argc, argv);
}

QImage DialogsFixture::GrabToPng(QWidget* window, const std::string& name)
{
    window->show();
    // Handles the pending layout and paint events, so that the picture shows the window in its
    // final arrangement.
    QApplication::processEvents();
    // Beside the test program, so a run from the source tree leaves no pictures in it.
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dialog-pictures"));
    QDir().mkpath(folder);
    const QImage picture = window->grab().toImage();
    picture.save(folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));
    return picture;
}

// Answers a name for each visible control that the picture lacks: its text, or else its class and
// object name. The picture must be one of this same window, since places are worked out from the
// window's top left corner.
std::vector<std::string> DialogsFixture::ControlsNotShown(QWidget* window, const QImage& picture)
{
    std::vector<std::string> missing;
    // Widget positions are in logical units, the picture in pixels. At a scale of 2, a 10 by 5
    // control at (3, 4) is looked for at (6, 8) with a size of 20 by 10.
    const qreal scale = picture.devicePixelRatio();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const QString text = label != nullptr    ? label->text()
                             : button != nullptr ? button->text()
                                                 : QString();
        const bool takesInput = button != nullptr || qobject_cast<QComboBox*>(control) != nullptr ||
                                qobject_cast<QLineEdit*>(control) != nullptr ||
                                qobject_cast<QAbstractItemView*>(control) != nullptr;
        // Hidden controls are not expected in the picture, and plain containers, with neither text
        // nor input, have nothing to look for.
        if (!control->isVisibleTo(window) || (text.isEmpty() && !takesInput))
            continue;
        const QRect place(control->mapTo(window, QPoint(0, 0)) * scale, control->size() * scale);
        // A text needs more than one colour to be seen; a control without one (a colour swatch)
        // may be a plain area, but not one outside the window.
        const bool shown =
            picture.rect().contains(place) && (text.isEmpty() || ColoursIn(picture, place) > 1);
        if (!shown)
            missing.push_back(!text.isEmpty() ? text.toStdString()
                                              : std::string(control->metaObject()->className()) +
                                                    " " + control->objectName().toStdString());
    }
    return missing;
}

// Counts distinct pixel values in the part of the area inside the picture; an area wholly outside
// gives 0.
int DialogsFixture::ColoursIn(const QImage& picture, const QRect& area)
{
    std::set<QRgb> colours;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(picture.pixel(x, y));
    return static_cast<int>(colours.size());
}

// A failed assertion ends only this method; the calling test goes on unless it checks for a fatal
// failure.
void DialogsFixture::SaveAndReopenAt(const std::filesystem::path& path)
{
    ASSERT_TRUE(SaveAndOpenDocumentAt(Brain()->GetDocument(), path.string()));
}

// Delivering a message may post others, so the queue is asked again after each one. It returns
// once nothing is waiting.
void DialogsFixture::DeliverPostedMessages()
{
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
}

void DialogsFixture::TearDown()
{
    // Without this the global runner would still point at m_ShellRunner after the fixture is gone.
    if (m_bShellRunnerUsed)
        SetDialogRunner(m_pRunnerBefore);
    if (!m_DocumentPath.empty()) {
        // A test may ask for the path without ever writing the file, so a failed removal is no
        // error.
        std::error_code ignored;
        std::filesystem::remove(m_DocumentPath, ignored);
    }
    DataWorldFixture::TearDown();
}

// Made at the first call and then kept, so that saving and reopening in one test use the same
// file. The suite and test names tell tests apart, and the process ID keeps parallel runs from
// sharing a file. It needs a running test, from which the names are taken.
const std::filesystem::path& DialogsFixture::DocumentPath()
{
    if (m_DocumentPath.empty()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // A slash left in the name would be read as a folder that does not exist.
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name
        m_DocumentPath = std::filesystem::temp_directory_path() /
                         ("tabulix-" + name + "-" + std::to_string(::getpid()) + ".qz3");
    }
    return m_DocumentPath;
}

void DialogsFixture::UseShellDialogRunner()
{
    // Only the first call remembers the earlier runner. A second would otherwise store
    // m_ShellRunner itself, and TearDown would restore that.
    if (!m_bShellRunnerUsed)
        m_pRunnerBefore = SetDialogRunner(&m_ShellRunner);
    m_bShellRunnerUsed = true;
}

void DialogsFixture::Command(int32_t message)
{
    SendMessageToBrain(message, nullptr);
    DeliverPostedMessages();
}

namespace {

using CalcPage = CWinCalculatedColumnDefinitionDlg;
constexpr int kDefinitionPage = 0;

}  // namespace

// Answers whether accepting closed the dialog. It is false when the dialog refused its contents,
// and also when no dialog was found, since a failed assertion leaves only the inner function.
bool DialogsFixture::CommandThroughDialog(int32_t message, void* data,
                                          const std::function<void(QWidget*)>& steps)
{
    bool closed = false;
    WithModal(
        [steps, &closed](QWidget* window) {
            auto* dialog = qobject_cast<QDialog*>(window);
            ASSERT_NE(dialog, nullptr) << "the command opened no dialog";
            steps(dialog);
            dialog->accept();
            closed = !dialog->isVisible();
            // A dialog that stays open after accept would keep its modal loop running, and the
            // command would never return.
            if (!closed)
                dialog->reject();
        },
        [message, data] { return SendMessageToBrain(message, data); });
    // What the closing dialog posted takes effect before the caller looks at the data.
    DeliverPostedMessages();
    return closed;
}

// Answers only what Shown gained during the command: with 3 entries before and 5 after, the last
// 2.
std::vector<std::string>
DialogsFixture::NewCalculatedColumn(const std::string& name, const std::string& expression,
                                    const std::function<void(QWidget*)>& edit)
{
    const std::size_t before = Shown().size();
    CommandThroughDialog(GDataMsg::kCreateNewCalculatedColumn, nullptr, [=](QWidget* sheet) {
        Type(sheet, CalcPage::kNameID, name.c_str());
        Type(sheet, CalcPage::kShortNameID, name.c_str());
        Type(sheet, CalcPage::kExpressionID, expression.c_str());
        // Runs after the fields are typed and before the sheet is accepted, so it can change them
        // or move to other pages.
        if (edit)
            edit(sheet);
    });
    const std::vector<std::string> shown = Shown();
    return {shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()};
}

void DialogsFixture::EditColumnInSheet(const GColumn* column,
                                       const std::function<void(QWidget*)>& edit)
{
    ASSERT_NE(column, nullptr);
    // A copy of the ID, because the message takes a pointer to it; it stays alive until the
    // command has returned.
    int32_t id = column->GetID();
    const std::size_t before = Shown().size();
    EXPECT_TRUE(CommandThroughDialog(GDataMsg::kEditColumn, &id, edit))
        << ::testing::PrintToString(std::vector<std::string>(
               Shown().begin() + static_cast<std::ptrdiff_t>(before), Shown().end()));
}

// Only for a calculated column: the cast is not checked and relies on the edit command opening
// that sheet.
void DialogsFixture::RetypeFormula(const GColumn* column, const std::string& expression)
{
    EditColumnInSheet(column, [expression](QWidget* dialog) {
        // Brings up the page with the expression field before typing into it.
        static_cast<CWinCalculatedColumnMultiDlg*>(dialog)->SetActivePage(kDefinitionPage);
        Type(dialog, CalcPage::kExpressionID, expression.c_str());
    });
}

// Searches the sets in the order of their IDs in the list and answers the first match, so a name
// used in several sets gives the earliest one. Null when no set has it.
GColumn* DialogsFixture::Column(const std::string& name) const
{
    for (int id : World()->GetNormalDataSetIDs())
        if (auto* set = dynamic_cast<GDataSet*>(World()->FindDescendantByID(id)))
            if (GColumn* column = set->FindColumnByName(name))
                return column;
    return nullptr;
}

// A name that no set has gives an empty list, just as a column without cells does.
std::vector<std::string> DialogsFixture::CellsShown(const std::string& name) const
{
    std::vector<std::string> shown;
    if (GColumn* column = Column(name))
        for (int row = 0; row < column->GetCellCount(); ++row)
            shown.push_back(column->GetCellDisplayText(row));
    return shown;
}

std::vector<double> DialogsFixture::ValuesOf(const std::string& name) const
{
    const GColumn* column = Column(name);
    return column != nullptr ? column->GetValuesOrNaN() : std::vector<double>{};
}
