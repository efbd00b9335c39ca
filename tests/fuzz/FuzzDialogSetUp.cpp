// Reads arbitrary bytes as a document, as Open does, and then opens the dialogs of its objects
// through the program's own commands and this shell's dialogs, on the offscreen platform: the
// options of the first few data sets and their columns, Sort, each page's options and
// information and the options of the objects on the pages. Every dialog is drawn, page by page, and cancelled, so
// what a document carries into the windows (names, labels, titles, comments) is fuzzed there
// too. Whatever the bytes, no dialog may crash, hang or exhaust memory.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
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
    static void DrawAndCancel(QDialog* dialog)
    {
        if (auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(dialog)) {
            for (int page = 0; page < sheet->GetTabs()->count(); ++page) {
                sheet->SetActivePage(page);
                sheet->grab();
            }
        } else {
            dialog->grab();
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

void OpenPageDialogs(GDocument& document)
{
    const int32_t pages = std::min<int32_t>(document.GetNumPages(), kMaxObjectsOfAKind);
    for (int32_t n = 0; n < pages; ++n) {
        document.SetCurrentPage(n, false);
        GPage* page = document.GetCurrentPage();
        if (page == nullptr)
            continue;
        page->EditPageOptions();
        page->ShowPageInfoDialog();
        // Looked up by identifier at each use, as what a dialog does may change the page.
        std::vector<int32_t> objects;
        // One object of each type: the others of its type open the same dialog.
        std::set<int32_t> types;
        for (GStdObject* child : page->GetChildren())
            if (dynamic_cast<GUIObject*>(child) != nullptr && types.insert(child->GetType()).second)
                objects.push_back(child->GetID());
        for (int32_t id : objects)
            if (auto* object = dynamic_cast<GUIObject*>(GetDocumentObjectPtr(id)))
                page->EditOptionsOfSelectionWith(object);
    }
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
    OpenDataDialogs(*brain.GetDataWorld());
    OpenPageDialogs(*brain.GetDocument());
    DeliverQueuedMessages();
    return 0;
}
