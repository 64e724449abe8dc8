#include "app/WebLinks.h"

#include <gtest/gtest.h>

namespace {

struct EncodeCase {
    const char* value;
    const char* encoded;
};

TEST(WebLinks, PercentEncodingKeepsOnlyLettersDigitsAndFourMarks)
{
    const EncodeCase cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"k12&show=x", "k12%26show%3Dx"},
        {"a b#c?d/e%f+g", "a%20b%23c%3Fd%2Fe%25f%2Bg"},
        {"\"<>", "%22%3C%3E"},
        {"caf\xE9 \x80", "caf%E9%20%80"},  // Windows-1252 bytes, one escape each
        {"\x01\x7F", "%01%7F"},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PercentEncoded(c.value), c.encoded);
    }
}

TEST(WebLinks, HelpAddressHoldsItsKeysInOrder)
{
    const std::string tail = "&programlabel=parvel&programversionnumber=2021&show=onlinehelp";
    const std::string head = "http://www.tesmar.example/index.dll?lngid=31&customerno=";
    EXPECT_EQ(HelpAddress("http://www.tesmar.example", ""), head + tail);
    EXPECT_EQ(HelpAddress("http://www.tesmar.example", "AB-12"), head + "ab-12" + tail);
    // A customer number cannot add or replace a key of the address.
    EXPECT_EQ(HelpAddress("http://www.tesmar.example", "K1&Show=X#Y"), head + "k1%26show%3Dx%23y" + tail);
    // A server written with a closing slash does not double it.
    EXPECT_EQ(HelpAddress("http://www.tesmar.example/", "x"), head + "x" + tail);
}

TEST(WebLinks, HomePageIsTheServersRoot)
{
    EXPECT_EQ(HomePageAddress("http://www.tesmar.example"), "http://www.tesmar.example/");
    EXPECT_EQ(HomePageAddress("http://www.tesmar.example//"), "http://www.tesmar.example/");
}

TEST(WebLinks, OnlyAPlainServerSettingIsUsed)
{
    const std::string fallback = "http://www.tesmar.example";
    struct Case {
        const char* value;
        bool kept;
    };
    const Case cases[] = {
        {"http://www.elders.example", true},
        {"https://www.elders.example/", true},
        {"HTTP://Elders-1.example:8080", true},
        {"http://192.168.0.1", true},
        {"", false},
        {"http://", false},
        {"https:///", false},
        {"ftp://www.elders.example", false},
        {"www.elders.example", false},
        {"http://www.elders.example\" --new-window c:\\x", false},  // a quote ends the argument
        {"http://www.elders.example -private", false},  // a blank adds one
        {"http://www.elders.example\t-x", false},
        {"http://www.elders.example\n", false},
        {"http://www.elders.example/pad", false},
        {"http://user@www.elders.example", false},
        {"http://caf\xE9.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedWebServer(c.value, fallback), c.kept ? std::string(c.value) : fallback) << c.value;
}

}  // namespace
