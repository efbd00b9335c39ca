// A flat button that draws one of three images of its own: normal, pressed and disabled. The
// images carry the raised, pressed and greyed looks; a button without a disabled image shows
// its normal one greyed by a checkerboard of the face colour.
#pragma once

#include <QAbstractButton>
#include <QImage>

class CWinImageButton : public QAbstractButton {
public:
    // The image's distance from the button's edges.
    static constexpr int kImageInset = 2;

    explicit CWinImageButton(QWidget* parent = nullptr, int normal = 0, int pressed = 0,
                             int disabled = 0);

    void SetImages(int normal, int pressed, int disabled);
    // Image buttons are always flat: the images draw the edges.
    void SetFlat(bool) { m_bFlat = true; }
    bool IsFlat() const { return m_bFlat; }

    // The image of a state and whether it is drawn greyed.
    struct ImageChoice {
        int m_nImage = 0;
        bool m_bGreyed = false;
    };
    ImageChoice ChooseImage(bool pressed, bool enabled) const;

    // Our own image by resource number, the one drawn for that device pixel ratio (1 or 2),
    // marked with its ratio; a null image when there is none.
    static QImage LoadImage(int resourceID, qreal devicePixelRatio);
    // Every pixel with x + y even set to the face colour.
    static QImage GreyImage(const QImage& image, const QColor& face);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nNormalImage = 0;
    int m_nPressedImage = 0;
    int m_nDisabledImage = 0;
    bool m_bFlat = true;
};
