// The tool's edges: UTF-8 <-> Windows-1252, the escapes of the source format, the
// progress bar.

#include <gtest/gtest.h>

#include <sstream>

#include "tools/parveldb/ConsoleProgress.h"
#include "tools/parveldb/Cp1252.h"
#include "tools/parveldb/QuoteTsv.h"
#include "tests/support/native/ToolTestSupport.h"

TEST(Cp1252, EveryByteSurvivesARoundTripThroughUtf8)
{
    for (int b = 1; b < 256; ++b) {
        std::string raw(1, static_cast<char>(b)), back;
        ASSERT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(raw), back)) << "byte " << b;
        EXPECT_EQ(back, raw) << "byte " << b;
    }
}

TEST(Cp1252, ConvertsTheCharactersOfDutchAndItsPunctuation)
{
    struct Case {
        const char8_t* utf8;
        const char* cp1252;
    } cases[] = {
        {u8"ë", "\xEB"},      {u8"é", "\xE9"},  {u8"€", "\x80"}, {u8"‘’“”", "\x91\x92\x93\x94"},
        {u8"–—", "\x96\x97"}, {u8"…", "\x85"},  {u8"Ÿ", "\x9F"}, {u8"ĳ", nullptr},  // ij ligature: none
        {u8"Ł", nullptr},     {u8"😀", nullptr},
    };
    for (const Case& c : cases) {
        const std::string utf8 = Utf8(c.utf8);
        std::string out;
        TextError err;
        bool ok = Utf8ToCp1252(utf8, out, &err);
        if (c.cp1252) {
            EXPECT_TRUE(ok) << utf8;
            EXPECT_EQ(out, c.cp1252) << utf8;
            EXPECT_EQ(Cp1252ToUtf8(out), utf8);
        } else {
            EXPECT_FALSE(ok) << utf8;
            EXPECT_NE(err.what.find("no Windows-1252 form"), std::string::npos) << err.what;
        }
    }
}

TEST(Cp1252, RefusesBrokenUtf8AndNulAndTellsWhere)
{
    struct Case {
        std::string utf8;
        size_t offset;
    } cases[] = {
        {"ab\xC3", 2},  // cut short
        {"a\xC3(", 1},  // bad continuation
        {"\xC0\xAF", 0},  // overlong
        {"xy\xED\xA0\x80", 2},  // surrogate
        {"abc\x80", 3},  // stray continuation byte
        {std::string("a\0b", 3), 1},  // NUL ends the core's texts
    };
    for (const Case& c : cases) {
        std::string out;
        TextError err;
        EXPECT_FALSE(Utf8ToCp1252(c.utf8, out, &err));
        EXPECT_EQ(err.offset, c.offset) << err.what;
    }
}

TEST(QuoteEscapes, RawTextsSurviveEscapingAndLineBreaksReadNaturally)
{
    const char* raws[] = {
        "",     "plain",         "a\r\nb",       "tab\there", "C:\\pad\\naam", "end\\",
        "\\\\", "\\x41 is no A", "lone\ncr\rlf", "\x01\x1F",  "\\n literal",
    };
    for (const char* raw : raws) EXPECT_EQ(UnescapeField(EscapeField(raw)), raw) << raw;

    EXPECT_EQ(EscapeField("a\r\nb"), "a\\nb");
    EXPECT_EQ(EscapeField("C:\\pad"), "C:\\pad");  // a backslash escapes only where needed
    EXPECT_EQ(UnescapeField("x\\ny\\tz\\\\\\x07"), "x\r\ny\tz\\\x07");
    EXPECT_EQ(UnescapeField("\\x0"), "\\x0");  // not an escape: stays as written
}

// A backslash before a byte that is itself written as an escape must be doubled, or the
// escape after it reads back as a literal: "\\" + tab came back as "\\t".
TEST(QuoteEscapes, BackslashBeforeAnEscapedByteSurvives)
{
    const std::string raws[] = {
        "\\\t",
        "C:\\\r\n",
        "\\\r",
        "\\\n",
        "\\\x01",
        "\\\x1F",
        "\\\\\t",
        std::string("\\\0", 2),
        std::string("a\0b", 3),
    };
    for (const std::string& raw : raws) EXPECT_EQ(UnescapeField(EscapeField(raw)), raw) << EscapeField(raw);
    EXPECT_EQ(EscapeField("\\\t"), "\\\\\\t");
    EXPECT_EQ(EscapeField("C:\\\r\n"), "C:\\\\\\n");
    EXPECT_EQ(UnescapeField("\\x00"), std::string(1, '\0'));
}

TEST(ConsoleProgress, DrawsABarThatIsWipedWhenHiddenAndNothingWhenOff)
{
    std::ostringstream shown, silent;
    {
        ConsoleProgress bar(shown, "loading", true, std::chrono::milliseconds(0));
        ConsoleProgress off(silent, "loading", false, std::chrono::milliseconds(0));
        for (IProgress* p : {static_cast<IProgress*>(&bar), static_cast<IProgress*>(&off)}) {
            p->SetProgress(0);
            p->Show();
            p->SetProgress(50);
            p->SetProgress(100);
            p->Hide();
        }
    }
    const std::string out = shown.str();
    EXPECT_NE(out.find("\rloading [" + std::string(20, '#') + std::string(20, ' ') + "] 50%"), std::string::npos);
    EXPECT_NE(out.find("] 100%"), std::string::npos);
    // Hidden: the line is blanked and the cursor back at its start.
    EXPECT_EQ(out.back(), '\r');
    EXPECT_TRUE(silent.str().empty());
}
