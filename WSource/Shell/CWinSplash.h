// The splash window shown while the program starts: a borderless window with the start-up
// picture, centred on the primary screen. It goes away with the object.
#pragma once

#include <QImage>
#include <QWidget>

class CWinSplash : public QWidget {
public:
    // The splash picture's resource number.
    static constexpr int kSplashBitmap = 1063;

    // Shows the bitmap at once; a missing bitmap gives an empty window of no size.
    explicit CWinSplash(int bitmapID = kSplashBitmap);

    // Where a picture of that size lies centred on a screen of that size (its origin is
    // negative when the picture is larger).
    static QPoint CenteredOrigin(QSize picture, QSize screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_Bitmap;
};
