#pragma once
// Hooks for the tests that drive the real program. They act only when the program was
// started with PARVEL_TEST_HOOKS=1 in its environment, and then only report state or
// stand in for the screen size; they change no data.
#include <windows.h>

#include <string>

class IProgress;
class TMainForm;

// Starts counting the input the message loops take, which a test asks for with the
// registered message "ParvelTestInput" on any of the program's windows.
void StartTestHooks();

// PARVEL_TEST_SCREEN=WxH replaces the screen size that the window adapts to.
void TestScreenSize(int& width, int& height);

// PARVEL_TEST_DPI=N stands in for the DPI of every screen (96 is 100 %); 0 without it.
int TestScreenDpi();

// PARVEL_TEST_DEPTH=N stands in for the screen's colour depth in bits per pixel; 0 without it.
int TestScreenDepth();

// PARVEL_TEST_PRINT_FILE names the file that a print job is written into instead of the
// printer's port; "" without it.
std::wstring TestPrintFile();

// PARVEL_TEST_HOLD=STAGE holds the program once at that stage: it handles its messages
// there, as the stage itself lets them through, until the registered message
// "ParvelTestRelease" arrives, so that a test can act in the middle of it. The stages:
// "intro" (the intro window just shown), "sections" (before the section tree is read),
// "load-early" and "load-late" (the database's load at 10 and at 90 per cent), "first-fill"
// (the first fillings of the lookup lists, half way) and "fill" (the first filling of a
// lookup list after the start-up, half way). The description tells the stage held.
enum class TTestHold { Intro, Sections, Load, FirstFill, Fill };
void TestHoldAt(TTestHold point);
// The gauge to run a pass with (Load, FirstFill or Fill): the given one, or one that holds
// when the pass's stage is asked for and the gauge reaches the stage's share.
IProgress* TestHeldGauge(TTestHold pass, IProgress* gauge);

// Answers the registered message "ParvelTestDescribe": sends the window's controls and
// fields as text lines with WM_COPYDATA to the window given in wParam.
bool HandleTestMessage(TMainForm& form, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
