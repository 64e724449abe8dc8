// Opening a tree item. For now only the status follows the selection.
#include "app/Main.h"

void TMainForm::OpenSubsection(int /*index*/)
{
    CurrentListFile.clear();
    UpdateStatus();
}
