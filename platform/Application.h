#pragma once
// The application object and the screen.
//
//   ui::App().SetTitle("Parvel");                 // text of the task-bar button
//   ui::App().OnMinimize = [&] { ... };           // whole program minimised / restored
//   ui::Screen().SetCursor(ui::cursors::HourGlass);   // application-wide cursor, Default restores
//   ui::Screen().SetCursorHandle(-19, LoadCursorW(module, L"HandCursor"));
//   ui::App().Run(mainForm);                      // shows it, runs the message loop until it closes
//
// The application has a small window of its own that owns the forms and carries the task-bar
// button with the title; minimising the main form minimises it and hides the main form,
// restoring it shows the main form again.
#include <windows.h>

#include <functional>
#include <map>
#include <string>

namespace ui {

class Form;

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    HWND Handle();
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    Form* MainForm() const { return mainForm_; }
    void SetMainForm(Form* f) { mainForm_ = f; }

    // Dispatches every pending message and returns.
    void ProcessMessages();
    // Shows the main form and runs the message loop until the program is told to end.
    int Run(Form& mainForm);
    void Terminate(int exitCode = 0);
    bool Terminated() const { return terminated_; }

    // The whole program to the task bar and back (the main form hidden and shown).
    void Minimize();
    void Restore();
    bool Minimized() const;
    std::function<void()> OnMinimize, OnRestore;

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
    std::string title_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
};

class ScreenInfo {
public:
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    int BitsPerPixel() const;
    // Stands in for the screen's colour depth; 0 gives the real one back.
    void SetBitsPerPixelOverride(int bits) { bitsOverride_ = bits > 0 ? bits : 0; }

    // The application-wide cursor; cursors::Default lets every control show its own.
    int Cursor() const { return cursor_; }
    void SetCursor(int cursorNumber);
    // The cursor table: numbered cursors; a number without an entry gives the arrow.
    HCURSOR CursorHandle(int cursorNumber) const;
    // Replaces the cursor of a number; the table does not own shared system cursors.
    void SetCursorHandle(int cursorNumber, HCURSOR cursor);

private:
    int cursor_ = 0;
    int bitsOverride_ = 0;
    std::map<int, HCURSOR> custom_;
};

Application& App();
ScreenInfo& Screen();

}  // namespace ui
