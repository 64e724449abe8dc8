#include "app/TestHooks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Main.h"
#include "db/Progress.h"
#include "controls/MMBtns.h"
#include "platform/InputCount.h"
#include "platform/Widgets.h"
#include "sections/display/SectionOutline.h"

namespace {

constexpr ULONG_PTR kDescribeTag = 0x50415256;  // "PARV"

bool HooksEnabled()
{
    static const bool enabled = [] {
        const char* v = std::getenv("PARVEL_TEST_HOOKS");
        return v && std::string(v) == "1";
    }();
    return enabled;
}

// The stages a test can hold the program at: where, and from which share of the pass.
struct THoldStage {
    const char* Name;
    TTestHold Point;
    int Percent;
};
constexpr THoldStage kHoldStages[] = {
    {"intro", TTestHold::Intro, 0},     {"sections", TTestHold::Sections, 0},     {"load-early", TTestHold::Load, 10},
    {"load-late", TTestHold::Load, 90}, {"first-fill", TTestHold::FirstFill, 50}, {"fill", TTestHold::Fill, 50},
};

// The stage that PARVEL_TEST_HOLD asks for, or none.
const THoldStage* HoldAsked()
{
    static const THoldStage* asked = []() -> const THoldStage* {
        const char* v = HooksEnabled() ? std::getenv("PARVEL_TEST_HOLD") : nullptr;
        for (const THoldStage& s : kHoldStages)
            if (v && std::string(v) == s.Name) return &s;
        return nullptr;
    }();
    return asked;
}

// The hold happens once in a run.
enum class THoldState { Waiting, Held, Done };
THoldState holdState = THoldState::Waiting;

bool HoldsAt(TTestHold point) { return holdState == THoldState::Waiting && HoldAsked() && HoldAsked()->Point == point; }

void Hold()
{
    holdState = THoldState::Held;
    MSG msg;
    while (holdState == THoldState::Held) {
        BOOL got;
        {
            // Held, the program waits for the test's input as its main loop does.
            ui::AwaitingInput waiting;
            got = GetMessageW(&msg, nullptr, 0, 0);
        }
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    holdState = THoldState::Done;
}

class THeldGauge : public IProgress {
public:
    THeldGauge(IProgress* inner, TTestHold pass) : inner_(inner), pass_(pass) {}
    void SetProgress(int percent) override
    {
        inner_->SetProgress(percent);
        if (HoldsAt(pass_) && percent >= HoldAsked()->Percent) Hold();
    }
    void Show() override { inner_->Show(); }
    void Hide() override { inner_->Hide(); }
    void ProcessMessages() override { inner_->ProcessMessages(); }

private:
    IProgress* inner_;
    TTestHold pass_;
};

// Tabs and line breaks would break the line format.
std::string OneLine(std::string s)
{
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// The named windowed control that holds the focus (a combo box for its edit part), or "".
std::string FocusedName(TMainForm& form)
{
    for (HWND h = GetFocus(); h; h = GetParent(h))
        for (const TMainForm::TNamed& n : form.NamedControls())
            if (auto* w = dynamic_cast<ui::WinControl*>(n.Control); w && w->Handle() == h) return n.Name;
    return "";
}

std::string Describe(TMainForm& form)
{
    std::string out;
    for (const TMainForm::TNamed& n : form.NamedControls()) {
        ui::Control* c = n.Control;
        auto* button = dynamic_cast<TBaseBtn*>(c);
        auto* windowed = dynamic_cast<ui::WinControl*>(c);
        const RECT r = c->BoundsRect();
        char geometry[96];
        std::snprintf(geometry, sizeof geometry, "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
        out += std::string(n.Name) + "\t" + OneLine(c->Text()) + "\t" + (c->Enabled() ? "1" : "0") + "\t" +
               (c->Visible() ? "1" : "0") + "\t" + (button && button->ButtonIsDown() ? "1" : "0") + "\t" + geometry +
               "\t" + std::to_string(windowed ? reinterpret_cast<intptr_t>(windowed->Handle()) : 0) + "\t" +
               std::to_string(c->Font().GetColor()) + "\n";
    }
    out += "@ScreenClass\t" + std::to_string(ScreenClass) + "\n";
    out += "@Background\t" + std::string(form.BackgroundName()) + "\n";
    const ui::Picture& background = form.anImage->Picture();
    out += "@BackgroundImage\t" + std::to_string(background.Width()) + "x" + std::to_string(background.Height()) + "\n";
    out += "@LastShownId\t" + std::to_string(form.LastShownId) + "\n";
    out += "@TreeItemHeight\t" + std::to_string(form.SectionLst->ItemHeight()) + "\n";
    out += "@Store\t" + std::string(form.iDbRecs ? "1" : "0") + "\n";
    out += "@CurrentListFile\t" + OneLine(form.CurrentListFile) + "\n";
    const TSectionTree& tree = form.Sections();
    out += "@SelectedItem\t" + std::to_string(tree.Selected()) + "\n";
    // The items as "level:text", joined by " / ".
    std::string items;
    for (int i = 1; i <= tree.Count(); ++i)
        items += (i > 1 ? " / " : "") + std::to_string(tree.Level(i)) + ":" + tree.Text(i);
    out += "@Tree\t" + OneLine(items) + "\n";
    out += "@Focus\t" + FocusedName(form) + "\n";
    out += "@Held\t" + std::string(holdState == THoldState::Held ? HoldAsked()->Name : "") + "\n";
    return out;
}

}  // namespace

void StartTestHooks()
{
    if (HooksEnabled()) ui::StartInputCount();
}

void TestScreenSize(int& width, int& height)
{
    if (!HooksEnabled()) return;
    const char* v = std::getenv("PARVEL_TEST_SCREEN");
    int w = 0, h = 0;
    if (v && std::sscanf(v, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

int TestScreenDpi()
{
    const char* v = HooksEnabled() ? std::getenv("PARVEL_TEST_DPI") : nullptr;
    const int dpi = v ? std::atoi(v) : 0;
    return dpi >= 48 && dpi <= 960 ? dpi : 0;
}

int TestScreenDepth()
{
    const char* v = HooksEnabled() ? std::getenv("PARVEL_TEST_DEPTH") : nullptr;
    const int bits = v ? std::atoi(v) : 0;
    return bits >= 1 && bits <= 32 ? bits : 0;
}

std::wstring TestPrintFile()
{
    if (!HooksEnabled()) return {};
    wchar_t path[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"PARVEL_TEST_PRINT_FILE", path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

void TestHoldAt(TTestHold point)
{
    if (HoldsAt(point)) Hold();
}

IProgress* TestHeldGauge(TTestHold pass, IProgress* gauge)
{
    static THeldGauge held(nullptr, pass);
    if (!gauge || !HoldsAt(pass)) return gauge;
    held = THeldGauge(gauge, pass);
    return &held;
}

bool HandleTestMessage(TMainForm& form, UINT msg, WPARAM wParam, LPARAM, LRESULT& result)
{
    static const UINT describe = RegisterWindowMessageW(L"ParvelTestDescribe");
    static const UINT release = RegisterWindowMessageW(L"ParvelTestRelease");
    if (msg == release && HooksEnabled()) {
        if (holdState == THoldState::Held) holdState = THoldState::Done;
        // Wakes the holding loop, which waits for a posted message.
        PostMessageW(form.Handle(), WM_NULL, 0, 0);
        result = 1;
        return true;
    }
    if (msg != describe || !HooksEnabled()) return false;
    const std::string text = Describe(form);
    COPYDATASTRUCT cds{kDescribeTag, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    SendMessageW(reinterpret_cast<HWND>(wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(form.Handle()),
                 reinterpret_cast<LPARAM>(&cds));
    result = 1;
    return true;
}
