/*
 * Prints one document at a time by painting it into a temporary PDF and passing that file to CUPS.
 * BeginDoc picks the printer if none is chosen yet and opens file, PDF device, painter and canvas;
 * text drawn on the canvas is broken into lines by SetTextLines; EndDoc closes the PDF, submits it
 * and drops the document. The painter pointer doubles as the sign that a document is in progress.
 * The chosen device and its name outlive each document, while the other members are released with
 * it.
 */
#include "platform/Printer.h"

#include "platform/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTextLayout>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

const char* const kNoDefaultPrinter = "There is no default printer currently selected";
const char* const kNotValid = "Printer selected is not valid";
const char* const kNotPrinting = "Printer is not currently printing";
const char* const kPrinting = "Printing in progress";

// How long the print system may take to take a job, so that a daemon that
// hangs cannot freeze the program.
constexpr int kConnectTimeoutMs = 10000;
constexpr double kRequestTimeoutSeconds = 30.0;

// Not owned: whoever sets it must keep it alive until it is replaced or set back to null.
IPrinter* g_standIn = nullptr;
std::unique_ptr<TPrinter> g_printer;

// Hands the PDF file to CUPS as one job on `printer`; returns why it was
// refused, empty once CUPS has taken it.
std::string SubmitJob(const QString& printer, const QString& file, const QPageLayout& layout) {
    // A printer's instance ("queue/instance") only picks its options.
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray path = QFile::encodeName(file);
    const QByteArray media = layout.pageSize().key().toLocal8Bit();

    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kConnectTimeoutMs, nullptr);
    if (!http) return kNotValid;
    httpSetTimeout(http, kRequestTimeoutSeconds, nullptr, nullptr);
    cups_option_t* options = nullptr;
    int count = 0;
    // The PDF's page size goes along as the job's media option; without a key the option is left
    // out.
    if (!media.isEmpty()) count = cupsAddOption("media", media.constData(), count, &options);
    const int job = cupsPrintFile2(http, queue.constData(), path.constData(), "", count, options);
    cupsFreeOptions(count, options);
    httpClose(http);
    if (job > 0) return std::string();
    const char* why = cupsLastErrorString();
    // An empty string means success to EndDoc, so a refusal without a message from CUPS still gets
    // a text here.
    return why && *why ? std::string(why) : std::string(kNotValid);
}

// The printer's own resolution in dots per inch, as CUPS reports it; 0 when it
// reports none.
int DefaultResolution(const QString& printer) {
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printer.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    // Zero makes Device() keep the resolution Qt gave the printer.
    if (!dest) return 0;
    int dpi = 0;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* resolution =
                cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            ipp_res_t units = IPP_RES_PER_INCH;
            int y = 0;
            const int x = ippGetResolution(resolution, 0, &y, &units);
            // For uneven resolutions the finer axis counts: 600 x 1200 gives 1200.
            const int dots = std::max(x, y);
            // Dots per centimetre are converted and rounded: 118 * 2.54 = 299.72 becomes 300.
            dpi = units == IPP_RES_PER_CM ? static_cast<int>(std::lround(dots * 2.54)) : dots;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return dpi;
}

// Turns each kind of line break into a single '\n'. CR LF must be replaced first, or its CR would
// become a break of its own and "a\r\nb" would gain an empty line. Just one final break is
// dropped, so "a\n\n" still yields "a" and an empty line.
QString Paragraphs(std::string_view text) {
    QString all = ToQt(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A line break ends its line; only one between lines starts another.
    if (all.endsWith(QLatin1Char('\n'))) all.chop(1);
    return all;
}

} // namespace

IPrinter& Printer() {
    if (g_standIn) return *g_standIn;
    if (!g_printer) {
        g_printer = std::make_unique<TPrinter>();
        // Qt's printing goes with the application object, and so does ours.
        qAddPostRoutine([] { g_printer.reset(); });
    }
    return *g_printer;
}

void SetPrinter(IPrinter* printer) { g_standIn = printer; }

// Works out the lines without painting, so the result depends only on the font, the device's
// metrics and the rectangle. Wrapping uses the width from x to the right edge, not the whole
// rectangle. Empty text still gives one empty line if there is room for it.
std::vector<TPrintedLine> SetTextLines(std::string_view text, const QFont& font,
                                       QPaintDevice* device, const TRect& rect, int x, int y) {
    std::vector<TPrintedLine> lines;
    if (x >= rect.Right || y >= rect.Bottom) return lines;
    const QFontMetricsF metrics(font, device);
    const qreal width = rect.Right - x;
    const qreal spacing = metrics.lineSpacing();
    const qreal height = metrics.height();

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int index = 0;
    // The top of the next line, or -1 when it would reach below the bottom.
    const auto nextTop = [&]() -> int {
        // Each top is computed from y rather than from the previous top, so rounding errors don't
        // add up. With a spacing of 33.4 the offsets are 0, 33, 67, 100, where adding rounded
        // steps would reach only 99.
        const int top = y + static_cast<int>(std::lround(index * spacing));
        // The test uses the font height, not the line spacing, so the last line needs no room for
        // the leading below it.
        if (top + height > rect.Bottom) return -1;
        ++index;
        return top;
    };
    for (const QString& paragraph : Paragraphs(text).split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            const int top = nextTop();
            // Later lines would lie lower still, so the first one that doesn't fit ends the whole
            // text.
            if (top < 0) return lines;
            // An empty line draws nothing but uses up an index: in "a\n\nb" the "b" lands two
            // spacings below "a".
            lines.push_back({std::string(), top});
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides where the line breaks, so it must be set before textStart and
            // textLength are read.
            line.setLineWidth(width);
            const int top = nextTop();
            if (top < 0) {
                layout.endLayout();
                return lines;
            }
            lines.push_back({ToStd(paragraph.mid(line.textStart(), line.textLength())), top});
        }
        layout.endLayout();
    }
    return lines;
}

// Draws on the painter of the document in progress, which it only references; the canvas must
// therefore be released before the painter.
class TPrinter::TPrinterCanvas final : public ICanvas {
public:
    explicit TPrinterCanvas(QPainter& painter) : m_painter(painter) {}

    void TextRect(const TRect& rect, int x, int y, std::string_view text) override {
        const QFont font = m_painter.font();
        // drawText takes the baseline, while SetTextLines returns the top of the line, so the
        // ascent is added to each top.
        const qreal ascent = QFontMetricsF(font, m_painter.device()).ascent();
        // Save and restore confine the clip to this call; otherwise it would also cut off the next
        // text.
        m_painter.save();
        // A QRect built from two points includes both, hence the minus one: Left 10 and Right 20
        // cover pixels 10 to 19.
        m_painter.setClipRect(
            QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)));
        for (const TPrintedLine& line : SetTextLines(text, font, m_painter.device(), rect, x, y)) {
            m_painter.drawText(QPointF(x, line.top + ascent), ToQt(line.text));
        }
        m_painter.restore();
    }

private:
    QPainter& m_painter;
};

// A canvas outside a document: drawing on it is an error.
class IdleCanvas final : public ICanvas {
public:
    void TextRect(const TRect&, int, int, std::string_view) override {
        throw EPrinter(kNotPrinting);
    }
};

TPrinter::TPrinter() = default;

// A document still open is thrown away here, not sent to the printer.
TPrinter::~TPrinter() { DiscardDocument(); }

// Name and device are stored only after every check has passed, so a failed attempt leaves both
// unset and the next call looks up the default printer again.
QPrinter& TPrinter::Device() {
    if (!m_device) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) throw EPrinter(kNoDefaultPrinter);
        auto device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!device->isValid()) throw EPrinter(kNotValid);
        // Qt starts every printer on its own default paper, not the printer's.
        if (const QPageSize paper = info.defaultPageSize(); paper.isValid()) {
            device->setPageSize(paper);
        }
        if (const int dpi = DefaultResolution(info.printerName()); dpi > 0) {
            device->setResolution(dpi);
        }
        m_printerName = info.printerName();
        m_device = std::move(device);
    }
    return *m_device;
}

// Everything is built in locals and moved into the members last. If a step throws, Printing()
// stays false and the locals clean up after themselves, the painter before its device and the
// temporary file last.
void TPrinter::BeginDoc() {
    if (Printing()) throw EPrinter(kPrinting);
    QPrinter& device = Device();
    // The printer of the run may have gone since it was chosen.
    if (QPrinterInfo::printerInfo(m_printerName).isNull()) throw EPrinter(kNotValid);

    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                 QStringLiteral("/tiravo-print-XXXXXX.pdf"));
    if (!file->open()) {
        throw EPrinter(ToStd(QStringLiteral("The page could not be prepared for printing: %1")
                                 .arg(file->errorString())));
    }
    file->close(); // the PDF writer opens it by name

    auto document = std::make_unique<QPrinter>(QPrinter::HighResolution);
    document->setOutputFormat(QPrinter::PdfFormat);
    document->setOutputFileName(file->fileName());
    // Resolution and layout are copied from the chosen printer so that coordinates in the PDF
    // match its pixels; both are set before painting begins.
    document->setResolution(device.resolution());
    document->setPageLayout(device.pageLayout());
    document->setDocName(QString());
    document->setCreator(QString());

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(document.get())) throw EPrinter(kNotValid);
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    painter->setFont(font);

    m_file = std::move(file);
    m_document = std::move(document);
    m_painter = std::move(painter);
    // The canvas keeps a reference to the painter, so it is made from the member that owns it for
    // the rest of the document.
    m_canvas = std::make_unique<TPrinterCanvas>(*m_painter);
}

void TPrinter::EndDoc() {
    if (!Printing()) throw EPrinter(kNotPrinting);
    // Ending the painter completes the PDF, which has to happen before the file is submitted.
    // Layout and path are copied out next, because the document is released before they are used.
    const bool written = m_painter->end();
    const QPageLayout layout = m_document->pageLayout();
    const QString path = m_file->fileName();
    m_canvas.reset();
    m_painter.reset();
    m_document.reset();
    if (!written) {
        DiscardDocument();
        throw EPrinter("The page could not be prepared for printing");
    }
    const std::string refused = SubmitJob(m_printerName, path, layout);
    // The file must exist until SubmitJob returns. Discarding comes before the throw, so a refused
    // job leaves no open document behind and BeginDoc can be called again.
    DiscardDocument();
    if (!refused.empty()) throw EPrinter(refused);
}

// Releases in order of dependence: the canvas refers to the painter, the painter paints on the
// document, and the document writes the file. Members that are already null are fine, as after
// EndDoc's own resets.
void TPrinter::DiscardDocument() {
    m_canvas.reset();
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
    m_document.reset();
    m_file.reset(); // removes the file
}

// Outside a document this goes through Device(), so merely asking for the size can choose the
// printer or throw EPrinter.
int TPrinter::PageWidth() { return m_document ? m_document->width() : Device().width(); }

int TPrinter::PageHeight() { return m_document ? m_document->height() : Device().height(); }

ICanvas& TPrinter::Canvas() {
    static IdleCanvas idle;
    if (m_canvas) return *m_canvas;
    return idle;
}

} // namespace platform
