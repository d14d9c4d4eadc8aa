// make_pictures OUTDIR: draws the program's pictures and writes them into
// OUTDIR, from where the build compiles them into the program's resources.

#include "Art.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

namespace {

bool save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The splash and the About box expect an 8-bit bitmap with a palette; a BMP
// writer that quietly widened it would not be noticed otherwise.
bool isEightBitBmp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(30);
    return header.size() == 30 && header.startsWith("BM") &&
           static_cast<unsigned char>(header[28]) == 8 && header[29] == 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    const QImage printer = art::printerPicture();
    const QImage ok = art::okPicture();
    const QImage logo = art::toIndexed8(art::logoPicture());
    const std::pair<const char*, QImage> pictures[] = {
        {"glyphs.png", art::glyphStrip()},
        {"text.png", art::textPicture()},
        {"morse.png", art::morsePicture()},
        {"reverse.png", art::reversePicture()},
        {"print.png", printer},
        {"translate.png", art::translatePicture()},
        {"ok.png", ok},
        {"ok-disabled.png", art::greyed(ok)},
        {"printer.png", printer},
        {"printer-disabled.png", art::greyed(printer)},
        {"logo.bmp", logo},
        {"tiravo.png", art::windowIcon()},
        {"URLCURSOR_1.png", art::linkCursorPicture()},
        {"about.png", art::aboutGlyph()},
    };
    bool good = true;
    for (const auto& [name, image] : pictures) good = save(image, dir, name) && good;
    if (good && !isEightBitBmp(dir.filePath("logo.bmp"))) {
        std::fprintf(stderr, "make_pictures: logo.bmp was not written with 8 bits per pixel\n");
        good = false;
    }
    return good ? 0 : 1;
}
