/*
 * Paints the logo and the window icon, and reduces pictures to 256 colours. The logo is built in
 * layers, background first, then code marks and lettering, with `DrawMorse` placing both rows of
 * marks. `ToIndexed8` has `MedianCutPalette` choose colours from the picture and lets Qt map and
 * dither the pixels onto them.
 */
#include "app/resources/Art.h"

#include <QHash>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

using namespace colour;

// International Morse code of the program's name, T I R A V O.
const char* const nameInMorse = "- .. .-. .- ...- ---";

// Draws `code` from (x, centreY) rightwards; returns the x after the last mark.
qreal DrawMorse(QPainter& p, const char* code, qreal x, qreal centreY, qreal unit) {
    // A mark advances by its own width plus one unit of gap: 2 for a dot, 4 for a dash. A blank
    // adds 2 more, which makes the gap between letters 3 units. The pen and brush are the
    // caller's.
    const qreal thick = unit;
    for (const char* c = code; *c; ++c) {
        if (*c == '.') {
            p.drawEllipse(QPointF(x + unit / 2, centreY), unit / 2, unit / 2);
            x += unit * 2;
        } else if (*c == '-') {
            p.drawRoundedRect(QRectF(x, centreY - thick / 2, unit * 3, thick), thick / 2,
                              thick / 2);
            x += unit * 4;
        } else {
            x += unit * 2;
        }
    }
    // Takes back the gap after the last mark, so `code` has to end in a mark for the result to be
    // its right edge.
    return x - unit;
}

// The two vectors run in parallel: `counts[i]` is the number of pixels of `colours[i]`, so they
// must be reordered and split together.
struct Box {
    std::vector<QRgb> colours;
    std::vector<int> counts;
};

int Channel(QRgb c, int axis) { return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c); }

// Widest channel of a box and its spread.
std::pair<int, int> widestAxis(const Box& box) {
    int best = 0;
    // Starting below zero lets even a single-colour box, with spread 0, yield a valid axis. On a
    // tie the earlier channel wins.
    int spread = -1;
    for (int axis = 0; axis < 3; ++axis) {
        int lo = 255;
        int hi = 0;
        for (QRgb c : box.colours) {
            lo = std::min(lo, Channel(c, axis));
            hi = std::max(hi, Channel(c, axis));
        }
        if (hi - lo > spread) {
            spread = hi - lo;
            best = axis;
        }
    }
    return {best, spread};
}

// Median cut: split the box that is widest and most used until there are
// `size` boxes, then take each box's weighted mean as a palette entry.
QList<QRgb> MedianCutPalette(const QImage& image, int size) {
    QHash<QRgb, int> histogram;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Forces the alpha byte to full, so pixels that differ only there count as one colour. The
        // cast above needs a 32-bit image.
        for (int x = 0; x < image.width(); ++x) ++histogram[line[x] | 0xff000000u];
    }
    std::vector<Box> boxes(1);
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
        boxes[0].colours.push_back(it.key());
        boxes[0].counts.push_back(it.value());
    }
    while (static_cast<int>(boxes.size()) < size) {
        std::size_t pick = boxes.size();
        double pickScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2) continue;
            long weight = 0;
            for (int n : boxes[i].counts) weight += n;
            // The square root damps the pixel count: a spread of 100 over 400 pixels scores 2000
            // and beats a spread of 30 over 2500 pixels, at 1500.
            const double score =
                widestAxis(boxes[i]).second * std::sqrt(static_cast<double>(weight));
            if (score > pickScore) {
                pickScore = score;
                pick = i;
            }
        }
        // No box has two colours left, so a picture with few colours gets a palette shorter than
        // `size`.
        if (pick == boxes.size()) break;
        Box& box = boxes[pick];
        const int axis = widestAxis(box).first;
        // Sorts indices instead of colours, so that each colour keeps its count.
        std::vector<std::size_t> order(box.colours.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Channel(box.colours[a], axis) < Channel(box.colours[b], axis);
        });
        Box low;
        Box high;
        // Halves the number of distinct colours, not of pixels: 5 colours split into 2 and 3. A
        // picked box has at least 2, so neither half is empty.
        const std::size_t half = order.size() / 2;
        for (std::size_t i = 0; i < order.size(); ++i) {
            Box& into = i < half ? low : high;
            into.colours.push_back(box.colours[order[i]]);
            into.counts.push_back(box.counts[order[i]]);
        }
        // `box` refers into `boxes`, so it must be overwritten before `push_back`, which may move
        // the elements and leave the reference dangling.
        box = std::move(low);
        boxes.push_back(std::move(high));
    }
    QList<QRgb> palette;
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (std::size_t i = 0; i < box.colours.size(); ++i) {
            r += qRed(box.colours[i]) * box.counts[i];
            g += qGreen(box.colours[i]) * box.counts[i];
            b += qBlue(box.colours[i]) * box.counts[i];
            n += box.counts[i];
        }
        // Weighted by use: red 10 on three pixels and red 50 on one average to 20.
        palette.append(qRgb(qRound(r / n), qRound(g / n), qRound(b / n)));
    }
    return palette;
}

} // namespace

QImage LogoPicture() {
    const QRectF area(0, 0, 466, 95);
    QImage image(466, 95, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(area.topLeft(), area.topRight());
    sky.setColorAt(0.0, kNavy);
    sky.setColorAt(0.55, kBlueDark);
    sky.setColorAt(1.0, kTeal);
    p.fillRect(area, sky);

    // A soft light behind the name, and a thin light rule along the bottom.
    QRadialGradient glow(QPointF(150, 10), 260);
    glow.setColorAt(0.0, QColor(255, 255, 255, 46));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(area, glow);
    p.fillRect(QRectF(0, 91, 466, 4), QColor(255, 255, 255, 40));

    // Large faint code marks as a background motif on the right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    // At 24 pixels a unit the dash covers 322 to 394 and the dot 418 to 442, inside the width of
    // 466.
    DrawMorse(p, "-.", 322, 46, 24);

    const QFont nameFont = BoldFont(62);
    QPainterPath name;
    name.addText(0, 0, nameFont, "Tiravo");
    const QRectF nameBox = name.boundingRect();
    // Subtracting the box's left edge puts the visible start of the T at 26, whatever margin the
    // font adds; 58 is the baseline.
    const QPointF nameAt(26 - nameBox.left(), 58);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(name.translated(nameAt + QPointF(2, 2)));
    p.setBrush(kPaper);
    p.drawPath(name.translated(nameAt));

    QPainterPath version;
    version.addText(0, 0, BoldFont(34), "2.0");
    // Starts 12 pixels after the visible end of the name, so it follows along if the font changes
    // the name's width.
    const QPointF versionAt(nameAt.x() + nameBox.right() + 12 - version.boundingRect().left(), 58);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(version.translated(versionAt + QPointF(1.5, 1.5)));
    p.setBrush(kAmber);
    p.drawPath(version.translated(versionAt));

    p.setBrush(QColor(255, 255, 255, 200));
    // The row spans 53 units of 5 pixels, from 28 to 293, which puts the closing amber dot at 303.
    const qreal end = DrawMorse(p, nameInMorse, 28, 76, 5);
    p.setBrush(kAmber);
    p.drawEllipse(QPointF(end + 10, 76), 2.5, 2.5);
    return image;
}

QImage ToIndexed8(const QImage& picture) {
    // Palette and conversion work from the same 32-bit copy, the layout `MedianCutPalette` reads.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    return rgb.convertToFormat(QImage::Format_Indexed8, MedianCutPalette(rgb, 256),
                               Qt::DiffuseDither);
}

QImage WindowIcon() {
    QImage image = BlankImage(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(2, 2, 60, 60);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0.0, kBlue);
    fill.setColorAt(1.0, kNavy);
    p.setPen(QPen(kNavy, 2));
    p.setBrush(fill);
    p.drawRoundedRect(tile, 13, 13);

    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(16, 32), 8, 8);
    p.setBrush(kAmber);
    // The radius is half the height, which gives round ends; dot and dash are both centred on y =
    // 32.
    p.drawRoundedRect(QRectF(30, 24, 26, 16), 8, 8);
    return image;
}

} // namespace art
