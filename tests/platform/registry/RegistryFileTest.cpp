/*
 * Checks the parser and writer of the REGEDIT4 text format against each other, and the lookups on
 * a parsed document. Parse returns either a Document or a ParseError, so the tests look at which
 * one they hold before using it. One table pairs each input with the text Serialize must give
 * back, a second pairs each broken input with the line to be blamed, and a last test covers
 * finding keys and values.
 */
#include "platform/registry/RegistryFile.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::registry {
namespace {

// The input and the expected output are kept apart because writing normalizes: line ends become
// LF, hex digits become lower case, and a dword gets its full eight digits.
struct RoundTrip {
    const char* name;
    std::string text;
    std::string written; // what Serialize gives back for the parsed document
};

// GoogleTest finds this overload through the namespace of its argument and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

const std::string kSetup = "[HKEY_CURRENT_USER\\Software\\Vostrel\\tiravo2\\Setup]\n";

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, ParsesAndWritesBack) {
    const RoundTrip& c = GetParam();
    const auto parsed = Parse(c.text);
    // The message is only evaluated when the assertion fails, which is when the variant holds a
    // ParseError; on a Document these std::get calls would throw.
    ASSERT_TRUE(std::holds_alternative<Document>(parsed))
        << "line " << std::get<ParseError>(parsed).line << ": "
        << std::get<ParseError>(parsed).reason;
    const Document& document = std::get<Document>(parsed);
    const std::string written = Serialize(document);
    EXPECT_EQ(written, c.written);
    // Comparing texts alone would miss data that is lost in the same way in both, so the written
    // form is parsed again and the documents are compared.
    const auto again = Parse(written);
    ASSERT_TRUE(std::holds_alternative<Document>(again));
    EXPECT_EQ(std::get<Document>(again), document);
}

// Typed hex is rewritten in the shorter form only where nothing is lost. In hex(1), 61,62,00
// becomes "ab", but a text with the line feed 0a, or one without its closing 00, stays hex. In
// hex(4) the low byte comes first, so 01,00,00,00 becomes dword:00000001. An empty name is written
// as @, and both entries of that name are kept. Comments and blank lines stay where they were,
// while an input of blank lines only shrinks to the header.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTripTest,
    ::testing::Values(
        RoundTrip{"Dwords",
                  "REGEDIT4\n\n" + kSetup + "\"Speed\"=dword:fffffffb\n\"Length\"=dword:0000000A\n",
                  "REGEDIT4\n\n" + kSetup +
                      "\"Speed\"=dword:fffffffb\n\"Length\"=dword:0000000a\n"},
        RoundTrip{"ShortDwordAndUpperCasePrefix", "REGEDIT4\n" + kSetup + "\"A\"=DWORD:5\n",
                  "REGEDIT4\n" + kSetup + "\"A\"=dword:00000005\n"},
        RoundTrip{"TextWithEscapes",
                  "REGEDIT4\n" + kSetup + "\"Say \\\"hi\\\"\"=\"C:\\\\x \\\"y\\\" é\"\n",
                  "REGEDIT4\n" + kSetup + "\"Say \\\"hi\\\"\"=\"C:\\\\x \\\"y\\\" é\"\n"},
        RoundTrip{"EmptyText", "REGEDIT4\n" + kSetup + "\"E\"=\"\"\n",
                  "REGEDIT4\n" + kSetup + "\"E\"=\"\"\n"},
        RoundTrip{
            "BinaryAndOtherTypes",
            "REGEDIT4\n" + kSetup + "\"B\"=hex:01,Ff, 0a\n\"M\"=hex(7):61,00,00\n\"Z\"=hex:\n",
            "REGEDIT4\n" + kSetup + "\"B\"=hex:01,ff,0a\n\"M\"=hex(7):61,00,00\n\"Z\"=hex:\n"},
        RoundTrip{"HexContinuedOnTheNextLine",
                  "REGEDIT4\n" + kSetup + "\"B\"=hex:01,02,\\\n  03,04\n\"C\"=dword:00000001\n",
                  "REGEDIT4\n" + kSetup + "\"B\"=hex:01,02,03,04\n\"C\"=dword:00000001\n"},
        RoundTrip{"TypedHexThatIsATextOrADword",
                  "REGEDIT4\n" + kSetup + "\"S\"=hex(1):61,62,00\n\"D\"=hex(4):01,00,00,00\n",
                  "REGEDIT4\n" + kSetup + "\"S\"=\"ab\"\n\"D\"=dword:00000001\n"},
        RoundTrip{"TextThatCannotBeQuoted",
                  "REGEDIT4\n" + kSetup + "\"S\"=hex(1):61,0a,62,00\n\"N\"=hex(1):61\n",
                  "REGEDIT4\n" + kSetup + "\"S\"=hex(1):61,0a,62,00\n\"N\"=hex(1):61\n"},
        RoundTrip{"DefaultValue", "REGEDIT4\n" + kSetup + "@=\"x\"\n\"\"=dword:00000002\n",
                  "REGEDIT4\n" + kSetup + "@=\"x\"\n@=dword:00000002\n"},
        RoundTrip{"UnknownSectionsCommentsAndBlankLinesKept",
                  "REGEDIT4\n; mine\n\n[HKEY_LOCAL_MACHINE\\Other]\n\"X\"=\"y\"\n\n  ; note\n" +
                      kSetup + "\"Track mode\"=dword:00000001\n\"Unknown\"=hex:00\n\n",
                  "REGEDIT4\n; mine\n\n[HKEY_LOCAL_MACHINE\\Other]\n\"X\"=\"y\"\n\n  ; note\n" +
                      kSetup + "\"Track mode\"=dword:00000001\n\"Unknown\"=hex:00\n\n"},
        RoundTrip{"CrLfAndTrailingBlanks",
                  "REGEDIT4\r\n\r\n" + std::string("[HKEY_CURRENT_USER\\A]  \r\n") +
                      "\"V\"=dword:00000003 \t\r\n\"T\"=\"a b \"\r\n",
                  "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"V\"=dword:00000003\n\"T\"=\"a b \"\n"},
        RoundTrip{"ByteOrderMarkAndNoLastLineEnd",
                  "\xEF\xBB\xBFREGEDIT4\n" + kSetup + "\"V\"=dword:00000003",
                  "REGEDIT4\n" + kSetup + "\"V\"=dword:00000003\n"},
        RoundTrip{"EmptyFile", "", "REGEDIT4\n"},
        RoundTrip{"OnlyBlankLines", " \n\r\n", "REGEDIT4\n"},
        RoundTrip{"HeaderOnly", "REGEDIT4\n", "REGEDIT4\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Broken {
    const char* name;
    std::string text;
    int line;
};

void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

class BrokenFileTest : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenFileTest, SaysWhichLine) {
    const Broken& c = GetParam();
    const auto parsed = Parse(c.text);
    ASSERT_TRUE(std::holds_alternative<ParseError>(parsed));
    const ParseError& error = std::get<ParseError>(parsed);
    // Only the line is compared exactly; the reason must be there, but its wording is free to
    // change.
    EXPECT_EQ(error.line, c.line);
    EXPECT_FALSE(error.reason.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFileTest,
    ::testing::Values(
        Broken{"NoHeader", kSetup, 1},
        Broken{"OtherHeader", "Windows Registry Editor Version 5.00\n" + kSetup, 1},
        Broken{"ValueBeforeAnySection", "REGEDIT4\n\"A\"=dword:00000001\n", 2},
        Broken{"UnknownEscape", "REGEDIT4\n" + kSetup + "\"A\"=\"a\\n\"\n", 3},
        Broken{"UnterminatedText", "REGEDIT4\n" + kSetup + "\"A\"=\"abc\n", 3},
        Broken{"TextThenMore", "REGEDIT4\n" + kSetup + "\"A\"=\"a\"b\n", 3},
        Broken{"UnterminatedName", "REGEDIT4\n" + kSetup + "\"A=dword:00000001\n", 3},
        Broken{"NoEquals", "REGEDIT4\n" + kSetup + "\"A\" dword:00000001\n", 3},
        Broken{"NineDigitDword", "REGEDIT4\n" + kSetup + "\"A\"=dword:000000001\n", 3},
        Broken{"EmptyDword", "REGEDIT4\n" + kSetup + "\"A\"=dword:\n", 3},
        Broken{"NonHexDword", "REGEDIT4\n" + kSetup + "\"A\"=dword:0000000g\n", 3},
        Broken{"BadHexByte", "REGEDIT4\n" + kSetup + "\"A\"=hex:01,123\n", 3},
        Broken{"HexTrailingComma", "REGEDIT4\n" + kSetup + "\"A\"=hex:01,\n", 3},
        Broken{"HexContinuedPastTheEnd", "REGEDIT4\n" + kSetup + "\"A\"=hex:01,\\\n", 3},
        Broken{"BadHexType", "REGEDIT4\n" + kSetup + "\"A\"=hex(x):01\n", 3},
        Broken{"DeletedValue", "REGEDIT4\n" + kSetup + "\"A\"=-\n", 3},
        Broken{"DeletedKey", "REGEDIT4\n[-HKEY_CURRENT_USER\\A]\n", 2},
        Broken{"EmptySection", "REGEDIT4\n[]\n", 2},
        Broken{"UnclosedSection", "REGEDIT4\n[HKEY_CURRENT_USER\\A\n", 2},
        Broken{"StrayText", "REGEDIT4\n" + kSetup + "\n\nTrack mode=1\n", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegistryFile, KeysAndValuesAreFoundWithoutRegardToCase) {
    auto parsed = Parse("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Vostrel\\Tiravo2\\SETUP]\n"
                        "\"track MODE\"=dword:00000000\n\"Track mode\"=dword:00000001\n");
    // This throws if the text did not parse, which also fails the test.
    Document& document = std::get<Document>(parsed);
    Section* section =
        FindSection(document, "HKEY_CURRENT_USER\\software\\vostrel\\tiravo2\\setup");
    ASSERT_NE(section, nullptr);
    const Value* value = FindValue(*section, "Track mode");
    ASSERT_NE(value, nullptr);
    // Both names match when case is ignored, and their data differ, 0 and 1, so a 0 here shows
    // which of them was found.
    EXPECT_EQ(value->data[0], 0); // the first of two of the same name
    // A key also exists when it is only the parent of a section, but the match must end at a whole
    // name: "Vos" is just the start of "Vostrel". FindSection is stricter and gives null for a
    // parent without a section line of its own.
    EXPECT_TRUE(KeyExists(document, "HKEY_CURRENT_USER\\SOFTWARE\\Vostrel"));
    EXPECT_FALSE(KeyExists(document, "HKEY_CURRENT_USER\\Software\\Vos"));
    EXPECT_EQ(FindSection(document, "HKEY_CURRENT_USER\\Software"), nullptr);
}

} // namespace
} // namespace platform::registry
