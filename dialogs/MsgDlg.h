#pragma once
// The yes/no dialog: a navy window with the tiled icon, a message of up to five lines and
// the answers "Ja" and "Nee". Made, run modally and destroyed within one call.
#include <string>

// Asks the question; true when the user answered "Ja" (button or Enter). "Nee", Escape and
// the caption bar's close box give false. Texts are Windows-1252; an "&" underlines the
// character after it.
bool ShowMessageDialog(const std::string& caption, const std::string& message);
