/*
 * Checks how a registered command line is split into a program, its parameters and a folder.
 * Browser commands are cut after the program's extension and get the address at the end; uninstall
 * strings are cut at their quotes and keep their parameters as written. Both calls give a result
 * that tests false for empty or overlong text, so the table loops assert it before reading its
 * fields.
 */
#include "platform/rules/Launch.h"

#include <gtest/gtest.h>

namespace {

const char* kAddress = "http://www.tesmar.example/";

struct BrowserCase {
    const char* command;
    const char* program;
    const char* arguments;
};

TEST(BrowserCommand, TakenApartIntoProgramAndArguments)
{
    // Quotes and the placeholder drop out, then a space and the address follow. So -nohome "%1"
    // shrinks to "-nohome " and ends up with two spaces before the address.
    const BrowserCase cases[] = {
        {"\"C:\\Web\\browse.exe\" \"%1\"", "C:\\Web\\browse.exe", "http://www.tesmar.example/"},
        {"\"C:\\Web\\browse.exe\" -nohome \"%1\"", "C:\\Web\\browse.exe", "-nohome  http://www.tesmar.example/"},
        {"C:\\Web\\browse.exe", "C:\\Web\\browse.exe", "http://www.tesmar.example/"},
        {"c:\\web\\Open.Bat %1 -x", "c:\\web\\Open.Bat", " -x http://www.tesmar.example/"},
        {"C:\\A.COM /s", "C:\\A.COM", "/s http://www.tesmar.example/"},
        // .BAT is looked for before .EXE, wherever it stands.
        {"C:\\x.exe y.bat z", "C:\\x.exe y.bat", "z http://www.tesmar.example/"},
        // Only the first percent sign goes, with the character after it.
        {"b.exe %1 50%", "b.exe", " 50% http://www.tesmar.example/"},
    };
    for (const BrowserCase& c : cases) {
        SCOPED_TRACE(c.command);
        auto l = BrowserLaunch(c.command, kAddress);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->Program, c.program);
        EXPECT_EQ(l->Parameters, c.arguments);
        // Empty even when the program has a full path, unlike the uninstall launch.
        EXPECT_EQ(l->Folder, "");
    }
}

TEST(BrowserCommand, EmptyOrOverlongTextsAreRefused)
{
    EXPECT_FALSE(BrowserLaunch("", kAddress));
    const std::string longProgram = "C:\\" + std::string(1021, 'p');  // 1024 characters
    EXPECT_FALSE(BrowserLaunch(longProgram, kAddress));
    EXPECT_TRUE(BrowserLaunch(longProgram.substr(1), kAddress));  // exactly 1023
    EXPECT_FALSE(BrowserLaunch("b.exe", std::string(1024, 'a')));
    EXPECT_TRUE(BrowserLaunch("b.exe", std::string(1023, 'a')));
    // The limit counts the joined parameters: 3 characters of "-o ", a space and 1020 of address
    // make 1024, one too many.
    EXPECT_FALSE(BrowserLaunch("b.exe -o %1", std::string(1020, 'a')));  // "-o  " + address
}

struct UninstallCase {
    const char* registered;
    const char* program;
    const char* parameters;
    const char* folder;
};

TEST(UninstallString, TakenApartIntoProgramParametersAndFolder)
{
    // Without an opening quote the program runs up to the first quote, so the space in Program
    // Files does not split it. The folder keeps its closing backslash or colon.
    const UninstallCase cases[] = {
        {"\"C:\\x\\un.exe\" /s", "C:\\x\\un.exe", "/s", "C:\\x\\"},
        {"\"C:\\x\\un.exe\"", "C:\\x\\un.exe", "", "C:\\x\\"},
        {"C:\\x\\un.exe \"/s\"", "C:\\x\\un.exe", "\"/s\"", "C:\\x\\"},
        {"C:\\Program Files\\P\\un.exe \"C:\\Program Files\\P\\log.txt\"", "C:\\Program Files\\P\\un.exe",
         "\"C:\\Program Files\\P\\log.txt\"", "C:\\Program Files\\P\\"},
        {"C:un.exe \"a\"", "C:un.exe", "\"a\"", "C:"},
        // A bare path is the program itself; an unclosed quote takes the rest as the program.
        {"C:\\x\\un.exe", "C:\\x\\un.exe", "", "C:\\x\\"},
        {"\"C:\\x\\un.exe", "C:\\x\\un.exe", "", "C:\\x\\"},
        {"un.exe \"q\"", "un.exe", "\"q\"", ""},
    };
    for (const UninstallCase& c : cases) {
        SCOPED_TRACE(c.registered);
        auto l = UninstallLaunch(c.registered);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->Program, c.program);
        EXPECT_EQ(l->Parameters, c.parameters);
        EXPECT_EQ(l->Folder, c.folder);
    }
}

TEST(UninstallString, EmptyOrOverlongStringRunsNothing)
{
    EXPECT_FALSE(UninstallLaunch(""));
    // Here the program alone is too long, at 1103 characters; below it is the parameters, at 1024.
    EXPECT_FALSE(UninstallLaunch("\"C:\\" + std::string(1100, 'u') + "\" /s"));
    EXPECT_FALSE(UninstallLaunch("\"C:\\u.exe\" " + std::string(1024, 's')));
}

}  // namespace
