/*
 * Draws a button from numbered image resources, where 0 means no image. Painting picks the number
 * for the current state, loads the image for the screen's pixel ratio, greys it if the choice asks
 * for that, and draws it inside the insets. Nothing is cached: each paint loads its image again.
 */
#include "WSource/Shell/CWinImageButton.h"

#include <QPainter>
#include <QString>

CWinImageButton::CWinImageButton(QWidget* parent, int normal, int pressed, int disabled)
    : QAbstractButton(parent)
{
    SetImages(normal, pressed, disabled);
    SetFlat(true);
    setFocusPolicy(Qt::NoFocus);
}

void CWinImageButton::SetImages(int normal, int pressed, int disabled)
{
    m_nNormalImage = normal;
    m_nPressedImage = pressed;
    m_nDisabledImage = disabled;
    updateGeometry();
    update();
}

CWinImageButton::ImageChoice CWinImageButton::ChooseImage(bool pressed, bool enabled) const
{
    // Pressed is tested before enabled, so it wins when both a pressed and a disabled look could
    // apply.
    if (pressed)
        return {m_nPressedImage != 0 ? m_nPressedImage : m_nNormalImage, false};
    if (enabled)
        return {m_nNormalImage, false};
    if (m_nDisabledImage != 0)
        return {m_nDisabledImage, false};
    return {m_nNormalImage, true};
}

QImage CWinImageButton::LoadImage(int resourceID, qreal devicePixelRatio)
{
    if (resourceID == 0)
        return {};
    // A ratio of 1.25 takes the plain image, 1.5 and above the "@2x" one.
    const bool doubled = devicePixelRatio >= 1.5;
    QImage image(QStringLiteral(":/Images/%1%2.png")
                     .arg(resourceID)
                     .arg(doubled ? QStringLiteral("@2x") : QString()));
    // The second call asks for ratio 1, which is not doubled, so the fallback ends there even when
    // the plain image is missing too.
    if (image.isNull() && doubled)
        return LoadImage(resourceID, 1);
    image.setDevicePixelRatio(doubled ? 2 : 1);
    return image;
}

QImage CWinImageButton::GreyImage(const QImage& image, const QColor& face)
{
    // Converted first because an image with a colour table cannot take a free colour per pixel.
    QImage greyed = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < greyed.height(); ++y)
        for (int x = y % 2; x < greyed.width(); x += 2)
            greyed.setPixelColor(x, y, face);
    greyed.setDevicePixelRatio(image.devicePixelRatio());
    return greyed;
}

QSize CWinImageButton::sizeHint() const
{
    // Loaded at ratio 1, so the size is in logical pixels: a 24 by 24 image gives a button of 28
    // by 28.
    const QImage image = LoadImage(m_nNormalImage, 1);
    if (image.isNull())
        return {24 + 2 * kImageInset, 24 + 2 * kImageInset};
    return image.size() + QSize(2 * kImageInset, 2 * kImageInset);
}

void CWinImageButton::paintEvent(QPaintEvent*)
{
    const ImageChoice choice = ChooseImage(isDown(), isEnabled());
    QImage image = LoadImage(choice.m_nImage, devicePixelRatioF());
    if (image.isNull())
        return;
    if (choice.m_bGreyed)
        image = GreyImage(image, palette().color(QPalette::Button));
    QPainter painter(this);
    // Clipped to the button less its insets, the image is copied pixel for pixel.
    const QRect target = rect().adjusted(kImageInset, kImageInset, -kImageInset, -kImageInset);
    painter.setClipRect(target);
    painter.drawImage(target.topLeft(), image);
}
