/*
 * Paints the menu glyphs and small button pictures as vector shapes on 16 x 16 canvases. `Drawn`
 * gives a drawing function a fresh canvas and an antialiasing painter; the function sets pens and
 * brushes and layers its shapes from back to front. `GlyphStrip` runs the functions in `kGlyphs`
 * in table order and lays the results side by side, while the button pictures call `Drawn`
 * directly. The font and canvas helpers at the end also serve the other picture code.
 */
#include "app/resources/Art.h"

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

QPen Pen(const QColor& c, qreal width = 1.0) {
    // Round caps reach half the pen width past both end points, so a one-pixel line from 2 to 14
    // covers 1.5 to 14.5.
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The brush and pen stay set on the painter afterwards. A later step that wants only a fill or
// only an outline has to switch the other one off first.
void Shape(QPainter& p, const QColor& fill, const QColor& edge) {
    p.setBrush(fill);
    p.setPen(Pen(edge));
}

// A character centred on a point, filled without an outline.
void Letter(QPainter& p, const QString& text, qreal pixelSize, QPointF centre, const QColor& c) {
    QPainterPath path;
    path.addText(0, 0, BoldFont(pixelSize), text);
    // The text is laid out at the origin, measured, then shifted so that the middle of its visible
    // shape lands on `centre`.
    const QRectF box = path.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path.translated(centre - box.center()));
}

// With its outline the disc covers 1 to 15, which leaves one clear pixel on each side of the
// glyph.
void Disc(QPainter& p, const QColor& fill, const QColor& edge) {
    Shape(p, fill, edge);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

// A closed arrow along a horizontal line, head at the tip.
void Arrow(QPainter& p, qreal fromX, qreal toX, qreal y, const QColor& c, qreal thickness = 2.0) {
    // The sign lets one routine point either way: from 14.5 to 1.5 it is -1, the neck falls at 5.5
    // and the head fills 5.5 to 1.5. The arrow must be longer than the head's 4 pixels, or the
    // shaft runs backwards.
    const qreal dir = toX > fromX ? 1.0 : -1.0;
    const qreal headLength = 4.0;
    const qreal neck = toX - dir * headLength;
    p.setPen(Pen(c, thickness));
    p.drawLine(QPointF(fromX, y), QPointF(neck, y));
    // Back to a thin pen, because the shaft's thickness would swell the outline of the head.
    p.setPen(Pen(c, 1.0));
    p.setBrush(c);
    p.drawPolygon(QPolygonF{QPointF(toX, y), QPointF(neck, y - 3.5), QPointF(neck, y + 3.5)});
}

// The offset is in glyph pixels, since the move comes before the scaling. The outline shrinks with
// the shape: at scale 0.7 it is 0.7 pixels wide.
void Speaker(QPainter& p, qreal dx, qreal dy, qreal scale) {
    p.save();
    p.translate(dx, dy);
    p.scale(scale, scale);
    Shape(p, kGreyDark, kInk);
    p.drawPolygon(QPolygonF{QPointF(1.5, 5.5), QPointF(4.5, 5.5), QPointF(8.5, 1.5),
                            QPointF(8.5, 14.5), QPointF(4.5, 10.5), QPointF(1.5, 10.5)});
    p.restore();
}

// A pencil lying from the lower left to the upper right, its tip at `tip`.
void Pencil(QPainter& p, QPointF tip, qreal length) {
    p.save();
    p.translate(tip);
    // From here x runs along the pencil, up and to the right from the tip, and y runs across it.
    p.rotate(-45);
    // Chosen so that the parts meet and end at `length`. For 16 the body is 11.5: wood from 0 to
    // 4, barrel from 4 to 13.5, eraser from 13.5 to 16.
    const qreal body = length - 4.5;
    Shape(p, QColor(0xf6, 0xd2, 0xa4), kWoodDark);
    p.drawPolygon(QPolygonF{QPointF(0, 0), QPointF(4, -2.2), QPointF(4, 2.2)});
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF{QPointF(0, 0), QPointF(1.6, -0.9), QPointF(1.6, 0.9)});
    Shape(p, kAmber, kAmberDark);
    p.drawRect(QRectF(4, -2.2, body - 2, 4.4));
    Shape(p, kRed, kRedDark);
    p.drawRect(QRectF(2 + body, -2.2, 2.5, 4.4));
    p.restore();
}

// Rules start 3 pixels below the top and lie 2 apart. Nothing clips them to the sheet, so the
// caller picks a count that fits: a height of 8 takes 3, at offsets 3, 5 and 7. Zero leaves the
// sheet blank.
void Sheet(QPainter& p, const QRectF& r, int lines) {
    Shape(p, kPaper, kPaperEdge);
    p.drawRect(r);
    p.setPen(Pen(kRule));
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 3 + 2 * i;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// Painted back to front: the body hides the foot of the feeding sheet, and the printed sheet then
// covers the front of the body.
void Printer(QPainter& p) {
    Shape(p, kPaper, kPaperEdge);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    Shape(p, kGrey, kGreyDark);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(11, 7, 2, 1.5));
    Sheet(p, QRectF(4.5, 9.5, 7, 5), 0);
    p.setPen(Pen(kInk));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13), QPointF(9, 13));
}

void CheckMark(QPainter& p) {
    const QPolygonF tick{QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)};
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kGreenDark, 4.0));
    p.drawPolyline(tick);
    p.setPen(Pen(kGreen, 2.2));
    p.drawPolyline(tick);
}

void ViewTable(QPainter& p) {
    Shape(p, kPaper, kInk);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.fillRect(QRectF(2, 3, 12, 3), kBlue);
    p.setPen(Pen(kRule));
    p.drawLine(QPointF(2, 9.5), QPointF(14, 9.5));
    p.drawLine(QPointF(6.5, 6), QPointF(6.5, 13));
    p.drawLine(QPointF(10.5, 6), QPointF(10.5, 13));
    // The round caps of the rules run half a pixel into the frame, so the frame is stroked again,
    // without a brush that would wipe out the table.
    p.setPen(Pen(kInk));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
}

void Help(QPainter& p) {
    Disc(p, kBlue, kBlueDark);
    Letter(p, "?", 12, QPointF(8, 8), kPaper);
}

void Gear(QPainter& p) {
    QPainterPath teeth;
    teeth.addEllipse(QPointF(8, 8), 5.0, 5.0);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        QPainterPath tooth;
        // The tooth is built upright above the origin. The transform turns it first and moves it
        // to the centre second, although the calls read the other way round; swapping them would
        // swing the centre itself around the corner of the glyph.
        tooth.addRect(QRectF(-1.5, -7.2, 3, 3.5));
        QTransform t;
        t.translate(8, 8);
        t.rotateRadians(a);
        teeth.addPath(t.map(tooth));
    }
    // Cut out of the shape instead of painted over it, so the menu's background shows through the
    // hub.
    QPainterPath hole;
    hole.addEllipse(QPointF(8, 8), 2.0, 2.0);
    Shape(p, kGrey, kGreyDark);
    p.drawPath(teeth.simplified().subtracted(hole));
}

void Dot(QPainter& p) {
    Shape(p, kBlue, kBlueDark);
    p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
}

void About(QPainter& p) {
    Disc(p, kPaper, kBlue);
    p.setPen(Pen(kBlue, 1.6));
    p.setBrush(Qt::NoBrush);
    // The thicker ring is inset by 1.8 so that its outer edge stays at 1, where the disc's own
    // outline ends; it grows inwards only.
    p.drawEllipse(QRectF(1.8, 1.8, 12.4, 12.4));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 4.9), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.8, 7, 2.4, 5.8), 0.6, 0.6);
}

// The cover goes over the pages but ends 2 pixels further left and 1 higher, which leaves their
// right and bottom edges in view.
void Book(QPainter& p) {
    Shape(p, kPaper, kPaperEdge);
    p.drawRect(QRectF(4.5, 2.5, 9, 12));
    Shape(p, kBlue, kBlueDark);
    p.drawRoundedRect(QRectF(2.5, 1.5, 9, 12), 1, 1);
    p.setPen(Pen(kBlueDark));
    p.drawLine(QPointF(4.5, 2), QPointF(4.5, 13));
    p.setPen(Pen(kPaper));
    p.drawLine(QPointF(6.5, 5.5), QPointF(9.5, 5.5));
    p.drawLine(QPointF(6.5, 7.5), QPointF(8.5, 7.5));
}

void Dash(QPainter& p) {
    Shape(p, kBlue, kBlueDark);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 5), 2.5, 2.5);
}

void Note(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.save();
    // The head is drawn around the origin so that the tilt turns it in place; the stem comes after
    // the restore and stays upright.
    p.translate(5.5, 12.2);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 3.0, 2.1);
    p.restore();
    p.setPen(Pen(kInk, 1.4));
    p.drawLine(QPointF(8.1, 11.5), QPointF(8.1, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath flag(QPointF(8.1, 1.8));
    flag.cubicTo(QPointF(9, 5), QPointF(13, 5), QPointF(12, 9));
    p.drawPath(flag);
}

void SoundAndSeparator(QPainter& p) {
    Speaker(p, 0, -0.5, 0.7);
    p.setPen(Pen(kBlue, 1.3));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree. Starting at -55 and spanning 110 centres the wave
    // on the right, facing away from the speaker.
    p.drawArc(QRectF(4.5, 1.5, 6, 7.5), -55 * 16, 110 * 16);
    p.setPen(Pen(kRule, 2));
    p.drawLine(QPointF(2, 13), QPointF(14, 13));
    p.setPen(Pen(kBlue, 2));
    p.drawLine(QPointF(2, 13), QPointF(9, 13));
    // The handle comes last and hides the point at 9 where the blue part of the track ends.
    Shape(p, kPaper, kBlueDark);
    p.drawRoundedRect(QRectF(8.5, 10.5, 4, 5), 1, 1);
}

void MorseKey(QPainter& p) {
    Shape(p, kWood, kWoodDark);
    p.drawRoundedRect(QRectF(1.5, 11.5, 13, 3), 1, 1);
    // The lever goes before the post and the knob, which cover its two ends.
    p.setPen(Pen(kGreyDark, 1.6));
    p.drawLine(QPointF(3.5, 10), QPointF(12, 7));
    Shape(p, kGreyDark, kInk);
    p.drawRect(QRectF(2.5, 8.5, 2, 3));
    Shape(p, kInk, kInk);
    p.drawEllipse(QPointF(12, 6), 2.5, 1.8);
}

void Clock(QPainter& p) {
    Disc(p, kPaper, kInk);
    p.setPen(Pen(kInk, 1.3));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(8, 8), 1.1, 1.1);
}

void PencilGlyph(QPainter& p) { Pencil(p, QPointF(2.5, 13.5), 16); }

void TrackMode(QPainter& p) {
    // The translucent highlight is laid down first so that the dash and dot stay dark on top of
    // it. It ends at 11, and the grey dash beyond it stays unmarked.
    p.fillRect(QRectF(1, 8, 10, 6), QColor(0xff, 0xe0, 0x4a, 0xd0));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(2, 10, 4, 2));
    p.drawEllipse(QPointF(8.5, 11), 1.1, 1.1);
    p.setPen(Pen(kRule, 1.2));
    p.drawLine(QPointF(12, 11), QPointF(15, 11));
    // The marker: a chisel tip at the end of the marked stretch.
    p.save();
    p.translate(10.5, 8.5);
    p.rotate(-45);
    Shape(p, kYellow, kAmberDark);
    p.drawPolygon(
        QPolygonF{QPointF(0, -1.2), QPointF(2.5, -2.5), QPointF(2.5, 2.5), QPointF(0, 1.2)});
    Shape(p, kAmber, kAmberDark);
    p.drawRoundedRect(QRectF(2.5, -2.8, 7.5, 5.6), 1, 1);
    p.restore();
}

// The front panel starts at 6.5, so the back shows above it as a strip with the tab.
void Folder(QPainter& p) {
    Shape(p, kAmber, kAmberDark);
    p.drawPolygon(QPolygonF{QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                            QPointF(14.5, 13.5), QPointF(1.5, 13.5)});
    Shape(p, kYellow, kAmberDark);
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

void PencilOnPaper(QPainter& p) {
    Sheet(p, QRectF(1.5, 1.5, 10, 13), 4);
    Pencil(p, QPointF(6, 12.5), 12.5);
}

void Listen(QPainter& p) {
    // Shifted one pixel left to make room for the two waves.
    Speaker(p, -1, 0, 1);
    p.setPen(Pen(kBlue, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5, 4.5, 5, 7), -55 * 16, 110 * 16);
    p.drawArc(QRectF(4.5, 1.5, 9.5, 13), -55 * 16, 110 * 16);
}

void Globe(QPainter& p) {
    Disc(p, kBlueLight, kBlueDark);
    p.setPen(Pen(kBlueDark));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

void Program(QPainter& p) {
    Shape(p, kPaper, kInk);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.fillRect(QRectF(2, 3, 12, 3), kBlue);
    p.fillRect(QRectF(11, 4, 2, 1), kPaper);
    p.setPen(Pen(kInk));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlueLight);
    p.drawRect(QRectF(3, 8, 4, 4));
}

void Quiz(QPainter& p) {
    Shape(p, kAmber, kAmberDark);
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 2, 2);
    Letter(p, "?", 12, QPointF(8, 8), kPaper);
}

void ExitDoor(QPainter& p) {
    Shape(p, kPaper, kInk);
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    Shape(p, kWood, kWoodDark);
    // The door leaf shares its left edge with the frame, as the hinge; its free edge is shifted
    // down by 2 at the top and 1 at the bottom, which makes it look open.
    p.drawPolygon(
        QPolygonF{QPointF(1.5, 1.5), QPointF(6.5, 3.5), QPointF(6.5, 15.5), QPointF(1.5, 14.5)});
    p.setPen(Qt::NoPen);
    p.setBrush(kWoodDark);
    p.drawEllipse(QPointF(5.2, 9), 0.8, 0.8);
    Arrow(p, 8, 15.5, 8, kRed);
}

// Board, sheet, clip: the clip must come last because it overlaps the board's top edge.
void Paste(QPainter& p) {
    Shape(p, kWood, kWoodDark);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.5, 1.5);
    Sheet(p, QRectF(4.5, 5.5, 7, 8), 3);
    Shape(p, kGrey, kGreyDark);
    p.drawRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
}

// The two halves mirror each other about x = 8 (5.5 and 10.5, 7.8 and 8.2), so a change to one
// blade or ring needs its counterpart changed too.
void Cut(QPainter& p) {
    Shape(p, kGrey, kGreyDark);
    p.drawPolygon(QPolygonF{QPointF(5.5, 10), QPointF(11.5, 1.0), QPointF(7.8, 10.8)});
    p.drawPolygon(QPolygonF{QPointF(10.5, 10), QPointF(4.5, 1.0), QPointF(8.2, 10.8)});
    p.setPen(Pen(kRed, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12.3), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12.3), 2.3, 2.3);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(8, 8.3), 0.9, 0.9);
}

// The front sheet sits 5 pixels right and 3 down and covers part of the rear sheet's rules.
void Copy(QPainter& p) {
    Sheet(p, QRectF(1.5, 1.5, 8, 10), 3);
    Shape(p, kBlueLight, kBlueDark);
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
    p.setPen(Pen(kBlue));
    for (qreal y : {7.5, 9.5, 11.5}) p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
}

using Glyph = void (*)(QPainter&);

// Index in the image list -> drawing.
const std::array<Glyph, kGlyphCount> kGlyphs{
    ViewTable,         // 0  View table
    Help,              // 1  Help menu
    Gear,              // 2  Options menu
    Dot,               // 3
    About,             // 4  About
    Book,              // 5  Content
    Dash,              // 6
    Note,              // 7
    SoundAndSeparator, // 8  Sound & separator
    MorseKey,          // 9
    Clock,             // 10
    Printer,           // 11
    CheckMark,         // 12
    PencilGlyph,       // 13 Edit menu
    TrackMode,         // 14 Track mode
    Folder,            // 15
    PencilOnPaper,     // 16 Edit menu once running
    Listen,            // 17 Listen
    Globe,             // 18
    Program,           // 19 Program menu
    Quiz,              // 20 Quiz
    ExitDoor,          // 21 Exit
    Paste,             // 22 Paste
    Cut,               // 23 Cut
    Copy,              // 24 Copy
};

// A canvas of its own clips anything that overshoots the glyph, so it can't spill into a neighbour
// in the strip, and no pen, brush or transform carries over to the next glyph.
QImage Drawn(Glyph glyph) {
    QImage image = BlankImage(kGlyphSide, kGlyphSide);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    glyph(p);
    return image;
}

} // namespace

QFont BoldFont(qreal pixelSize) {
    QFont font;
    font.setFamilies({"Liberation Sans", "Arimo", "DejaVu Sans", "Sans Serif"});
    font.setBold(true);
    // Pixel sizes are whole numbers in Qt, so a fractional request is rounded.
    font.setPixelSize(qRound(pixelSize));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage BlankImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new `QImage` has undefined contents; without the fill, unpainted pixels would be garbage.
    image.fill(Qt::transparent);
    return image;
}

QImage GlyphStrip() {
    // A glyph's table index fixes its place: number 20 starts at x = 320. Reordering `kGlyphs`
    // therefore changes the picture behind each index.
    QImage strip = BlankImage(kGlyphSide * kGlyphCount, kGlyphSide);
    QPainter p(&strip);
    for (int i = 0; i < kGlyphCount; ++i)
        p.drawImage(i * kGlyphSide, 0, Drawn(kGlyphs[static_cast<std::size_t>(i)]));
    return strip;
}

QImage TextPicture() {
    return Drawn([](QPainter& p) {
        QPainterPath a;
        a.addText(0, 0, BoldFont(13), "A");
        QPainterPath b;
        b.addText(0, 0, BoldFont(13), "b");
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // The letters share the baseline 13.5 and are pushed to opposite sides by their visible
        // edges, A to 0 and b to 15.5. Where they meet, b lies on top.
        p.drawPath(a.translated(-a.boundingRect().left(), 13.5));
        p.setBrush(kInk);
        p.drawPath(b.translated(15.5 - b.boundingRect().right(), 13.5));
    });
}

QImage MorsePicture() {
    return Drawn([](QPainter& p) {
        Shape(p, kBlue, kBlueDark);
        p.drawEllipse(QPointF(3.5, 8), 2.3, 2.3);
        p.drawRoundedRect(QRectF(7.5, 5.7, 7.5, 4.6), 2.3, 2.3);
    });
}

QImage ReversePicture() {
    return Drawn([](QPainter& p) {
        Arrow(p, 1.5, 14.5, 4.5, kBlue);
        Arrow(p, 14.5, 1.5, 11.5, kAmber);
    });
}

QImage PrinterPicture() { return Drawn(Printer); }

QImage TranslatePicture() {
    return Drawn([](QPainter& p) {
        Shape(p, kBlue, kBlueDark);
        p.drawEllipse(QPointF(3.5, 4), 2, 2);
        p.drawRoundedRect(QRectF(7, 2, 7.5, 4), 2, 2);
        Arrow(p, 1.5, 14.5, 11.5, kGreen, 2.4);
    });
}

QImage OkPicture() { return Drawn(CheckMark); }

QImage Greyed(const QImage& picture) {
    // Not premultiplied, so colour and alpha can be changed independently below. Writing through
    // `scanLine` detaches the copy and leaves `picture` untouched.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            // Light greys only, so that the shape stays legible but reads as off.
            const int g = 0x90 + qGray(c) * 0x48 / 0xff;
            // Greys are squeezed into 144 to 216: black becomes 144 and white 216. Alpha drops to
            // three quarters, 255 to 191, while transparent pixels stay transparent.
            line[x] = qRgba(g, g, g, qAlpha(c) * 3 / 4);
        }
    }
    return out;
}

} // namespace art
