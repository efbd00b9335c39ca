// A document's texts are shown as they are: every dialog that shows a name, label, title,
// comment or path of the document is opened with each of those texts set to markup, and the
// markup is found shown literally, no label takes it as rich text, and the picture it names is
// never opened.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWindow>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GTipsData.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinCurveFitDlg.h"
#include "WSource/Dialogs/CWinCustomCurveFitDlg.h"
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Dialogs/CWinSelectNamesDlg.h"
#include "WSource/Dialogs/CWinSelectOneNameDlg.h"
#include "WSource/Dialogs/CWinSortDataSetDlg.h"
#include "WSource/Dialogs/CWinXOptionsDlg.h"
#include "WSource/Dialogs/CWinYOptionsDlg.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"
#include "WSource/Shell/CWinTipDlg.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

// Tells whether anything opened or read a file since the watch began (inotify sees every open,
// whatever the file system's access-time rule).
class FileWatch {
public:
    // The descriptor is declared before the watch and so is initialised first, which the second
    // call relies on. The file must exist already. Non-blocking mode lets WasTouched ask without
    // waiting for an event.
    explicit FileWatch(const QString& path)
        : m_nFD(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_nWatch(inotify_add_watch(m_nFD, path.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS))
    {
        // When inotify_init1 fails it gives -1, and adding a watch to that fails too, so this one
        // check covers both calls.
        EXPECT_GE(m_nWatch, 0) << "cannot watch " << path.toStdString();
    }
    // Closing the descriptor also removes its watch, so no separate removal is needed.
    ~FileWatch() { close(m_nFD); }

    bool WasTouched() const
    {
        // read fills the buffer with inotify_event records, hence the alignment. When nothing
        // happened it gives -1 at once, which counts as untouched. The events it returns leave the
        // queue, so a second call would not report them again.
        alignas(inotify_event) char events[4096];
        return read(m_nFD, events, sizeof events) > 0;
    }

private:
    int m_nFD;
    // Used only by the constructor's check.
    int m_nWatch;
};

// A label shows its text as markup when it is told to, or when Qt guesses so.
bool ShowsMarkup(const QLabel* label)
{
    // AutoText is the default format of a QLabel, so a label that was never set to plain text is
    // judged by its contents: a text with a bold tag counts as markup, "Page 4" does not.
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// What the window's controls show as plain text, and the labels that would show markup.
struct ShownTexts {
    // May hold the same text several times, since each page of a sheet adds everything again.
    QStringList plain;
    // Object name and text of each such label, so that a failure message tells which one to set to
    // plain text.
    QStringList markupLabels;
};

// Appends to the lists and never clears them, so calls for several pages add up. findChildren goes
// down through all levels and finds hidden controls too, so pages that are not in front are
// collected as well. The window's own title is not looked at here.
void CollectShown(const QWidget& window, ShownTexts* shown)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (ShowsMarkup(label))
            shown->markupLabels << label->objectName() + ": " + label->text();
        else
            shown->plain << label->text();
    }
    // Also finds the edit field inside an editable combo box.
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        shown->plain << edit->text();
    for (const QPlainTextEdit* edit : window.findChildren<QPlainTextEdit*>())
        shown->plain << edit->toPlainText();
    for (const QComboBox* combo : window.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            shown->plain << combo->itemText(i);
    for (const QListWidget* list : window.findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            shown->plain << list->item(i)->text();
    // Push buttons, check boxes and radio buttons share this base class, so one loop covers them.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        shown->plain << button->text();
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        shown->plain << group->title();
}

// Runs the dialog as the program does, draws every page of it and answers what it showed.
ShownTexts RunAndLook(QDialog& dialog)
{
    ShownTexts shown;
    RunWith<QDialog>(dialog, [&shown](QDialog& open) {
        // The lambda sees only a QDialog, so a property sheet is recognised by this cast; any
        // other dialog counts as a single page.
        auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(&open);
        const int pages = sheet != nullptr ? sheet->GetTabs()->count() : 1;
        for (int page = 0; page < pages; ++page) {
            if (sheet != nullptr)
                sheet->SetActivePage(page);
            // Lets the layout and paint events queued by the page change run before the page is
            // drawn.
            QApplication::processEvents();
            // The picture is thrown away; the drawing is what matters. A label that took its text
            // as markup would load the image named in it at this point, and the file watch would
            // see that.
            open.grab();
            CollectShown(open, &shown);
        }
    });
    return shown;
}

// A text of the document that reads as markup.
struct HostileText {
    // Becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    // A function and not a fixed string, because the picture's path is known only after SetUp has
    // made the folder.
    std::function<std::string(const std::string& picture)> make;
};

// googletest finds this function by the argument's type and prints the name for the parameter;
// otherwise it would print the record's raw bytes.
void PrintTo(const HostileText& text, std::ostream* out) { *out << text.name; }

// The texts reach markup by different ways. Two hold tags around or for an image and one a plain
// bold tag; the other two hold character references instead of an opening bracket, and would turn
// into tags only if something decoded them on the way to the screen.
const HostileText kHostileTexts[] = {
    {"Image", [](const std::string& picture) { return "<img src=" + picture + ">"; }},
    {"HugeImage",
     [](const std::string& picture) {
         // Taken as markup, this would ask the layout for 100000 by 100000 pixels, whatever the
         // real size of the picture.
         return "<img width=100000 height=100000 src=" + picture + ">";
     }},
    {"Bold", [](const std::string&) { return std::string("<b>bold</b>"); }},
    {"CharacterReference",
     [](const std::string& picture) { return "&#60;img src=" + picture + ">"; }},
    {"EntityLessThan", [](const std::string&) { return std::string("&lt;b&gt;"); }},
};

// Runs the whole table of dialogs once for each hostile text. SetUp works in a fixed order: the
// picture is saved first, the text is made from its path, and the data set and column are then
// named with that text.
class PlainTextDialogsTest : public DialogsFixture,
                             public ::testing::WithParamInterface<HostileText> {
public:  // the table of dialogs below builds its records from the test's objects
    void SetUp() override
    {
        DialogsFixture::SetUp();
        // A fatal failure in SetUp keeps googletest from running the test body, which would
        // otherwise watch a picture that does not exist.
        ASSERT_TRUE(m_Folder.isValid());
        m_Picture = m_Folder.filePath(QStringLiteral("picture.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(m_Picture));
        m_Text = GetParam().make(m_Picture.toStdString());
        // The data world's names hold the text too, for the lists built from it.
        m_pSet = m_Build.Set(m_Text);
        m_pColumn = m_Build.Column(m_pSet, m_Text, {1.0, 2.0});
    }

    // This dialog's record refers to a graph by its ID, so a real graph is put on the current page
    // first. The same column serves as the graph's base and as its trace. The record's lists carry
    // the hostile text once more.
    std::unique_ptr<QDialog> CurveFitDialog()
    {
        auto* graph = dynamic_cast<GUIGraphCartesian*>(
            GStdObject::AllocateObject(GObjectTypeCode::kPageGraphCartesian, Page()));
        Page()->AddChild(graph);
        graph->SetBaseColumnID(m_pColumn->GetID(), true);
        graph->AddTrace(m_pColumn->GetID());
        GCurveFitDialogData record;
        record.m_nGraphID = graph->GetID();
        record.m_nTraceColumnID = m_pColumn->GetID();
        record.m_DataSetNames = {m_Text};
        record.m_CustomFunctions = {m_Text};
        auto dialog = std::make_unique<CWinCurveFitDlg>(nullptr);
        dialog->SetData(record);
        return dialog;
    }

    GPage* Page() const { return Brain()->GetCurrentPage(); }

    QTemporaryDir m_Folder;
    QString m_Picture;
    std::string m_Text;
    // This pointer and the next are set in SetUp. The table's lambdas read IDs through them, so a
    // lambda that uses them can be called only from a running test.
    GDataSet* m_pSet = nullptr;
    GColumn* m_pColumn = nullptr;
};

// One dialog of the table: made and given records whose every text is the hostile one.
struct DialogCase {
    // Shown in the trace of a failure, since one test goes through all the dialogs.
    const char* name;
    // The test is passed along for records that need the ID of a real set or column; the string is
    // the hostile text.
    std::function<std::unique_ptr<QDialog>(PlainTextDialogsTest&, const std::string&)> make;
};

// Returns the concrete type, so that the caller can fill the dialog before giving it away as a
// QDialog. It has no parent, which leaves the unique_ptr as its only owner.
template <class Dialog>
std::unique_ptr<Dialog> Made()
{
    return std::make_unique<Dialog>(nullptr);
}

// A dialog is covered by the test only through an entry here. The lambdas spell out their return
// type, so the local pointer to a derived dialog converts on return.
const DialogCase kDialogs[] = {
    {"Data Set Options",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinDataSetOptionsDlg>();
         dialog->SetOptions({t, t, t, t, nullptr});
         return dialog;
     }},
    {"Sort Data Set",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinSortDataSetDlg>();
         // The last field is the data set's name, which the dialog puts into its title after the
         // word "Sort".
         dialog->SetOptions({true, {t}, "", t});
         return dialog;
     }},
    {"Select One Name",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinSelectOneNameDlg>();
         dialog->m_Names = {t};
         dialog->m_Caption = t;
         // Names and caption are plain members, and Fill carries them to the window, so it has to
         // come after both are set.
         dialog->Fill();
         return dialog;
     }},
    {"Select Names",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinSelectNamesDlg>();
         dialog->m_Names = {t};
         dialog->m_Caption = t;
         dialog->Fill();
         return dialog;
     }},
    {"Column Options",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinColumnOptionsDlg>();
         GColumnOptions options;
         options.m_bHasUseErrorCalculations = true;
         options.m_bUseErrorCalculations = true;
         options.m_ErrorColumnNames = {t};
         dialog->SetOptions(options);
         return dialog;
     }},
    {"Calculated Column",
     [](PlainTextDialogsTest& test, const std::string& t) -> std::unique_ptr<QDialog> {
         // The text goes in by two ways: through the constructor here and through the record
         // below.
         auto sheet = std::make_unique<CWinCalculatedColumnMultiDlg>(t);
         GCalcColumnDialogData record;
         record.m_Definition.m_Name = t;
         record.m_Definition.m_ShortName = t;
         record.m_Definition.m_Units = t;
         record.m_Definition.m_Expression = t;
         record.m_Definition.m_PickLists.m_FunctionNames = {t};
         // The record holds only an ID here, but SetUp named that set with the hostile text, so a
         // name looked up by the ID is hostile as well.
         record.m_Definition.m_DataSetChoice.m_DataSetIDs = {test.m_pSet->GetID()};
         record.m_Definition.m_DataSetChoice.m_NewDataSetName = t;
         record.m_Options.m_ErrorColumnNames = {t};
         sheet->SetDialogData(record);
         return sheet;
     }},
    {"Manual Column",
     [](PlainTextDialogsTest& test, const std::string& t) -> std::unique_ptr<QDialog> {
         auto sheet = std::make_unique<CWinManualColumnMultiDlg>(t);
         GManualColumnDialogData record;
         record.m_Definition.m_bHasName = true;
         record.m_Definition.m_Name = t;
         record.m_Definition.m_bHasShortName = true;
         record.m_Definition.m_ShortName = t;
         record.m_Definition.m_bHasUnits = true;
         record.m_Definition.m_Units = t;
         record.m_DataSetChoice.m_DataSetIDs = {test.m_pSet->GetID()};
         record.m_DataSetChoice.m_NewDataSetName = t;
         sheet->SetDialogData(record);
         return sheet;
     }},
    {"Page Options",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinPageOptionsDlg>();
         GPageOptions page;
         page.m_Title = t;
         page.m_PageInfo = t;
         dialog->SetPageOptions(page);
         return dialog;
     }},
    {"Page Information",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinPageShowInfoDlg>();
         dialog->SetText(t);
         return dialog;
     }},
    {"Printing Options",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinPrintOptionsDlg>();
         dialog->SetFooterOptions({true, t, t, true, false, true});
         return dialog;
     }},
    {"Tip of the Day",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinTipDlg>();
         dialog->SetTipsData({false, {t}, 0});
         return dialog;
     }},
    {"Graph Options",
     [](PlainTextDialogsTest& test, const std::string& t) -> std::unique_ptr<QDialog> {
         GCartesianGraphOptions options;
         options.graph.title = t;
         options.axes.x.columnNames = {t};
         options.axes.x.columnName = t;
         options.axes.y.xColumnName = t;
         options.axes.y.traceIDs = {test.m_pColumn->GetID()};
         options.axes.y.label = t;
         // This member is static and outlives the sheet. Setting it to 0 gives each run the same
         // starting page, whatever an earlier sheet left behind.
         CWinGraphCartesianOptionsMultiDlg::s_nLastPage = 0;
         // Written with new because std::make_unique cannot forward a bare {}, which has no type
         // to deduce; the other cases with such an argument do the same.
         auto sheet = std::unique_ptr<CWinGraphCartesianOptionsMultiDlg>(
             new CWinGraphCartesianOptionsMultiDlg(t, {}));
         sheet->SetOptions(options);
         return sheet;
     }},
    {"X Axis Options",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         GXAxisOptions options;
         options.columnNames = {t};
         options.columnName = t;
         auto dialog = std::unique_ptr<CWinXOptionsDlg>(new CWinXOptionsDlg(nullptr, {}));
         dialog->SetOptions(options);
         return dialog;
     }},
    {"Y Axis Options",
     [](PlainTextDialogsTest& test, const std::string& t) -> std::unique_ptr<QDialog> {
         GYAxisOptions options;
         options.xColumnName = t;
         options.traceIDs = {test.m_pColumn->GetID()};
         options.label = t;
         auto dialog = std::unique_ptr<CWinYOptionsDlg>(new CWinYOptionsDlg(nullptr, {}));
         dialog->SetOptions(options);
         return dialog;
     }},
    {"Histogram Options",
     [](PlainTextDialogsTest& test, const std::string& t) -> std::unique_ptr<QDialog> {
         GHistogramGraphOptions options;
         options.graph.title = t;
         options.counts.columns = {test.m_pColumn->GetID()};
         options.counts.label = t;
         options.bin.label = t;
         // Reset for the same reason as in the Graph Options entry; this class has its own copy.
         CWinGraphHistogramOptionsMultiDlg::s_nLastPage = 0;
         auto sheet = std::unique_ptr<CWinGraphHistogramOptionsMultiDlg>(
             new CWinGraphHistogramOptionsMultiDlg(t, {}));
         sheet->SetOptions(options);
         return sheet;
     }},
    {"FFT Options",
     [](PlainTextDialogsTest& test, const std::string& t) -> std::unique_ptr<QDialog> {
         GFFTGraphOptions options;
         options.title = t;
         options.baseColumnName = t;
         options.dataColumnIDs = {test.m_pColumn->GetID()};
         options.frequencyLabel = t;
         options.magnitudeLabel = t;
         auto dialog =
             std::unique_ptr<CWinGraphFFTOptionsDlg>(new CWinGraphFFTOptionsDlg(nullptr, {}));
         dialog->SetOptions(options);
         return dialog;
     }},
    {"Curve Fit",
     [](PlainTextDialogsTest& test, const std::string&) -> std::unique_ptr<QDialog> {
         // The string parameter stays unnamed, because the method reads the same text from m_Text.
         return test.CurveFitDialog();
     }},
    {"Custom Curve Fit",
     [](PlainTextDialogsTest&, const std::string& t) -> std::unique_ptr<QDialog> {
         auto dialog = Made<CWinCustomCurveFitDlg>();
         dialog->SetText(t);
         return dialog;
     }},
};

TEST_P(PlainTextDialogsTest, EveryDialogShowsTheDocumentsTextsLiterallyAndOpensNoFile)
{
    const QString text = QString::fromStdString(m_Text);
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        // Made after SetUp has saved the picture, so that the saving is not counted, and before
        // the dialog is built, so that a load while it is being filled is. A new watch for each
        // dialog ties a touch to the right case.
        const FileWatch watch(m_Picture);
        std::unique_ptr<QDialog> dialog = c.make(*this, m_Text);
        const ShownTexts shown = RunAndLook(*dialog);
        EXPECT_TRUE(shown.markupLabels.isEmpty()) << shown.markupLabels.join('\n').toStdString();
        // contains compares whole entries, so some control must hold the text alone and unchanged;
        // a reference decoded into a bracket, or a text with a word added, would not match. One
        // such control is enough.
        EXPECT_TRUE(shown.plain.contains(text)) << "the text is not shown as it is";
        EXPECT_FALSE(watch.WasTouched()) << "the picture named in the text was opened";
    }
}

// A class of its own, because these titles need checking once and not once for each hostile text.
class PlainTextTitlesTest : public DialogsFixture {};

// The title the window system shows, after Qt's handling of the "[*]" modified-mark.
std::string ShownTitle(QWidget& window)
{
    // Called for its effect: it makes Qt create the native window, without which windowHandle
    // gives a null pointer.
    window.winId();
    return window.windowHandle()->title().toStdString();
}

TEST_F(PlainTextTitlesTest, TitlesMadeOfNamesShowTheNamesAsTheyAre)
{
    // Qt reads "[*]" in a window title as the place of the modified mark and removes it while the
    // window is unmodified. A name passed on unchanged would show as "Run  2", so the dialogs have
    // to double the mark to "[*][*]" for it to appear once.
    const std::string name = "Run [*] 2";
    CWinSortDataSetDlg sort(nullptr);
    sort.SetOptions({true, {"Time"}, "", name});
    EXPECT_EQ(ShownTitle(sort), "Sort Run [*] 2");
    CWinSelectNamesDlg select(nullptr);
    select.m_Names = {"Time"};
    select.m_Caption = name;
    select.Fill();
    EXPECT_EQ(ShownTitle(select), name);
    // No record is set: the sheet's title comes from the constructor's argument alone.
    CWinManualColumnMultiDlg sheet(name);
    EXPECT_EQ(ShownTitle(sheet), name);
}

// Names the runs after the table's entries, such as "Bold", where googletest would otherwise
// number them.
INSTANTIATE_TEST_SUITE_P(HostileTexts, PlainTextDialogsTest, ::testing::ValuesIn(kHostileTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
