#pragma once
// Real input for the program under test through its input layer (Program::In()): mouse
// clicks and key strokes that reach the program as a user's would, each handled before
// these return; and the answers of its list controls.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/win/ParvelRun.h"

namespace parveltest {

// Brings the program's main window to the front, so keys reach it.
void Front(Program& p);
// A left click at a point of a control (its middle when dx, dy are 0; otherwise that far
// from its top-left corner), in the main window's client coordinates.
void RealClick(Program& p, const std::string& control, int dx = -1, int dy = -1);
// A left click at a point on the screen.
void ClickScreen(Program& p, POINT at);
// Presses the keys in order and releases them in reverse order: {VK_MENU, 'G'} is Alt+G.
void Chord(Program& p, std::vector<WORD> keys);
// Types text made of characters that the keyboard gives directly (letters, digits, blanks
// and the keyboard's signs).
void TypeText(Program& p, const std::string& text);

// The items of a combo box of the program.
int ListCount(Program& p, const std::string& control);
std::string ListItem(Program& p, const std::string& control, int index);

// Runs a console program of the build folder and gives its output.
std::string RunTool(const std::wstring& commandLine);

}  // namespace parveltest
