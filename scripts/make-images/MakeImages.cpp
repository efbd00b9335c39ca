// Draws the program's toolbar, arrow-button and step-button images into a folder, each at 1x and again at
// 2x (<id>.png and <id>@2x.png). Run it after changing a drawing and commit the images:
//   cmake --build build --target tabulix_make_images && build/tabulix_make_images Resources/Images
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The button looks, drawn in the named colours of the raised, pressed and greyed controls.
enum class Look {
    // Edge draws this look with a white top and left and a dark bottom and right.
    kRaised,
    // The two edge colours change places and Render shifts the glyph by one unit down and right.
    kPressed,
    // Keeps the raised edge, but Render runs the glyph twice, first in white and then in grey.
    kGreyed
};

const QColor kWhite(255, 255, 255);
// Both the ground of each image and the paper of greyed glyphs, so that their insides blend into
// the button.
const QColor kFace(192, 192, 192);
const QColor kShadow(128, 128, 128);
const QColor kDark(64, 64, 64);
const QColor kBlack(0, 0, 0);

// A glyph draws in a 24 × 24 logical box; its colours come from the look.
struct Ink {
    Look m_Look;
    bool m_bHighlight = false;  // the greyed glyph's white copy under it
    // Raised and pressed glyphs keep the colour they ask for. A greyed glyph loses it: QColor(0,
    // 0, 200) becomes white in the first pass and kShadow in the second. Fill and outline would
    // then be one flat tone, which is why shapes whose inside must stay visible choose kFace
    // themselves instead of asking here.
    QColor Of(const QColor& colour) const
    {
        if (m_Look != Look::kGreyed)
            return colour;
        return m_bHighlight ? kWhite : kShadow;
    }
};
using Glyph = std::function<void(QPainter&, const Ink&)>;

// The lines lie half a unit inside the box, on pixel centres at 1x: for a 24 unit box at 0.5 and
// 23.5, the first and last pixel. The right and bottom lines come second and so own the two
// corners that both pairs touch.
void Edge(QPainter& p, const QRectF& box, Look look)
{
    const bool sunken = look == Look::kPressed;
    p.setPen(QPen(sunken ? kDark : kWhite, 1));
    p.drawLine(QPointF(box.left() + 0.5, box.bottom() - 0.5),
               QPointF(box.left() + 0.5, box.top() + 0.5));
    p.drawLine(QPointF(box.left() + 0.5, box.top() + 0.5),
               QPointF(box.right() - 0.5, box.top() + 0.5));
    p.setPen(QPen(sunken ? kWhite : kDark, 1));
    p.drawLine(QPointF(box.right() - 0.5, box.top() + 0.5),
               QPointF(box.right() - 0.5, box.bottom() - 0.5));
    p.drawLine(QPointF(box.right() - 0.5, box.bottom() - 0.5),
               QPointF(box.left() + 0.5, box.bottom() - 0.5));
}

// Glyphs and edge are drawn in logical units and the painter's scale does the enlarging, so a
// drawing is written once for both sizes. A 24 x 24 button at scale 2 gives a 48 x 48 image.
QImage Render(QSize logical, int scale, Look look, const Glyph& glyph, bool edged)
{
    QImage image(logical * scale, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the glyphs cover only part of it.
    image.fill(kFace);
    QPainter p(&image);
    // At 1x the lines stay crisp whole pixels; only the enlarged image is smoothed.
    p.setRenderHint(QPainter::Antialiasing, scale > 1);
    p.scale(scale, scale);
    if (edged)
        Edge(p, QRectF(QPointF(0, 0), QSizeF(logical)), look);
    // Comes after the edge, so the glyph moves and the frame stays where it is.
    if (look == Look::kPressed)
        p.translate(1, 1);
    if (look == Look::kGreyed) {
        // The embossed grey: a white copy one pixel down and right under the grey glyph.
        p.save();
        p.translate(1, 1);
        glyph(p, Ink{Look::kGreyed, true});
        // Takes back the shift, and with it the pen and brush the first pass left set, before the
        // grey copy is drawn in place.
        p.restore();
    }
    glyph(p, Ink{look});
    return image;
}

// A sheet whose top right corner is cut by 4 units. For the rectangle (6.5, 3.5, 11, 16) the
// outline runs along the top to (13.5, 3.5) and slants to (17.5, 7.5); two more lines meeting at
// (13.5, 7.5) make the fold.
void Page(QPainter& p, const Ink& ink, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(ink.Of(kBlack), 1));
    // Going through Ink would fill the sheet with the colour of its outline when greyed and hide
    // the fold.
    p.setBrush(ink.m_Look == Look::kGreyed ? kFace : kWhite);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

// The point given is the middle of the head's base, not the tip: the tip lies 4 units ahead and
// the tail 5 behind. Pointing right at (19, 12), the arrow runs from x = 14 to x = 23.
void Arrow(QPainter& p, const Ink& ink, bool right, QPointF at)
{
    const double d = right ? 1 : -1;
    QPolygonF head{at + QPointF(d * 4, 0), at + QPointF(0, -4), at + QPointF(0, 4)};
    p.setPen(QPen(ink.Of(QColor(0, 0, 160)), 2));
    p.drawLine(at - QPointF(d * 5, 0), at);
    // The 2 unit pen of the shaft would otherwise fatten the head.
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Of(QColor(0, 0, 160)));
    p.drawPolygon(head);
}

void Axes(QPainter& p, const Ink& ink)
{
    p.setPen(QPen(ink.Of(kBlack), 1));
    p.drawLine(QPointF(5.5, 4), QPointF(5.5, 19.5));
    p.drawLine(QPointF(5.5, 19.5), QPointF(20, 19.5));
}

// Each point is the centre of a 2 x 2 square, so (8, 16) covers 7 to 9 across and 15 to 17 down.
// The pen is left off afterwards; whoever draws lines next must set one.
void Points(QPainter& p, const Ink& ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Of(QColor(0, 0, 200)));
    for (QPointF pt : {QPointF(8, 16), QPointF(11, 14), QPointF(14, 11), QPointF(17, 9)})
        p.drawRect(QRectF(pt - QPointF(1, 1), QSizeF(2, 2)));
}

// The horizontal bar is always drawn and reads as a minus; `plus` adds the upright one.
void Magnifier(QPainter& p, const Ink& ink, bool plus)
{
    p.setPen(QPen(ink.Of(kBlack), 1.5));
    p.setBrush(ink.m_Look == Look::kGreyed ? kFace : QColor(220, 240, 255));
    p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
    p.setPen(QPen(ink.Of(kBlack), 3));
    // Starts about 5.7 units from the lens centre, just outside its radius of 5.5.
    p.drawLine(QPointF(14, 14), QPointF(19.5, 19.5));
    p.setPen(QPen(ink.Of(kBlack), 1.5));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (plus)
        p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

void Curve(QPainter& p, const Ink& ink, const QColor& colour)
{
    QPainterPath path;
    path.moveTo(6, 18);
    path.cubicTo(10, 17, 13, 6, 20, 6);
    p.setPen(QPen(ink.Of(colour), 1.5));
    // drawPath also fills an open path, so a brush left by Points or by the shaded area would
    // colour the space beside the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// One drawing and the numbers its images are saved under. A number used twice would make the later
// image overwrite the earlier one.
struct Button {
    Glyph m_Glyph;
    int m_nNormal;
    int m_nPressed;
    // 0 when the button has no greyed image; main then skips that look.
    int m_nGreyed;
};

// The order of the entries does not matter to the result, since each file is named by its number.
// Within an entry the numbers stand as normal, pressed, greyed, and they follow no regular
// sequence.
std::vector<Button> ToolbarButtons()
{
    return {
        {[](QPainter& p, const Ink& i) { Page(p, i, QRectF(6.5, 3.5, 11, 16)); }, 1213, 1265, 1212},
        {[](QPainter& p, const Ink& i) {
             p.setPen(QPen(i.Of(kBlack), 1));
             p.setBrush(i.Of(QColor(230, 200, 60)));
             p.drawPolygon(QPolygonF{QPointF(3.5, 7.5), QPointF(9.5, 7.5), QPointF(11.5, 9.5),
                                     QPointF(19.5, 9.5), QPointF(19.5, 18.5), QPointF(3.5, 18.5)});
             // The lighter front is drawn second so that it covers the lower part of the back.
             p.setBrush(i.Of(QColor(250, 225, 110)));
             p.drawPolygon(QPolygonF{QPointF(3.5, 18.5), QPointF(7.5, 12.5), QPointF(21.5, 12.5),
                                     QPointF(19.5, 18.5)});
         },
         1266, 1267, 0},
        {[](QPainter& p, const Ink& i) {
             p.setPen(QPen(i.Of(kBlack), 1));
             p.setBrush(i.Of(QColor(40, 70, 170)));
             p.drawRect(QRectF(4.5, 4.5, 15, 15));
             p.setBrush(i.m_Look == Look::kGreyed ? kFace : kWhite);
             p.drawRect(QRectF(7.5, 4.5, 9, 6));
             p.drawRect(QRectF(8.5, 14.5, 7, 5));
         },
         1268, 1269, 0},
        {[](QPainter& p, const Ink& i) {
             p.setPen(QPen(i.Of(kBlack), 1));
             p.setBrush(i.m_Look == Look::kGreyed ? kFace : kWhite);
             p.drawRect(QRectF(7.5, 3.5, 9, 7));
             p.setBrush(i.Of(QColor(160, 160, 160)));
             p.drawRect(QRectF(3.5, 10.5, 17, 7));
             // The lower sheet comes last, over the body it sticks out of.
             p.setBrush(i.m_Look == Look::kGreyed ? kFace : kWhite);
             p.drawRect(QRectF(6.5, 15.5, 11, 5));
         },
         1270, 1271, 0},
        {[](QPainter& p, const Ink& i) {
             Page(p, i, QRectF(8.5, 3.5, 11, 16));
             // Drawn after the page, since its tail reaches x = 10, past the page's left side at
             // 8.5.
             Arrow(p, i, false, QPointF(5, 12));
         },
         1245, 1246, 1247},
        {[](QPainter& p, const Ink& i) {
             Page(p, i, QRectF(4.5, 3.5, 11, 16));
             Arrow(p, i, true, QPointF(19, 12));
         },
         1226, 1227, 1228},
        {[](QPainter& p, const Ink& i) {
             p.setPen(QPen(i.Of(kBlack), 1));
             p.setBrush(i.m_Look == Look::kGreyed ? kFace : kWhite);
             p.drawRect(QRectF(4.5, 4.5, 15, 15));
             p.setBrush(i.Of(QColor(0, 0, 128)));
             p.drawRect(QRectF(4.5, 4.5, 15, 3));
             // Together with the title bar's lower side at 7.5 and the frame at 19.5 these give
             // three rows of 4 units.
             for (double y : {11.5, 15.5})
                 p.drawLine(QPointF(4.5, y), QPointF(19.5, y));
             p.drawLine(QPointF(12, 7.5), QPointF(12, 19.5));
         },
         1234, 1233, 1232},
        {[](QPainter& p, const Ink& i) {
             p.setPen(QPen(i.Of(kBlack), 1));
             p.setBrush(i.Of(QColor(70, 70, 80)));
             p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 2, 2);
             p.setBrush(i.Of(QColor(170, 200, 170)));
             p.drawRect(QRectF(8.5, 4.5, 7, 5));
             p.setPen(Qt::NoPen);
             p.setBrush(i.Of(QColor(220, 220, 220)));
             // Keys of 1.5 units at steps of 2.5; the last ends at (15, 20.5), inside the body's
             // 17.5 and 21.5.
             for (int row = 0; row < 4; ++row)
                 for (int col = 0; col < 3; ++col)
                     p.drawRect(QRectF(8.5 + col * 2.5, 11.5 + row * 2.5, 1.5, 1.5));
         },
         1231, 1230, 1229},
        {[](QPainter& p, const Ink& i) {
             Axes(p, i);
             Points(p, i);
             // A short red bar at the far end of each axis.
             p.setPen(QPen(i.Of(QColor(200, 0, 0)), 1));
             p.drawLine(QPointF(3, 3.5), QPointF(8, 3.5));
             p.drawLine(QPointF(20.5, 16), QPointF(20.5, 21));
         },
         1237, 1236, 1251},
        {[](QPainter& p, const Ink& i) { Magnifier(p, i, true); }, 1256, 1255, 1254},
        {[](QPainter& p, const Ink& i) { Magnifier(p, i, false); }, 1235, 1258, 1257},
        {[](QPainter& p, const Ink& i) {
             Axes(p, i);
             Curve(p, i, QColor(0, 0, 200));
             // The cross meets at (12.5, 11.5), close to the middle of the curve, which is near
             // (11.9, 11.6).
             p.setPen(QPen(i.Of(QColor(200, 0, 0)), 1));
             p.drawLine(QPointF(12.5, 4), QPointF(12.5, 19));
             p.drawLine(QPointF(7, 11.5), QPointF(18, 11.5));
         },
         1261, 1260, 1264},
        {[](QPainter& p, const Ink& i) {
             Axes(p, i);
             Curve(p, i, QColor(0, 0, 200));
             p.setPen(QPen(i.Of(QColor(200, 0, 0)), 1));
             p.drawLine(QPointF(7, 18), QPointF(19, 5));
         },
         1259, 1263, 1262},
        {[](QPainter& p, const Ink& i) {
             // Qt substitutes another font where this one is not installed, so the image then
             // differs from machine to machine.
             QFont font(QStringLiteral("Liberation Serif"));
             // A size in logical units, which the painter's scale doubles for the 2x image.
             font.setPixelSize(17);
             font.setBold(true);
             p.setFont(font);
             p.setPen(i.Of(kBlack));
             p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QString(QChar(0x03A3)));
         },
         1248, 1249, 1250},
        {[](QPainter& p, const Ink& i) {
             Axes(p, i);
             p.setPen(Qt::NoPen);
             p.setBrush(i.Of(QColor(150, 180, 240)));
             QPainterPath area;
             area.moveTo(9, 19);
             area.lineTo(9, 14);
             // The upper side is a curve of its own, not taken from Curve, so a change of shape
             // there must be matched here by hand.
             area.cubicTo(11, 12, 14, 9, 16, 8);
             area.lineTo(16, 19);
             area.closeSubpath();
             p.drawPath(area);
             // Last, so that the shading does not cover the line.
             Curve(p, i, QColor(0, 0, 200));
         },
         1243, 1242, 1241},
        {[](QPainter& p, const Ink& i) {
             Axes(p, i);
             Points(p, i);
             p.setPen(QPen(i.Of(QColor(200, 0, 0)), 1));
             p.drawLine(QPointF(6, 19), QPointF(20, 6));
         },
         1252, 1253, 1244},
        {[](QPainter& p, const Ink& i) {
             Axes(p, i);
             Points(p, i);
             Curve(p, i, QColor(200, 0, 0));
         },
         1240, 1239, 1238},
    };
}

// The arrow of a spin button: up or down, pointing in a 14 × 10 box.
Glyph SpinArrow(bool up)
{
    // `up` is captured by value because the glyph is called after SpinArrow has returned.
    return [up](QPainter& p, const Ink& i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i.Of(kBlack));
        // The two triangles mirror each other between y = 3 and y = 7, centred on x = 7 of the 14
        // unit box.
        const QPolygonF arrow = up ? QPolygonF{QPointF(7, 3), QPointF(10.5, 7), QPointF(3.5, 7)}
                                   : QPolygonF{QPointF(3.5, 3), QPointF(10.5, 3), QPointF(7, 7)};
        p.drawPolygon(arrow);
    };
}

// The delta of a coefficient row's step button: an open triangle in a 12 × 20 box.
void DeltaGlyph(QPainter& p, const Ink& i)
{
    p.setPen(QPen(i.Of(kBlack), 1));
    // Leaves the inside open, so the button's face shows through.
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF{QPointF(6, 6.5), QPointF(9.5, 13.5), QPointF(2.5, 13.5)});
}

bool Save(const QImage& image, const QString& folder, int id, int scale)
{
    const QString path =
        QStringLiteral("%1/%2%3.png").arg(folder).arg(id).arg(scale == 2 ? "@2x" : "");
    // QImage picks the format from the file name's ending and does not create the folder, so a
    // missing one fails here.
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

bool SaveBoth(const QString& folder, int id, QSize size, Look look, const Glyph& glyph)
{
    bool ok = true;
    for (int scale : {1, 2})
        ok = Save(Render(size, scale, look, glyph, true), folder, id, scale) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before the sigma is drawn, as fonts need it. It also takes Qt's own options out
    // of argc and argv, so the check below counts only what is left.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        // 2 tells a wrong call from the 1 returned when an image could not be written.
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const Button& button : ToolbarButtons()) {
        const QSize size(24, 24);
        ok = SaveBoth(folder, button.m_nNormal, size, Look::kRaised, button.m_Glyph) && ok;
        ok = SaveBoth(folder, button.m_nPressed, size, Look::kPressed, button.m_Glyph) && ok;
        if (button.m_nGreyed != 0)
            ok = SaveBoth(folder, button.m_nGreyed, size, Look::kGreyed, button.m_Glyph) && ok;
    }
    const QSize spin(14, 10);
    const struct {
        bool up;
        // Named one by one because the two arrows number their looks in different orders.
        int normal, pressed, greyed;
    } spins[] = {{true, 1178, 1177, 1180}, {false, 1183, 1185, 1184}};
    for (const auto& s : spins) {
        ok = SaveBoth(folder, s.normal, spin, Look::kRaised, SpinArrow(s.up)) && ok;
        ok = SaveBoth(folder, s.pressed, spin, Look::kPressed, SpinArrow(s.up)) && ok;
        ok = SaveBoth(folder, s.greyed, spin, Look::kGreyed, SpinArrow(s.up)) && ok;
    }
    const QSize delta(12, 20);
    // The delta button is made in two looks only, with no greyed image.
    ok = SaveBoth(folder, 1186, delta, Look::kRaised, DeltaGlyph) && ok;
    ok = SaveBoth(folder, 1188, delta, Look::kPressed, DeltaGlyph) && ok;
    return ok ? 0 : 1;
}
