#include "about/URLLabel.h"

#include "platform/Screen.h"
#include "tests/about/StandInDesktop.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QBitmap>
#include <QEnterEvent>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

/// A label on a window of its own whose font is Arial 12 px, as on the
/// About box, with the desktop's handlers replaced by `m_desktop`.
class URLLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearBoxes();
        m_window = std::make_unique<QWidget>();
        QFont arial(QStringLiteral("Arial"));
        arial.setPixelSize(12);
        m_window->setFont(arial);
        m_window->resize(300, 100);
        m_label = new TURLLabel(m_window.get());
        m_label->move(20, 20);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Deletes the label along with the window, its parent, while m_desktop is still in place.
    void TearDown() override { m_window.reset(); }

    static void Send(QWidget* to, QEvent&& event) { QApplication::sendEvent(to, &event); }
    void Enter() {
        const QPointF at(2, 2);
        Send(m_label, QEnterEvent(at, at, m_label->mapToGlobal(at)));
    }
    void Leave() { Send(m_label, QEvent(QEvent::Leave)); }

    StandInDesktop m_desktop;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through Qt's parent link, so it is not deleted here; Enter and Leave act
    // on whichever label it points to.
    TURLLabel* m_label = nullptr;
};

TEST_F(URLLabelTest, ClickHandsTheAddressToTheDesktop) {
    // A fixed size, so that the empty caption can be clicked too.
    m_label->SetAutoSize(false);
    m_label->resize(200, 20);
    struct Case {
        const char* caption;
        TURLType type;
        const char* address;
    };
    const Case cases[] = {
        // the prefix in capitals: opened as written, not lowered
        {"HTTP://Tiravo.Example.ORG/About.HTML", utHTTP, "HTTP://Tiravo.Example.ORG/About.HTML"},
        // the prefix further on: no second one in front
        {"ftp://mirror.example.org/?from=http://tiravo.example.org/", utHTTP,
         "ftp://mirror.example.org/?from=http://tiravo.example.org/"},
        // another scheme than the label's own still gets the label's prefix
        {"ftp://files.example.org/", utHTTP, "http://ftp://files.example.org/"},
        {"tiravo.example.org/news", utHTTP, "http://tiravo.example.org/news"},
        {"files.example.org/pub", utFTP, "ftp://files.example.org/pub"},
        {"FTP://Files.example.org/", utFTP, "FTP://Files.example.org/"},
        {"tiravo@example.org", utMailTo, "mailto:tiravo@example.org"},
        {"MailTo:tiravo@example.org", utMailTo, "MailTo:tiravo@example.org"},
        {"", utHTTP, "http://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Without this the second case would find two addresses and fail the count of one.
        m_desktop.opened.clear();
        m_label->SetCaption(QString::fromUtf8(c.caption));
        m_label->SetURLType(c.type);
        EXPECT_EQ(m_label->Address(), c.address);
        QTest::mouseClick(m_label, Qt::LeftButton, {}, QPoint(1, 1));
        ASSERT_EQ(m_desktop.opened.size(), 1u);
        EXPECT_EQ(m_desktop.opened[0], QUrl(QString::fromUtf8(c.address)));
    }
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(URLLabelTest, NewLabelOpensItsDefaultWebAddress) {
    EXPECT_EQ(m_label->Caption(), QString::fromLatin1(TURLLabel::kDefaultAddress));
    EXPECT_EQ(m_label->URLType(), utHTTP);
    QTest::mouseClick(m_label, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_EQ(m_desktop.opened.size(), 1u);
    EXPECT_EQ(m_desktop.opened[0], QUrl(QString::fromLatin1(TURLLabel::kDefaultAddress)));
}

TEST_F(URLLabelTest, DoubleClickOpensOnce) {
    // Through the window, as the window system delivers it: press, release,
    // and a second press that counts as a double click, then its release.
    QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {},
                       m_label->mapTo(m_window.get(), QPoint(1, 1)));
    EXPECT_EQ(m_desktop.opened.size(), 1u);
}

// The list is not cleared between the steps, so each check for an empty list also covers the steps
// before it.
TEST_F(URLLabelTest, OnlyALeftPressReleasedOverTheLabelOpens) {
    const QPoint inside(1, 1);
    QTest::mousePress(m_label, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(m_label, Qt::LeftButton, {}, QPoint(m_label->width() + 10, 1));
    EXPECT_TRUE(m_desktop.opened.empty()) << "released outside";
    QTest::mouseClick(m_label, Qt::RightButton, {}, inside);
    EXPECT_TRUE(m_desktop.opened.empty()) << "right button";
    // A release over the label after one outside needs a press of its own.
    QTest::mouseRelease(m_label, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(m_desktop.opened.empty()) << "release without a press";
}

TEST_F(URLLabelTest, RaisingOnClickStopsTheClick) {
    int calls = 0;
    m_label->OnClick = [&calls] {
        ++calls;
        throw std::runtime_error("Not now");
    };
    // The exception must not escape from the event handling: it ends as an error box whose text
    // gains a full stop, "Not now" becoming "Not now.", and the address stays unopened.
    QTest::mouseClick(m_label, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m_desktop.opened.empty());
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_TRUE(ShownBoxes()[0].error);
    EXPECT_EQ(ShownBoxes()[0].text, QStringLiteral("Not now."));

    // The label has to work again after the failed click: the counter goes from 1 to 2 and the
    // first address is opened.
    m_label->OnClick = [&calls] { ++calls; };
    QTest::mouseClick(m_label, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(m_desktop.opened.size(), 1u) << "OnClick runs, then the address opens";
}

TEST_F(URLLabelTest, WindowTextUntilTheFirstEnterThenBlueOverItBlackAfter) {
    // A window-text colour of its own, so that it is told apart from black.
    QPalette shades = m_window->palette();
    shades.setColor(QPalette::WindowText, QColor(0x40, 0x60, 0x20));
    m_window->setPalette(shades);
    // Built after the palette is set, so that it starts with the new colour. It lives on the stack
    // with m_window as its parent and is destroyed before TearDown, so the window does not delete
    // it as well.
    TURLLabel label(m_window.get());
    EXPECT_EQ(label.FontColor(), QColor(0x40, 0x60, 0x20));

    m_label = &label;
    // The second round enters from black instead of the window-text colour, so the hover colours
    // are checked from both starting points.
    for (int round = 0; round < 2; ++round) {
        Enter();
        EXPECT_EQ(label.FontColor(), QColor(0x00, 0x00, 0xff)) << round;
        Leave();
        EXPECT_EQ(label.FontColor(), QColor(0x00, 0x00, 0x00)) << round;
    }
    m_label = nullptr;
}

TEST_F(URLLabelTest, KeepsThePlatformDefaultFontUnderlined) {
    const QFont platformFont = QApplication::font();
    const auto expectDefaultUnderlined = [&] {
        const QFont font = m_label->font();
        EXPECT_EQ(font.family(), platformFont.family());
        EXPECT_EQ(font.pointSizeF(), platformFont.pointSizeF());
        // A QFont holds its size in points or in pixels and reports -1 for the other, so comparing
        // both also checks the unit.
        EXPECT_EQ(font.pixelSize(), platformFont.pixelSize());
        EXPECT_FALSE(font.bold());
        EXPECT_FALSE(font.italic());
        EXPECT_TRUE(font.underline());
    };
    expectDefaultUnderlined();
    QFont big(QStringLiteral("Courier"));
    big.setPixelSize(30);
    big.setBold(true);
    // A window's font normally passes on to its children; the label must ignore this one as it
    // ignored Arial 12 px.
    m_window->setFont(big);
    expectDefaultUnderlined();
}

TEST_F(URLLabelTest, ShowsTheHandCursorWithItsHotSpotAtTheFingertip) {
    const QCursor cursor = m_label->cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
    EXPECT_EQ(cursor.mask().size(), QSize(32, 32));
    EXPECT_EQ(cursor.hotSpot(), QPoint(5, 0));
    EXPECT_EQ(platform::ControlCursor(m_label), TURLLabel::kLinkCursor);
    const std::optional<QCursor> registered = platform::ScreenCursors(TURLLabel::kLinkCursor);
    ASSERT_TRUE(registered.has_value());
    EXPECT_EQ(registered->hotSpot(), QPoint(5, 0));
    EXPECT_NE(m_window->cursor().shape(), Qt::BitmapCursor) << "only over the label";
}

} // namespace
