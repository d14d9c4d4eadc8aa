// make_pictures OUTDIR: draws the program's pictures and writes them into
// OUTDIR, from where the build compiles them into the program's resources.

#include "app/resources/Art.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

namespace {

// QImage::save gets no format here, so the suffix of the name chooses it: .png or .bmp.
bool Save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The splash and the About box expect an 8-bit bitmap with a palette; a BMP
// writer that quietly widened it would not be noticed otherwise.
bool IsEightBitBmp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The 16-bit bits-per-pixel field sits at offset 28 of a BMP, low byte first, so 30 bytes just
    // reach it and depth 8 reads as 8, 0. A shorter file fails the size test before any byte is
    // indexed.
    const QByteArray header = file.read(30);
    return header.size() == 30 && header.startsWith("BM") &&
           static_cast<unsigned char>(header[28]) == 8 && header[29] == 0;
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before any picture is drawn, since painting text needs its font support. It also
    // takes Qt's own options out of argc, so the count below sees only what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates missing parents too, and succeeds when the directory is already there.
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    // Kept in a variable because it is used three times below: under two names and as the source
    // of the greyed twin.
    const QImage printer = art::PrinterPicture();
    const QImage ok = art::OkPicture();
    const QImage logo = art::ToIndexed8(art::LogoPicture());
    const std::pair<const char*, QImage> pictures[] = {
        {"glyphs.png", art::GlyphStrip()},
        {"text.png", art::TextPicture()},
        {"morse.png", art::MorsePicture()},
        {"reverse.png", art::ReversePicture()},
        {"print.png", printer},
        {"translate.png", art::TranslatePicture()},
        {"ok.png", ok},
        {"ok-disabled.png", art::Greyed(ok)},
        {"printer.png", printer},
        {"printer-disabled.png", art::Greyed(printer)},
        {"logo.bmp", logo},
        {"tiravo.png", art::WindowIcon()},
        {"URLCURSOR_1.png", art::LinkCursorPicture()},
        {"about.png", art::AboutGlyph()},
        {"quiz-generate.png", art::QuizGeneratePicture()},
        {"quiz-hear.png", art::QuizHearPicture()},
        {"quiz-code.png", art::QuizCodePicture()},
        {"quiz-text.png", art::QuizTextPicture()},
    };
    bool good = true;
    // Save stands left of && so that it runs even after a failure: every picture is tried and each
    // failure reported.
    for (const auto& [name, image] : pictures) good = Save(image, dir, name) && good;
    if (good && !IsEightBitBmp(dir.filePath("logo.bmp"))) {
        std::fprintf(stderr, "make_pictures: logo.bmp was not written with 8 bits per pixel\n");
        good = false;
    }
    return good ? 0 : 1;
}
