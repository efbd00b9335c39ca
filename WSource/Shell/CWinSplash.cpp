#include "WSource/Shell/CWinSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "WSource/Shell/CWinBitmap.h"

// Not kept on top: a question that start-up asks (about the file named on the command line,
// say) must come above the splash to be read and answered.
CWinSplash::CWinSplash(int bitmapID)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_Bitmap(CWinBitmap::LoadResource(bitmapID))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QSize size = m_Bitmap.size();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize();
    setFixedSize(size);
    move(CenteredOrigin(size, screenSize));
    show();
    // Let the window system map the window before start-up goes on without the event loop.
    QCoreApplication::processEvents();
    repaint();
}

QPoint CWinSplash::CenteredOrigin(QSize picture, QSize screen)
{
    return {(screen.width() - picture.width()) / 2, (screen.height() - picture.height()) / 2};
}

void CWinSplash::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_Bitmap);
}
