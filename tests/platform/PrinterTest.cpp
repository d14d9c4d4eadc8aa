/*
 * Checks how text is set into lines on a page, and how the printer refuses to work when no print
 * system answers. The layout tests draw on an in-memory image in place of paper and take their
 * expected sizes from the same font and image, so they do not depend on which fonts are installed.
 * The printer tests point CUPS at a socket path of their own and expect exceptions.
 */
#include "platform/Printer.h"

#include "platform/Strings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A page-like device: 600 dots per inch, as the test queue's printer.
class SetTextLinesTest : public ::testing::Test {
protected:
    SetTextLinesTest() : m_page(2400, 4000, QImage::Format_RGB32) {
        // Qt counts dots per metre: 600 / 0.0254 is about 23622. An 8 point font is then about 8 /
        // 72 * 600 = 67 dots high, and metrics must be given the image to measure at that scale.
        m_page.setDotsPerMeterX(23622);
        m_page.setDotsPerMeterY(23622);
        m_font = QGuiApplication::font();
        m_font.setPointSize(8);
    }

    std::vector<platform::TPrintedLine> Set(std::string_view text, const platform::TRect& rect) {
        return platform::SetTextLines(text, m_font, &m_page, rect, rect.Left, rect.Top);
    }
    qreal LineSpacing() const { return QFontMetricsF(m_font, &m_page).lineSpacing(); }
    // Blanks at the ends are left out, so a blank kept at a break does not count against the
    // width.
    qreal Width(const std::string& text) const {
        return QFontMetricsF(m_font, &m_page).horizontalAdvance(platform::ToQt(text).trimmed());
    }

    QImage m_page;
    QFont m_font;
};

std::vector<std::string> Texts(const std::vector<platform::TPrintedLine>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    return texts;
}

TEST_F(SetTextLinesTest, SetsEachLineOneLineSpacingBelowTheOneBefore) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // CR LF counts as one line end, as does a lone LF or CR. A line end after the last line adds
    // no empty line, yet an empty text still gives one.
    const Case cases[] = {
        {"the text\r\nTranslation (Morse code):\r\n- .\r\nCreated with Tiravo 2.0\r\n",
         {"the text", "Translation (Morse code):", "- .", "Created with Tiravo 2.0"}},
        {"\r\nTranslation (Morse code):\r\n\r\nfooter\r\n",
         {"", "Translation (Morse code):", "", "footer"}},
        {"one\ntwo\rthree", {"one", "two", "three"}},
        {"", {""}},
    };
    const platform::TRect rect{200, 200, 2200, 3800};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto lines = Set(c.text, rect);
        EXPECT_EQ(Texts(lines), c.lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i].top, 200 + static_cast<double>(i) * LineSpacing(), 1);
        }
    }
}

TEST_F(SetTextLinesTest, WrapsALineWiderThanTheRectangleWithoutLosingAnything) {
    std::string morse;
    for (int i = 0; i < 40; ++i) morse += "... --- ... ";
    const std::string word(300, '-'); // no place to break: broken anywhere
    const platform::TRect rect{200, 200, 1000, 3800};
    for (const std::string& text : {morse, word}) {
        const auto lines = Set(text, rect);
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_LE(Width(line.text), rect.Right - rect.Left) << line.text;
            // The joined lines must equal the text byte for byte, so the blanks at a break have to
            // stay in one of the lines.
            joined += line.text;
        }
        EXPECT_EQ(joined, text);
    }
}

TEST_F(SetTextLinesTest, LeavesOutTheLinesBelowTheBottom) {
    const int spacing = static_cast<int>(LineSpacing());
    // Room for two whole lines and part of a third.
    const platform::TRect rect{200, 200, 1000, 200 + 2 * spacing + spacing / 2};
    EXPECT_EQ(Texts(Set("1\r\n2\r\n3\r\n4\r\n", rect)), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(Set("1", {200, 200, 1000, 201}).empty());
    EXPECT_TRUE(Set("1", {200, 200, 200, 1000}).empty());
}

TEST_F(SetTextLinesTest, TakesBytesThatAreNoUtf8) {
    // FF and FE never occur in UTF-8, and the final C3 is a lead byte without its follower. Only
    // the line count is checked.
    const auto lines = Set("a\xff\xfe b\r\n\xc3", {200, 200, 1000, 1000});
    EXPECT_EQ(lines.size(), 2u);
}

// The program's printer when there is no print system to ask.
class NoPrintSystemTest : public ::testing::Test {
protected:
    // CUPS takes a name that starts with a slash as a socket path. The setting outlives the test's
    // printer, so TearDown returns to the default with a null name.
    void SetUp() override { cupsSetServer("/nonexistent/tiravo-test/cups.sock"); }
    void TearDown() override { cupsSetServer(nullptr); }
};

TEST_F(NoPrintSystemTest, BeginDocSaysThereIsNoDefaultPrinterAndStartsNothing) {
    platform::TPrinter printer;
    try {
        printer.BeginDoc();
        FAIL() << "BeginDoc began a document without a printer";
    } catch (const platform::EPrinter& error) {
        EXPECT_STREQ(error.what(), "There is no default printer currently selected");
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_THROW(printer.PageWidth(), platform::EPrinter);
    // Outside a document the canvas and EndDoc refuse, whatever the printer.
    try {
        printer.Canvas().TextRect({200, 200, 400, 400}, 200, 200, "text");
        FAIL() << "the canvas drew outside a document";
    } catch (const platform::EPrinter& error) {
        EXPECT_STREQ(error.what(), "Printer is not currently printing");
    }
    EXPECT_THROW(printer.EndDoc(), platform::EPrinter);
}

} // namespace
