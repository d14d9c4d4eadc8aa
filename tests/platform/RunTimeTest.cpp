/*
 * Pins down the exact results of the small string, number and path helpers and of the error box
 * text, mostly at their edge cases. Strings are handled as bytes, so several cases use UTF-8
 * letters to show that bytes above ASCII pass through unchanged.
 */
#include "platform/RunTime.h"

#include "platform/Application.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace platform;

TEST(RunTime, TrimRemovesEveryByteUpToTheBlankAtBothEnds) {
    EXPECT_EQ(Trim(" \t\r\n\x01 a b \x1f\x20"), "a b");
    EXPECT_EQ(Trim("\r\n \r\n"), "");
    // C3 and A9 are negative where char is signed; a signed comparison with the blank would trim
    // them away.
    EXPECT_EQ(Trim("\xC3\xA9 "), "\xC3\xA9");
}

TEST(RunTime, LowerCaseLowersOnlyAToZ) {
    EXPECT_EQ(LowerCase("HTTP://Ab-Z@[`]"), "http://ab-z@[`]");
    EXPECT_EQ(LowerCase("\xC3\x89T\xC3\xA9"), "\xC3\x89t\xC3\xA9"); // É stays
    EXPECT_EQ(LowerCase(""), "");
}

TEST(RunTime, PosIsOneBasedAndZeroWhenAbsent) {
    EXPECT_EQ(Pos("http://", "http://a"), 1u);
    // Nine characters come before the match, which gives position 10.
    EXPECT_EQ(Pos("http://", "ftp://x/?http://a"), 10u);
    EXPECT_EQ(Pos("http://", "http:/"), 0u);
    EXPECT_EQ(Pos("http://", ""), 0u);
    EXPECT_EQ(Pos("", "abc"), 0u);
}

TEST(RunTime, FloatToStrUsesGeneralFormatAndTheLocaleSeparator) {
    EXPECT_EQ(FloatToStr(1 / 10.0), "0.1");
    EXPECT_EQ(FloatToStr(5 / 10.0), "0.5");
    EXPECT_EQ(FloatToStr(10 / 10.0), "1");
    EXPECT_EQ(FloatToStr(0.7), "0.7");
    // The default locale belongs to the whole process, so it is set back to C below; otherwise
    // later tests would see a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FloatToStr(0.5), "0,5");
    EXPECT_EQ(FloatToStr(1.0), "1");
    QLocale::setDefault(QLocale::c());
}

TEST(RunTime, StrToIntReadsDecimalAndRejectsTheRest) {
    EXPECT_EQ(StrToInt("2"), 2);
    EXPECT_EQ(StrToInt(" -7 "), -7);
    EXPECT_EQ(StrToInt(IntToStr(0)), 0);
    EXPECT_THROW(StrToInt(""), std::invalid_argument);
    EXPECT_THROW(StrToInt("1x"), std::invalid_argument);
}

TEST(RunTime, ExtractFilePathKeepsTheTrailingSlash) {
    EXPECT_EQ(ExtractFilePath("/usr/lib/tiravo/tiravo"), "/usr/lib/tiravo/");
    EXPECT_EQ(ExtractFilePath("/tiravo"), "/");
    EXPECT_EQ(ExtractFilePath("tiravo"), "");
}

TEST(RunTime, FileExistsOnlyForRegularFiles) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is looked up.
    std::ofstream(folder + "/sound.wav") << "x";
    EXPECT_TRUE(FileExists(folder + "/sound.wav"));
    EXPECT_TRUE(FileExists(folder + "//sound.wav")); // two slashes resolve as one
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folder + "/missing.wav"));
}

TEST(ErrorBox, AppendsAPeriodUnlessTheMessageEndsInOneOrWhatSortsBefore) {
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Cannot open", "Cannot open."},
        {"Done.", "Done."},
        {"Invalid data type for 'Speed'", "Invalid data type for 'Speed'"},
        {"List index out of bounds (-1)", "List index out of bounds (-1)"},
        {"Ends in a dash -", "Ends in a dash -"},
        {"Question?", "Question?."},
        {"", ""},
    };
    // The last character is compared with the period, 2E. The quote 27, the bracket 29 and the
    // dash 2D sort before it and get nothing added; the question mark 3F sorts after it and gets a
    // period. An empty message stays empty.
    for (const Case& c : cases) {
        EXPECT_EQ(TApplication::ErrorText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown))
            << c.message;
    }
}

} // namespace
