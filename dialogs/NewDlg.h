#pragma once
// The input dialog: a prompt, one edit line and, when asked for, a check box with a label,
// with the buttons "Klaar" and "Stoppen". Made, run modally and destroyed within one call.
#include <string>

// Asks for a name. text is the typed text after "Klaar" (or Enter) and empty otherwise.
// With a non-empty checkLabel the check box shows, starting at checkState, and checkState
// takes its final state after "Klaar"; otherwise checkState is left alone.
void ShowNewDialog(const std::string& caption, const std::string& prompt, const std::string& checkLabel,
                   bool& checkState, std::string& text);
