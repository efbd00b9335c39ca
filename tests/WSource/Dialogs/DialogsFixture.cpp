#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Document/GDocument.h"
#include "tests/support/DocumentStreamSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <set>

// Fontconfig keeps caches that it never frees; Qt's widgets load it. Leaks of our own code
// are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

void EnsureDialogApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tabulix-dialogs-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices must outlive every window the tests leave behind.
    new QApplication(argc, argv);
}

QImage DialogsFixture::GrabToPng(QWidget* window, const std::string& name)
{
    window->show();
    QApplication::processEvents();
    // Beside the test program, so a run from the source tree leaves no pictures in it.
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dialog-pictures"));
    QDir().mkpath(folder);
    const QImage picture = window->grab().toImage();
    picture.save(folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));
    return picture;
}

std::vector<std::string> DialogsFixture::ControlsNotShown(QWidget* window, const QImage& picture)
{
    std::vector<std::string> missing;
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

int DialogsFixture::ColoursIn(const QImage& picture, const QRect& area)
{
    std::set<QRgb> colours;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(picture.pixel(x, y));
    return static_cast<int>(colours.size());
}

void DialogsFixture::SaveAndReopenAt(const std::filesystem::path& path)
{
    ASSERT_TRUE(SaveAndOpenDocumentAt(Brain()->GetDocument(), path.string()));
}

void DialogsFixture::DeliverPostedMessages()
{
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
}
