// Stands in for the program's own yes/no dialog until its unit is linked in: the system's
// question box, answered the same way (OK or Enter for "Ja", Cancel or Escape for "Nee").
// This file goes when the dialog's unit lands.
#include <windows.h>

#include "dialogs/MsgDlg.h"
#include "platform/Gdi.h"

bool ShowMessageDialog(const std::string& caption, const std::string& message)
{
    return MessageBoxW(GetActiveWindow(), ui::Widen(message).c_str(), ui::Widen(caption).c_str(),
                       MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}
