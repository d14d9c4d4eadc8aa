#include "Art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace art {

namespace {

using namespace colour;

// Coordinates below are in pixels of a 16 x 16 glyph; a one-pixel line sits
// on a pixel centre (x.5) so that it stays crisp.

QPen pen(const QColor& c, qreal width = 1.0) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void shape(QPainter& p, const QColor& fill, const QColor& edge) {
    p.setBrush(fill);
    p.setPen(pen(edge));
}

// A character centred on a point, filled without an outline.
void letter(QPainter& p, const QString& text, qreal pixelSize, QPointF centre, const QColor& c) {
    QPainterPath path;
    path.addText(0, 0, boldFont(pixelSize), text);
    const QRectF box = path.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path.translated(centre - box.center()));
}

void disc(QPainter& p, const QColor& fill, const QColor& edge) {
    shape(p, fill, edge);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

// A closed arrow along a horizontal line, head at the tip.
void arrow(QPainter& p, qreal fromX, qreal toX, qreal y, const QColor& c, qreal thickness = 2.0) {
    const qreal dir = toX > fromX ? 1.0 : -1.0;
    const qreal headLength = 4.0;
    const qreal neck = toX - dir * headLength;
    p.setPen(pen(c, thickness));
    p.drawLine(QPointF(fromX, y), QPointF(neck, y));
    p.setPen(pen(c, 1.0));
    p.setBrush(c);
    p.drawPolygon(QPolygonF{QPointF(toX, y), QPointF(neck, y - 3.5), QPointF(neck, y + 3.5)});
}

void speaker(QPainter& p, qreal dx, qreal dy, qreal scale) {
    p.save();
    p.translate(dx, dy);
    p.scale(scale, scale);
    shape(p, greyDark, ink);
    p.drawPolygon(QPolygonF{QPointF(1.5, 5.5), QPointF(4.5, 5.5), QPointF(8.5, 1.5),
                            QPointF(8.5, 14.5), QPointF(4.5, 10.5), QPointF(1.5, 10.5)});
    p.restore();
}

// A pencil lying from the lower left to the upper right, its tip at `tip`.
void pencil(QPainter& p, QPointF tip, qreal length) {
    p.save();
    p.translate(tip);
    p.rotate(-45);
    const qreal body = length - 4.5;
    shape(p, QColor(0xf6, 0xd2, 0xa4), woodDark);
    p.drawPolygon(QPolygonF{QPointF(0, 0), QPointF(4, -2.2), QPointF(4, 2.2)});
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF{QPointF(0, 0), QPointF(1.6, -0.9), QPointF(1.6, 0.9)});
    shape(p, amber, amberDark);
    p.drawRect(QRectF(4, -2.2, body - 2, 4.4));
    shape(p, red, redDark);
    p.drawRect(QRectF(2 + body, -2.2, 2.5, 4.4));
    p.restore();
}

void sheet(QPainter& p, const QRectF& r, int lines) {
    shape(p, paper, paperEdge);
    p.drawRect(r);
    p.setPen(pen(rule));
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 3 + 2 * i;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void printer(QPainter& p) {
    shape(p, paper, paperEdge);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    shape(p, grey, greyDark);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawRect(QRectF(11, 7, 2, 1.5));
    sheet(p, QRectF(4.5, 9.5, 7, 5), 0);
    p.setPen(pen(ink));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13), QPointF(9, 13));
}

void checkMark(QPainter& p) {
    const QPolygonF tick{QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)};
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(greenDark, 4.0));
    p.drawPolyline(tick);
    p.setPen(pen(green, 2.2));
    p.drawPolyline(tick);
}

void viewTable(QPainter& p) {
    shape(p, paper, ink);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.fillRect(QRectF(2, 3, 12, 3), blue);
    p.setPen(pen(rule));
    p.drawLine(QPointF(2, 9.5), QPointF(14, 9.5));
    p.drawLine(QPointF(6.5, 6), QPointF(6.5, 13));
    p.drawLine(QPointF(10.5, 6), QPointF(10.5, 13));
    p.setPen(pen(ink));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
}

void help(QPainter& p) {
    disc(p, blue, blueDark);
    letter(p, "?", 12, QPointF(8, 8), paper);
}

void gear(QPainter& p) {
    QPainterPath teeth;
    teeth.addEllipse(QPointF(8, 8), 5.0, 5.0);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        QPainterPath tooth;
        tooth.addRect(QRectF(-1.5, -7.2, 3, 3.5));
        QTransform t;
        t.translate(8, 8);
        t.rotateRadians(a);
        teeth.addPath(t.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(8, 8), 2.0, 2.0);
    shape(p, grey, greyDark);
    p.drawPath(teeth.simplified().subtracted(hole));
}

void dot(QPainter& p) {
    shape(p, blue, blueDark);
    p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
}

void about(QPainter& p) {
    disc(p, paper, blue);
    p.setPen(pen(blue, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.8, 1.8, 12.4, 12.4));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QPointF(8, 4.9), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.8, 7, 2.4, 5.8), 0.6, 0.6);
}

void book(QPainter& p) {
    shape(p, paper, paperEdge);
    p.drawRect(QRectF(4.5, 2.5, 9, 12));
    shape(p, blue, blueDark);
    p.drawRoundedRect(QRectF(2.5, 1.5, 9, 12), 1, 1);
    p.setPen(pen(blueDark));
    p.drawLine(QPointF(4.5, 2), QPointF(4.5, 13));
    p.setPen(pen(paper));
    p.drawLine(QPointF(6.5, 5.5), QPointF(9.5, 5.5));
    p.drawLine(QPointF(6.5, 7.5), QPointF(8.5, 7.5));
}

void dash(QPainter& p) {
    shape(p, blue, blueDark);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 5), 2.5, 2.5);
}

void note(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.save();
    p.translate(5.5, 12.2);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 3.0, 2.1);
    p.restore();
    p.setPen(pen(ink, 1.4));
    p.drawLine(QPointF(8.1, 11.5), QPointF(8.1, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath flag(QPointF(8.1, 1.8));
    flag.cubicTo(QPointF(9, 5), QPointF(13, 5), QPointF(12, 9));
    p.drawPath(flag);
}

void soundAndSeparator(QPainter& p) {
    speaker(p, 0, -0.5, 0.7);
    p.setPen(pen(blue, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4.5, 1.5, 6, 7.5), -55 * 16, 110 * 16);
    p.setPen(pen(rule, 2));
    p.drawLine(QPointF(2, 13), QPointF(14, 13));
    p.setPen(pen(blue, 2));
    p.drawLine(QPointF(2, 13), QPointF(9, 13));
    shape(p, paper, blueDark);
    p.drawRoundedRect(QRectF(8.5, 10.5, 4, 5), 1, 1);
}

void morseKey(QPainter& p) {
    shape(p, wood, woodDark);
    p.drawRoundedRect(QRectF(1.5, 11.5, 13, 3), 1, 1);
    p.setPen(pen(greyDark, 1.6));
    p.drawLine(QPointF(3.5, 10), QPointF(12, 7));
    shape(p, greyDark, ink);
    p.drawRect(QRectF(2.5, 8.5, 2, 3));
    shape(p, ink, ink);
    p.drawEllipse(QPointF(12, 6), 2.5, 1.8);
}

void clock(QPainter& p) {
    disc(p, paper, ink);
    p.setPen(pen(ink, 1.3));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(8, 8), 1.1, 1.1);
}

void pencilGlyph(QPainter& p) { pencil(p, QPointF(2.5, 13.5), 16); }

void trackMode(QPainter& p) {
    p.fillRect(QRectF(1, 8, 10, 6), QColor(0xff, 0xe0, 0x4a, 0xd0));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(2, 10, 4, 2));
    p.drawEllipse(QPointF(8.5, 11), 1.1, 1.1);
    p.setPen(pen(rule, 1.2));
    p.drawLine(QPointF(12, 11), QPointF(15, 11));
    // The marker: a chisel tip at the end of the marked stretch.
    p.save();
    p.translate(10.5, 8.5);
    p.rotate(-45);
    shape(p, yellow, amberDark);
    p.drawPolygon(
        QPolygonF{QPointF(0, -1.2), QPointF(2.5, -2.5), QPointF(2.5, 2.5), QPointF(0, 1.2)});
    shape(p, amber, amberDark);
    p.drawRoundedRect(QRectF(2.5, -2.8, 7.5, 5.6), 1, 1);
    p.restore();
}

void folder(QPainter& p) {
    shape(p, amber, amberDark);
    p.drawPolygon(QPolygonF{QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                            QPointF(14.5, 13.5), QPointF(1.5, 13.5)});
    shape(p, yellow, amberDark);
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

void pencilOnPaper(QPainter& p) {
    sheet(p, QRectF(1.5, 1.5, 10, 13), 4);
    pencil(p, QPointF(6, 12.5), 12.5);
}

void listen(QPainter& p) {
    speaker(p, -1, 0, 1);
    p.setPen(pen(blue, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5, 4.5, 5, 7), -55 * 16, 110 * 16);
    p.drawArc(QRectF(4.5, 1.5, 9.5, 13), -55 * 16, 110 * 16);
}

void globe(QPainter& p) {
    disc(p, blueLight, blueDark);
    p.setPen(pen(blueDark));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

void program(QPainter& p) {
    shape(p, paper, ink);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.fillRect(QRectF(2, 3, 12, 3), blue);
    p.fillRect(QRectF(11, 4, 2, 1), paper);
    p.setPen(pen(ink));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(blueLight);
    p.drawRect(QRectF(3, 8, 4, 4));
}

void quiz(QPainter& p) {
    shape(p, amber, amberDark);
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 2, 2);
    letter(p, "?", 12, QPointF(8, 8), paper);
}

void exitDoor(QPainter& p) {
    shape(p, paper, ink);
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    shape(p, wood, woodDark);
    p.drawPolygon(
        QPolygonF{QPointF(1.5, 1.5), QPointF(6.5, 3.5), QPointF(6.5, 15.5), QPointF(1.5, 14.5)});
    p.setPen(Qt::NoPen);
    p.setBrush(woodDark);
    p.drawEllipse(QPointF(5.2, 9), 0.8, 0.8);
    arrow(p, 8, 15.5, 8, red);
}

void paste(QPainter& p) {
    shape(p, wood, woodDark);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.5, 1.5);
    sheet(p, QRectF(4.5, 5.5, 7, 8), 3);
    shape(p, grey, greyDark);
    p.drawRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
}

void cut(QPainter& p) {
    shape(p, grey, greyDark);
    p.drawPolygon(QPolygonF{QPointF(5.5, 10), QPointF(11.5, 1.0), QPointF(7.8, 10.8)});
    p.drawPolygon(QPolygonF{QPointF(10.5, 10), QPointF(4.5, 1.0), QPointF(8.2, 10.8)});
    p.setPen(pen(red, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12.3), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12.3), 2.3, 2.3);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(8, 8.3), 0.9, 0.9);
}

void copy(QPainter& p) {
    sheet(p, QRectF(1.5, 1.5, 8, 10), 3);
    shape(p, blueLight, blueDark);
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
    p.setPen(pen(blue));
    for (qreal y : {7.5, 9.5, 11.5}) p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
}

using Glyph = void (*)(QPainter&);

// Index in the image list -> drawing.
const std::array<Glyph, glyphCount> glyphs{
    viewTable,         // 0  View table
    help,              // 1  Help menu
    gear,              // 2  Options menu
    dot,               // 3
    about,             // 4  About
    book,              // 5  Content
    dash,              // 6
    note,              // 7
    soundAndSeparator, // 8  Sound & separator
    morseKey,          // 9
    clock,             // 10
    printer,           // 11
    checkMark,         // 12
    pencilGlyph,       // 13 Edit menu
    trackMode,         // 14 Track mode
    folder,            // 15
    pencilOnPaper,     // 16 Edit menu once running
    listen,            // 17 Listen
    globe,             // 18
    program,           // 19 Program menu
    quiz,              // 20 Quiz
    exitDoor,          // 21 Exit
    paste,             // 22 Paste
    cut,               // 23 Cut
    copy,              // 24 Copy
};

QImage drawn(Glyph glyph) {
    QImage image = blankImage(glyphSide, glyphSide);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    glyph(p);
    return image;
}

} // namespace

QFont boldFont(qreal pixelSize) {
    QFont font;
    font.setFamilies({"Liberation Sans", "Arimo", "DejaVu Sans", "Sans Serif"});
    font.setBold(true);
    font.setPixelSize(qRound(pixelSize));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage blankImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage glyphStrip() {
    QImage strip = blankImage(glyphSide * glyphCount, glyphSide);
    QPainter p(&strip);
    for (int i = 0; i < glyphCount; ++i)
        p.drawImage(i * glyphSide, 0, drawn(glyphs[static_cast<std::size_t>(i)]));
    return strip;
}

QImage textPicture() {
    return drawn([](QPainter& p) {
        QPainterPath a;
        a.addText(0, 0, boldFont(13), "A");
        QPainterPath b;
        b.addText(0, 0, boldFont(13), "b");
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPath(a.translated(-a.boundingRect().left(), 13.5));
        p.setBrush(ink);
        p.drawPath(b.translated(15.5 - b.boundingRect().right(), 13.5));
    });
}

QImage morsePicture() {
    return drawn([](QPainter& p) {
        shape(p, blue, blueDark);
        p.drawEllipse(QPointF(3.5, 8), 2.3, 2.3);
        p.drawRoundedRect(QRectF(7.5, 5.7, 7.5, 4.6), 2.3, 2.3);
    });
}

QImage reversePicture() {
    return drawn([](QPainter& p) {
        arrow(p, 1.5, 14.5, 4.5, blue);
        arrow(p, 14.5, 1.5, 11.5, amber);
    });
}

QImage printerPicture() { return drawn(printer); }

QImage translatePicture() {
    return drawn([](QPainter& p) {
        shape(p, blue, blueDark);
        p.drawEllipse(QPointF(3.5, 4), 2, 2);
        p.drawRoundedRect(QRectF(7, 2, 7.5, 4), 2, 2);
        arrow(p, 1.5, 14.5, 11.5, green, 2.4);
    });
}

QImage okPicture() { return drawn(checkMark); }

QImage greyed(const QImage& picture) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            // Light greys only, so that the shape stays legible but reads as off.
            const int g = 0x90 + qGray(c) * 0x48 / 0xff;
            line[x] = qRgba(g, g, g, qAlpha(c) * 3 / 4);
        }
    }
    return out;
}

} // namespace art
