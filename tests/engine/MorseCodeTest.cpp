/*
 * Checks the Morse encoder and decoder against fixed tables, then against each other. Each table
 * row is a Case that googletest hands to one TEST_P body, which compares the whole result,
 * separators included. The round trips feed the encoder's output to the decoder with the same
 * inversion and separator, so the encoder's end marker comes back as trailing spaces unless the
 * separator is itself a space.
 */
#include "engine/MorseCode.h"

#include <gtest/gtest.h>

#include <string>

using engine::MorseToText;
using engine::TextToMorse;

namespace {

// One row for either direction: input is plain text for TextToMorse and Morse for MorseToText.
// Rows are filled by position, so the field order must not change.
struct Case {
    std::string input;
    bool inverted;
    char separator;
    std::string expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failing row is shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.input << "\" inv=" << c.inverted << " sep='" << c.separator << '\'';
}

class TextToMorseTest : public ::testing::TestWithParam<Case> {};

TEST_P(TextToMorseTest, Converts) {
    const Case& c = GetParam();
    EXPECT_EQ(TextToMorse(c.input, c.inverted, c.separator), c.expected);
}

// Each character gives its code and a separator, a space gives the separator alone, and one more
// separator ends the text: "A  B" is ".-/", "/", "/", "-.../", "/". An unknown character is
// copied, so "A/B" gives the same result. Blanks and control characters are trimmed at the ends
// only. Literals such as "\xC3" "A" are split because the hex escape would take the A as another
// digit.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToMorseTest,
    ::testing::Values(
        Case{"SOS", false, '/', ".../---/...//"}, Case{"SOS", false, ' ', "... --- ...  "},
        Case{"SOS", true, '/', "---/.../---//"}, Case{"SOS", true, ' ', "--- ... ---  "},
        Case{"sos", false, '/', ".../---/...//"}, Case{"  sos  ", false, '/', ".../---/...//"},
        Case{"HI THERE", false, '/', "..../..//-/...././.-././/"},
        Case{"HI THERE", false, ' ', ".... ..  - .... . .-. .  "},
        Case{"HI THERE", true, '|', "----|--||.|----|-|-.-|-||"},
        Case{"A  B", false, '/', ".-///-...//"}, Case{"A  B", false, ' ', ".-   -...  "},
        Case{"A.B", false, '/', ".-/./-...//"}, Case{"A.B", true, '/', "-./-/.---//"},
        Case{"A?B", false, '/', ".-/?/-...//"}, Case{"A/B", false, '/', ".-///-...//"},
        Case{"caf\xE9", false, '/', "-.-./.-/..-./\xE9//"},
        Case{"A\r\nB", false, '/', ".-/\r/\n/-...//"}, Case{"", false, '/', "/"},
        Case{"", false, ' ', " "}, Case{" \t\r\n\x01 ", false, '/', "/"},
        Case{"E", false, ' ', ".  "}, Case{"A", false, ' ', ".-  "}, Case{"Q", true, ' ', "..-.  "},
        Case{"73", false, '|', "--...|...--||"}, Case{"73", true, '|', "..---|---..||"},
        Case{"\\", false, '\\', "\\\\\\"},
        // UTF-8: a whole sequence is one character, copied with one separator.
        Case{"caf\xC3\xA9", false, '/', "-.-./.-/..-./\xC3\xA9//"},
        Case{"\xE2\x82\xAC"
             "E",
             false, '/', "\xE2\x82\xAC/.//"},
        Case{"\xF0\x9F\x98\x80", true, '|', "\xF0\x9F\x98\x80||"},
        // Bytes that start no valid sequence stand alone, each with a separator.
        Case{"\xC3"
             "A",
             false, '/', "\xC3/.-//"},
        Case{"\x80\x80", false, '/', "\x80/\x80//"}, Case{"\xE2\x82", false, '/', "\xE2/\x82//"},
        Case{"\xC0\xAF", false, '/', "\xC0/\xAF//"},
        Case{"\xED\xA0\x80", false, '/', "\xED/\xA0/\x80//"}));

class MorseToTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(MorseToTextTest, Converts) {
    const Case& c = GetParam();
    EXPECT_EQ(MorseToText(c.input, c.inverted, c.separator), c.expected);
}

// The input is cut at each separator, and an empty or unknown piece gives a space: ".../---/...//"
// has five pieces, the last two empty, hence "SOS  ". With a space as separator the outer spaces
// are dropped first.
INSTANTIATE_TEST_SUITE_P(
    Table, MorseToTextTest,
    ::testing::Values(Case{".../---/...//", false, '/', "SOS  "},
                      Case{".../---/...", false, '/', "SOS"},
                      Case{"... --- ...  ", false, ' ', "SOS"},
                      Case{"---/.../---//", true, '/', "SOS  "}, Case{"..-.", true, '/', "Q"},
                      Case{"..-.", false, '/', "F"}, Case{"/.../", false, '/', " S "},
                      Case{"...//---", false, '/', "S O"}, Case{"...///---", false, '/', "S  O"},
                      Case{"... --- ...", false, '/', " "}, Case{".-.-/...", false, '/', " S"},
                      Case{"-.-./...", true, '/', " O"}, Case{".../ ---/...", false, '/', "S S"},
                      Case{".-|-...|", false, '|', "AB "}, Case{"", false, '/', " "},
                      Case{"   ", false, ' ', " "}, Case{".-/./-...//", false, '/', "AEB  "},
                      Case{"------/.", false, '/', " E"}, Case{"-.-.\r\n/.", false, '/', " E"},
                      Case{"\xC3\xA9/.", false, '/', " E"},
                      Case{"-----\\.----\\", false, '\\', "01 "}));

TEST(RoundTrip, GivesBackUpperCasedTrimmedText) {
    for (bool inverted : {false, true}) {
        EXPECT_EQ(MorseToText(TextToMorse("hello world", inverted, ' '), inverted, ' '),
                  "HELLO WORLD");
        EXPECT_EQ(MorseToText(TextToMorse(" Hello World\n", inverted, '/'), inverted, '/'),
                  "HELLO WORLD  ");
        EXPECT_EQ(MorseToText(TextToMorse("A  B", inverted, ' '), inverted, ' '), "A  B");
        EXPECT_EQ(MorseToText(TextToMorse("A  B", inverted, '|'), inverted, '|'), "A  B  ");
        EXPECT_EQ(MorseToText(TextToMorse("", inverted, ' '), inverted, ' '), " ");
        // The empty text encodes to one separator, which cuts into two empty pieces; the space
        // above is trimmed away and leaves one.
        EXPECT_EQ(MorseToText(TextToMorse("", inverted, '\\'), inverted, '\\'), "  ");
    }
    EXPECT_EQ(TextToMorse("HELLO WORLD", false, ' '),
              ".... . .-.. .-.. ---  .-- --- .-. .-.. -..  ");
    EXPECT_EQ(TextToMorse("HELLO WORLD", false, '/'),
              "...././.-../.-../---//.--/---/.-./.-../-..//");
}

TEST(RoundTrip, EverySymbolOfTheTable) {
    const std::string symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (bool inverted : {false, true}) {
        for (char sep : {'/', '|', '\\', ' '}) {
            const std::string back =
                MorseToText(TextToMorse(symbols, inverted, sep), inverted, sep);
            EXPECT_EQ(back, sep == ' ' ? symbols : symbols + "  ");
        }
    }
}

} // namespace
