// Shows one of the program's dialogs, for looking at under Xvfb:
//   dialog_shots.exe vraag | melding | naam | kiezer | lang
// "vraag" the yes/no dialog, "melding" a notice, "naam" the input dialog with its check
// box, "kiezer" the subsection picker, "lang" the picker with more rows than it shows.
// The program ends when the dialog is answered.
#include <string>

#include "controls/Basics.h"
#include "dialogs/MsgDlg.h"
#include "dialogs/NewDlg.h"
#include "dialogs/SctnsDlg.h"
#include "sections/SectionEdit.h"
#include "sections/SectionTree.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR cmd, int)
{
    const std::wstring which = cmd ? cmd : L"";
    BuildPalettes();
    if (which == L"naam") {
        bool copy = true;
        std::string name;
        ShowNewDialog("Nieuwe subrubriek",
                      "Naam van de nieuwe subrubriek:", "Citaten overnemen uit de meegeleverde lijst", copy, name);
    } else if (which == L"melding") {
        ShowNoticeDialog(kFileErrorCaption, FileFailedMessage("<#4>Liefde", {TListFault::Damaged, "User\\4.dat"}));
    } else if (which == L"lang") {
        TSectionTree t;
        t.Append(1, "<r>Vrij zoekresultaat");
        for (int n = 1; n <= 14; ++n) t.Append(1, "<#" + std::to_string(n) + ">Hoofdstuk " + std::to_string(n));
        ShowSectionsDialog("Citaat toevoegen aan subrubriek", t, 0);
    } else if (which == L"kiezer") {
        TSectionTree t;
        t.Append(1, "<r>Vrij zoekresultaat");
        t.Append(1, "<r>Liefde");
        t.Append(2, "<#1>Trouw");
        t.Append(2, "<r>Ouders");
        t.Append(3, "<#2>Moeders");
        t.Append(2, "<#3>Verlangen");
        t.Append(1, "<r>Wijsheid");
        t.Append(2, "<#4>Ouderdom");
        t.Append(1, "<r>Humor");
        t.Append(1, "<#5>Losse citaten");
        ShowSectionsDialog("Citaat toevoegen aan subrubriek", t, 0);
    } else {
        ShowMessageDialog("Rubriek verwijderen",
                          "Weet u zeker dat u de rubriek \"Liefde\" met alle subrubrieken daarin wilt verwijderen? "
                          "De lijsten van de subrubrieken gaan daarbij verloren.");
    }
    ReleasePalettes();
    return 0;
}
