#pragma once

#include <QString>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;
class QPrinter;
class QTemporaryFile;

namespace platform {

/// An error of the printer object: no printer, a printer that cannot be
/// opened, a page that did not reach the print system.
class EPrinter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A rectangle in device pixels: Left and Top inside it, Right and Bottom
/// just outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

/// What a printer draws on: the page of the document in progress.
class ICanvas {
public:
    virtual ~ICanvas() = default;
    /// Draws `text` (UTF-8) with its top-left corner at (x, y), nothing
    /// outside `rect`. Each line break (CR LF, CR or LF) starts a new line one
    /// line spacing lower; a line wider than the space from x to the right
    /// edge goes on over further lines, broken between words where it can;
    /// a line that does not fit above the bottom edge is left out.
    virtual void TextRect(const TRect& rect, int x, int y, std::string_view text) = 0;
};

/// The printer object: documents of one page, one at a time, each one job.
class IPrinter {
public:
    virtual ~IPrinter() = default;
    /// Starts a document with an empty name on the printer of the run.
    /// Throws EPrinter when there is no printer or it cannot be opened.
    virtual void BeginDoc() = 0;
    /// Ends the document in progress and sends it to the printer as one job.
    virtual void EndDoc() = 0;
    /// The printable area in the printer's device pixels.
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
    /// The page of the document in progress, in the canvas's default font:
    /// the platform's default face at 8 points, at the printer's resolution.
    virtual ICanvas& Canvas() = 0;
};

/// The printer object of the program, created at its first use. A stand-in
/// set with SetPrinter takes its place.
IPrinter& Printer();
/// Puts `printer` in the place of the program's printer object (tests); null
/// gives the program's own back. The caller keeps ownership.
void SetPrinter(IPrinter* printer);

/// One line as TextRect sets it: its text and the top of its line box.
struct TPrintedLine {
    std::string text;
    int top = 0;
};

/// How TextRect sets `text` in `font` on `device` (see ICanvas::TextRect).
std::vector<TPrintedLine> SetTextLines(std::string_view text, const QFont& font,
                                       QPaintDevice* device, const TRect& rect, int x, int y);

/// The printer object over Qt's printing and CUPS. The printer is the
/// system's default printer at the first document (or page size asked for);
/// it stays that printer for the life of the object. Each document is drawn
/// into a PDF file in the printer's page layout and resolution, then handed
/// to CUPS as one job; a job that CUPS refuses raises EPrinter with CUPS's
/// own error text.
class TPrinter final : public IPrinter {
public:
    TPrinter();
    ~TPrinter() override;

    void BeginDoc() override;
    void EndDoc() override;
    int PageWidth() override;
    int PageHeight() override;
    ICanvas& Canvas() override;

    /// Whether a document is in progress.
    bool Printing() const { return m_painter != nullptr; }
    /// The name of the printer of the run; empty before one has been chosen.
    QString PrinterName() const { return m_printerName; }

private:
    class TPrinterCanvas;
    // The printer of the run; chooses the default printer when none is yet.
    QPrinter& Device();
    void DiscardDocument();

    QString m_printerName;
    std::unique_ptr<QPrinter> m_device;
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<QPrinter> m_document;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<TPrinterCanvas> m_canvas;
};

} // namespace platform
