; Parvel's installer and uninstaller, for both Windows targets from this one script.
;
;   makensis -INPUTCHARSET UTF8 -DARCH=x86|amd64 -DVERSION=2.0.2.1 \
;            -DSTAGE=<folder with Parvel.exe and D/> -DOUTFILE=<setup.exe> -DICON=<parvel.ico> Parvel.nsi
;
; ARCH x86 makes the 32-bit installer of the shipping build: it installs into the 32-bit
; Program Files folder and writes the 32-bit registry view, which the 32-bit program reads.
; ARCH amd64 makes the 64-bit one for the x86_64 build (runs under Wine): the 64-bit folder
; and view.
;
; Silent install with the installation's settings:
;   Parvel-<version>-setup-x86.exe /S /CUSTOMERNO=K1234 /RIGHTSNOTICE="Citaten: rechten bij ..."
; Options left out keep a value an earlier installation wrote, else the program's own default.

!ifndef ARCH | VERSION | STAGE | OUTFILE | ICON
  !error "ARCH, VERSION, STAGE, OUTFILE and ICON must be given with -D"
!endif

!if "${ARCH}" == "amd64"
  Target amd64-unicode
!else if "${ARCH}" == "x86"
  Target x86-unicode
!else
  !error "ARCH must be x86 or amd64"
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

; The program's own defaults for its settings; the installer writes the same values.
!define DEFAULT_WEBSERVER "http://www.tesmar.example"
!define DEFAULT_CUSTOMERNO ""
!define DEFAULT_RIGHTSNOTICE "Citaten: rechten voorbehouden aan de uitgever."

!define PUBLISHER "Tesmar Software"
!define SETTINGS_KEY "Software\Parvel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Parvel"
!define UNINSTALLER "Uninstall.exe"
; The main window's class; the program finds its running copy by it, and so do we.
!define WINDOW_CLASS "Parvel"
; How long a running Parvel gets to save its sections and close (its farewell alone takes 2 s).
!define CLOSE_WAIT_STEPS 120   ; of 250 ms: 30 s

Name "Parvel"
Caption "Parvel installeren"
UninstallCaption "Parvel verwijderen"
OutFile "${OUTFILE}"
Unicode true
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "Parvel ${VERSION}"

!if "${ARCH}" == "amd64"
  InstallDir "$PROGRAMFILES64\Parvel"
!else
  InstallDir "$PROGRAMFILES\Parvel"
!endif

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1043 "ProductName" "Parvel"
VIAddVersionKey /LANG=1043 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1043 "FileDescription" "Parvel installatie"
VIAddVersionKey /LANG=1043 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1043 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1043 "LegalCopyright" "Copyright ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_WELCOMEPAGE_TITLE "Welkom bij de installatie van Parvel"
!define MUI_WELCOMEPAGE_TEXT "Dit programma installeert Parvel ${VERSION} op deze computer.$\r$\n$\r$\nParvel is een verzameling citaten die u kunt lezen, doorzoeken en in eigen rubrieken kunt opbergen.$\r$\n$\r$\nIs Parvel nog geopend, dan wordt het eerst gesloten; uw eigen rubrieken worden daarbij bewaard.$\r$\n$\r$\n$_CLICK"
!define MUI_FINISHPAGE_TITLE "Parvel is geïnstalleerd"
!define MUI_FINISHPAGE_TEXT "Parvel ${VERSION} is op deze computer geïnstalleerd. U vindt het in het menu Start.$\r$\n$\r$\nKlik op Voltooien om dit venster te sluiten."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Dutch"

Var WebServer
Var CustomerNo
Var RightsNotice

; A setting: the value of /OPTION= on the command line when given (also when empty), else
; what an earlier installation wrote, else the program's default.
!macro SettingFromCommandLine VAR OPTION NAME DEFAULT
  ClearErrors
  ReadRegStr ${VAR} HKLM "${SETTINGS_KEY}" "${NAME}"
  ${If} ${Errors}
    StrCpy ${VAR} "${DEFAULT}"
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "${OPTION}" $R1
  ${IfNot} ${Errors}
    StrCpy ${VAR} $R1
  ${EndIf}
!macroend

; Waits until no window of Parvel's class is left, asking a running copy to close first.
; A copy started with "uninstall" has already been asked; asking again does no harm: the
; program closes once and saves its sections on the way. Gives up with a message after
; CLOSE_WAIT_STEPS; then the caller's task is aborted and nothing has been touched.
!macro WaitForParvelToClose UN
Function ${UN}WaitForParvelToClose
  Push $0
  Push $1
  retry:
  FindWindow $0 "${WINDOW_CLASS}"
  ${If} $0 <> 0
    DetailPrint "Wachten tot Parvel is afgesloten en de rubrieken heeft bewaard..."
    System::Call "user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)"
    StrCpy $1 0
    ${DoWhile} $0 <> 0
      ${If} $1 >= ${CLOSE_WAIT_STEPS}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
          "Parvel is nog geopend en kon niet worden afgesloten.$\r$\n$\r$\nSluit Parvel zelf en kies Opnieuw, of kies Annuleren om te stoppen." \
          /SD IDCANCEL IDRETRY retry
        DetailPrint "Gestopt: Parvel is nog geopend."
        Abort "Parvel is nog geopend; er is niets gewijzigd."
      ${EndIf}
      Sleep 250
      IntOp $1 $1 + 1
      FindWindow $0 "${WINDOW_CLASS}"
    ${Loop}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro WaitForParvelToClose ""
!insertmacro WaitForParvelToClose "un."

; The program file may stay in use for a moment after its window has gone: a few tries.
!macro DeleteWithRetries UN
Function ${UN}DeleteWithRetries
  Exch $0
  Push $1
  StrCpy $1 0
  ${Do}
    ClearErrors
    Delete "$0"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 >= 40
      DetailPrint "Kon $0 niet verwijderen."
      ${Break}
    ${EndIf}
    Sleep 250
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DeleteWithRetries "un."

Function .onInit
!if "${ARCH}" == "amd64"
  SetRegView 64
!endif
  SetShellVarContext all
  !insertmacro SettingFromCommandLine $WebServer "/WEBSERVER=" "WebServer" "${DEFAULT_WEBSERVER}"
  !insertmacro SettingFromCommandLine $CustomerNo "/CUSTOMERNO=" "CustomerNo" "${DEFAULT_CUSTOMERNO}"
  !insertmacro SettingFromCommandLine $RightsNotice "/RIGHTSNOTICE=" "RightsNotice" "${DEFAULT_RIGHTSNOTICE}"
FunctionEnd

Section "Parvel" SecParvel
  SectionIn RO
  Call WaitForParvelToClose

  SetOutPath "$INSTDIR"
  File "${STAGE}/Parvel.exe"
  ; The shipped database, section tree and lists: replaced whole, so that no list of an
  ; earlier version stays behind.
  RMDir /r "$INSTDIR\D"
  SetOutPath "$INSTDIR\D"
  File /r "${STAGE}/D/*"

  ; The user's own sections and lists live in User\; the program saves there while it runs
  ; with the rights of an ordinary user, so they may change it. Its contents survive updates.
  CreateDirectory "$INSTDIR\User"
  ; S-1-5-32-545 is the group of users, named differently in every language.
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR\User" /grant *S-1-5-32-545:(OI)(CI)M'
  Pop $0
  ${If} $0 != 0
    DetailPrint "Let op: de map User kon niet voor alle gebruikers schrijfbaar worden gemaakt ($0)."
  ${EndIf}

  WriteRegStr HKLM "${SETTINGS_KEY}" "WebServer" "$WebServer"
  WriteRegStr HKLM "${SETTINGS_KEY}" "CustomerNo" "$CustomerNo"
  WriteRegStr HKLM "${SETTINGS_KEY}" "RightsNotice" "$RightsNotice"

  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Parvel.lnk" "$INSTDIR\Parvel.exe" "" "$INSTDIR\Parvel.exe" 0 \
    SW_SHOWNORMAL "" "Citaten lezen, zoeken en opbergen"

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; Quoted, so that a path with blanks names the program and nothing else.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Parvel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Parvel.exe",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
!if "${ARCH}" == "amd64"
  SetRegView 64
!endif
  SetShellVarContext all
FunctionEnd

Section "Uninstall"
  Call un.WaitForParvelToClose

  ; Out of the folder that is about to go: a current folder cannot be removed.
  SetOutPath "$TEMP"

  Push "$INSTDIR\Parvel.exe"
  Call un.DeleteWithRetries
  RMDir /r "$INSTDIR\D"
  Delete "$SMPROGRAMS\Parvel.lnk"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\${UNINSTALLER}"

  ; The user's own sections and lists stay unless the user asks otherwise; a silent
  ; uninstall keeps them.
  ${If} ${FileExists} "$INSTDIR\User\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Parvel is verwijderd.$\r$\n$\r$\nWilt u ook uw eigen rubrieken en lijsten verwijderen (de map $INSTDIR\User)?$\r$\n$\r$\nKies Nee om ze te bewaren." \
      /SD IDNO IDNO keep
    RMDir /r "$INSTDIR\User"
    DetailPrint "Eigen rubrieken en lijsten verwijderd."
    Goto done
    keep:
    DetailPrint "Eigen rubrieken en lijsten bewaard in $INSTDIR\User."
    done:
  ${EndIf}
  ; Only when empty: whatever else someone put there stays.
  RMDir "$INSTDIR"
SectionEnd
