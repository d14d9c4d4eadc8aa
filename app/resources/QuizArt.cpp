// The quiz window's four button glyphs: each a 32 x 16 bitmap of two 16 x 16
// images, the normal one and its greyed twin for the disabled button. Drawn
// without antialiasing in a few flat colours, so that a bitmap holds at most
// 16 colours.
#include "app/resources/Art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <functional>

namespace art {

namespace {

using namespace colour;

void Box(QPainter& p, const QRect& r, const QColor& fill, const QColor& edge) {
    p.setPen(edge);
    p.setBrush(fill);
    p.drawRect(r);
}

// The normal image beside its greyed twin.
QImage Pair(const std::function<void(QPainter&)>& draw) {
    QImage normal = BlankImage(kGlyphSide, kGlyphSide);
    {
        QPainter p(&normal);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        draw(p);
    }
    QImage pair = BlankImage(2 * kGlyphSide, kGlyphSide);
    QPainter p(&pair);
    p.drawImage(0, 0, normal);
    p.drawImage(kGlyphSide, 0, Greyed(normal));
    return pair;
}

} // namespace

QImage QuizGeneratePicture() {
    // A die showing five.
    return Pair([](QPainter& p) {
        Box(p, QRect(1, 1, 13, 13), kPaper, kInk);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        for (const QPoint& pip :
             {QPoint(4, 4), QPoint(10, 4), QPoint(7, 7), QPoint(4, 10), QPoint(10, 10)}) {
            p.drawRect(QRect(pip, QSize(2, 2)));
        }
    });
}

QImage QuizHearPicture() {
    // A loudspeaker with two waves.
    return Pair([](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(kGreyDark);
        p.drawPolygon(QPolygon{QPoint(1, 5), QPoint(4, 5), QPoint(8, 1), QPoint(8, 14),
                               QPoint(4, 10), QPoint(1, 10)});
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kBlue, 1));
        p.drawArc(QRect(6, 4, 6, 7), -60 * 16, 120 * 16);
        p.drawArc(QRect(6, 1, 9, 13), -60 * 16, 120 * 16);
    });
}

QImage QuizCodePicture() {
    // Dot, dash, dot on a card.
    return Pair([](QPainter& p) {
        Box(p, QRect(0, 3, 15, 9), kBlueLight, kBlueDark);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRect(2, 7, 2, 2));
        p.drawRect(QRect(5, 7, 5, 2));
        p.drawRect(QRect(11, 7, 2, 2));
    });
}

QImage QuizTextPicture() {
    // A page with a bold letter.
    return Pair([](QPainter& p) {
        Box(p, QRect(2, 0, 11, 15), kPaper, kPaperEdge);
        QPainterPath a;
        a.addText(0, 0, BoldFont(11), "A");
        const QRectF box = a.boundingRect();
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawPath(a.translated(QPointF(8, 8) - box.center()));
    });
}

} // namespace art
