// Names of the program's resources (res/Parvel.rc), for the code that loads them.
#pragma once

namespace res {

// Bitmaps given to LoadBitmapResource; the "256" variants append "256".
inline constexpr char kAboutPicture[] = "ABOUT";
inline constexpr char kIntroPicture[] = "INTRO";
inline constexpr char kBackground640[] = "BK6X4";
inline constexpr char kBackground800[] = "BK8X6";
inline constexpr char kBackground1024[] = "BK10X7";
inline constexpr char kPalette16[] = "PAL16";
inline constexpr char kPalette256[] = "PAL256";

inline constexpr wchar_t kHandCursor[] = L"HandCursor";
inline constexpr wchar_t kHandNoFingersCursor[] = L"HandNoFingersCursor";

// 32 x 32 icons of 16 colours.
inline constexpr wchar_t kAppIcon[] = L"APPICON";
inline constexpr wchar_t kDialogTile[] = L"DIALOGTILE";
// Navigation glyphs: FIRST, PREVIOUS, NEXT, LAST followed by UP, DOWN or DISABLED.
inline constexpr wchar_t kFirstUp[] = L"FIRSTUP";
inline constexpr wchar_t kFirstDown[] = L"FIRSTDOWN";
inline constexpr wchar_t kFirstDisabled[] = L"FIRSTDISABLED";
inline constexpr wchar_t kPreviousUp[] = L"PREVIOUSUP";
inline constexpr wchar_t kPreviousDown[] = L"PREVIOUSDOWN";
inline constexpr wchar_t kPreviousDisabled[] = L"PREVIOUSDISABLED";
inline constexpr wchar_t kNextUp[] = L"NEXTUP";
inline constexpr wchar_t kNextDown[] = L"NEXTDOWN";
inline constexpr wchar_t kNextDisabled[] = L"NEXTDISABLED";
inline constexpr wchar_t kLastUp[] = L"LASTUP";
inline constexpr wchar_t kLastDown[] = L"LASTDOWN";
inline constexpr wchar_t kLastDisabled[] = L"LASTDISABLED";

// Spin-button glyphs, 9 x 6 pixels, 24 bits per pixel, silver paper (the
// bottom-left pixel's colour) around a black arrow.
inline constexpr wchar_t kSpinUp[] = L"SPINUP";
inline constexpr wchar_t kSpinUpHot[] = L"SPINUPHOT";
inline constexpr wchar_t kSpinUpPressed[] = L"SPINUPPRESSED";
inline constexpr wchar_t kSpinUpDisabled[] = L"SPINUPDISABLED";
inline constexpr wchar_t kSpinDown[] = L"SPINDOWN";
inline constexpr wchar_t kSpinDownHot[] = L"SPINDOWNHOT";
inline constexpr wchar_t kSpinDownPressed[] = L"SPINDOWNPRESSED";
inline constexpr wchar_t kSpinDownDisabled[] = L"SPINDOWNDISABLED";

}  // namespace res
