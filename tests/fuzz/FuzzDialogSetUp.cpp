// Reads arbitrary bytes as a document, as Open does, and then opens dialogs of its objects
// through the program's own commands and this shell's dialogs, on the offscreen platform: the
// options of the last object on the first page when that page holds any and the input's length
// is even, else the options and information of the first few pages and the options of the first
// few data sets and their columns, and Sort. The seeds hold one kind of object each, so that a
// run opens the dialogs of the one kind its input reaches. Every dialog is drawn, page by page,
// and cancelled, so what a document carries into the windows (names, labels, titles, comments)
// is fuzzed there too. Whatever the bytes, no dialog may crash, hang or exhaust memory.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIObject.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"
#include "tests/fuzz/FuzzSupport.h"

// Fontconfig keeps caches that it never frees once Qt has loaded it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// A document of many objects would open hundreds of windows per input; a few of each kind show
// what its texts do to them, and keep the runs quick.
constexpr int kMaxObjectsOfAKind = 3;

// Once a modal dialog shows, draws each of its pages and cancels it.
class CancelEachDialog final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isModal())
            QTimer::singleShot(0, dialog, [dialog] { DrawAndCancel(dialog); });
        return false;
    }

private:
    // Draws the dialog as it shows into one image kept for every drawing: a new picture for
    // each page cost more, in fresh memory, than drawing it.
    static void Draw(QDialog* dialog)
    {
        static QImage* image = new QImage;
        const QSize size = dialog->size();
        if (image->width() < size.width() || image->height() < size.height())
            *image = QImage(size.expandedTo(image->size()), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(image);
        dialog->render(&painter);
    }
    static void DrawAndCancel(QDialog* dialog)
    {
        if (auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(dialog)) {
            for (int page = 0; page < sheet->GetTabs()->count(); ++page) {
                sheet->SetActivePage(page);
                Draw(sheet);
            }
        } else {
            Draw(dialog);
        }
        dialog->reject();
    }
};

void EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "FuzzDialogSetUp";
    static char* argv[] = {name, nullptr};
    // Never destroyed, like the program's own application object.
    new QApplication(argc, argv);
    QCoreApplication::instance()->installEventFilter(new CancelEachDialog);
}

// The identifiers of the first few children of that type.
std::vector<int32_t> FirstIDsOfType(const GStdObject& parent, int32_t type)
{
    std::vector<int32_t> ids;
    for (GStdObject* child : parent.GetChildrenOfType(type)) {
        if (static_cast<int>(ids.size()) == kMaxObjectsOfAKind)
            break;
        ids.push_back(child->GetID());
    }
    return ids;
}

void OpenDataDialogs(GDataWorld& world)
{
    for (int32_t set : FirstIDsOfType(world, GObjectTypeCode::kDataSet)) {
        world.EditDataSet(&set);
        world.SortDataSet(&set);
        const GStdObject* owner = world.GetDataSet(set);
        if (owner == nullptr)
            continue;
        for (int32_t column : FirstIDsOfType(*owner, GObjectTypeCode::kDataColumn)) {
            // The column's sheet holds its options page too.
            const std::vector<int32_t> columns{column};
            world.EditColumns(&columns);
        }
    }
}

// The last object on the page: with one kind of object to a seed, the kind the input reaches.
GUIObject* LastObject(GPage& page)
{
    const GStdObjectList& children = page.GetChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto* object = dynamic_cast<GUIObject*>(*child))
            return object;
    return nullptr;
}

void OpenPageDialogs(GDocument& document)
{
    const int32_t pages = std::min<int32_t>(document.GetNumPages(), kMaxObjectsOfAKind);
    for (int32_t n = 0; n < pages; ++n) {
        document.SetCurrentPage(n, false);
        // Looked up at each use, as what a dialog does may change the document.
        if (GPage* page = document.GetCurrentPage())
            page->EditPageOptions();
        if (GPage* page = document.GetCurrentPage())
            page->ShowPageInfoDialog();
    }
}

// Opens the dialogs of the one kind of object the document reaches: the options of the last
// object on its first page, or, when that page holds none or the input asks for them, the pages'
// and the data's dialogs.
void OpenDialogsOfOneKind(GApplicationBrain& brain, bool pagesAndData)
{
    GDocument& document = *brain.GetDocument();
    document.SetCurrentPage(0, false);
    GPage* first = document.GetCurrentPage();
    if (first == nullptr)
        return;
    GUIObject* object = LastObject(*first);
    if (object != nullptr && !pagesAndData) {
        first->EditOptionsOfSelectionWith(object);
        return;
    }
    OpenPageDialogs(document);
    OpenDataDialogs(*brain.GetDataWorld());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureApplication();
    static CWinDialogRunner runner;
    SetDialogRunner(&runner);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // One program state for every run, emptied by each reading as Open empties it.
    static GApplicationAssembly& brain = *new GApplicationAssembly(nullptr);
    ReadDocumentAsOpenDoes(brain, bytes);
    if (brain.GetDocument()->GetNumChildren() == 0)
        return 0;  // no page: Open refuses it
    // The length chooses, so that the fuzzer's mutations reach both: the data an object's kind
    // makes (a histogram's bins, a fit's model) shows in the data's dialogs.
    OpenDialogsOfOneKind(brain, size % 2 == 1);
    DeliverQueuedMessages();
    return 0;
}
