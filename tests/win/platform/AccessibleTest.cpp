// Actions asked through the accessible objects, in process: they are posted and carried out
// later from the window's own loop, where what was true when they were asked may be gone.
#include "platform/Accessible.h"
#include "platform/Form.h"
#include "sections/display/SectionOutline.h"

#include <ole2.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ui;

// A windowless control whose action does what it is given, with no check of its own.
class Doer : public GraphicControl, public Accessible {
public:
    using GraphicControl::GraphicControl;
    AccRole AccessibleRole() const override { return AccRole::PushButton; }
    std::string AccessibleAction() const override { return "Doen"; }
    bool DoAccessibleAction() override
    {
        if (Do) Do();
        return true;
    }
    std::function<void()> Do;
};

// Posted to the thread by a first action when it has done its part: whatever was queued
// behind that action has been handled by then, inside a modal loop or not.
constexpr UINT kDone = WM_APP + 71;
bool done = false;

// Handles this thread's messages until the condition holds; false after ten seconds.
bool PumpUntil(const std::function<bool()>& condition)
{
    const DWORD until = GetTickCount() + 10000;
    while (!condition()) {
        if (GetTickCount() > until) return false;
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        if (!m.hwnd && m.message == kDone) done = true;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return true;
}

// The default action of a child of a window's object, asked as a screen reader asks it.
HRESULT AskDefaultAction(HWND window, long child)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return E_FAIL;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    const HRESULT hr = object->accDoDefaultAction(v);
    object->Release();
    return hr;
}

struct PostedAccessibleActions : ::testing::Test {
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_NE(form.Handle(), nullptr) << "no display";
        form.SetClientSize(300, 250);
        opener = form.Make<Doer>();
        opener->SetBounds(170, 10, 100, 20);
        target = form.Make<Doer>();
        target->SetBounds(170, 40, 100, 20);
        target->Do = [this] { ++targetRuns; };
        outline = form.Make<TSectionOutline>();
        outline->SetBounds(9, 10, 147, 200);
        outline->SetItemHeight(13);
        outline->Tree().Append(1, "<r>Vrij zoekresultaat");
        outline->Tree().Append(1, "<r>Liefde");
        outline->OnMouseUp = [this](Control&, MouseButton, ShiftState, int, int) { ++itemRuns; };
        form.Show();
        done = false;
    }
    void TearDown() override { CoUninitialize(); }

    long IdOf(const Control* c)
    {
        const std::vector<Control*> kids = AccessibleChildren(form);
        return static_cast<long>(std::find(kids.begin(), kids.end(), c) - kids.begin()) + 1;
    }

    Form form;
    Doer *opener = nullptr, *target = nullptr;
    TSectionOutline* outline = nullptr;
    int targetRuns = 0, itemRuns = 0;
};

// Two actions queued at once, the first of which opens a modal dialog or takes the second's
// control away: the second checks again when its turn comes and does nothing while its
// control cannot be reached; asked again once it can, it runs. The same for a windowless
// control without a check of its own and for an item of an outline.
TEST_F(PostedAccessibleActions, CheckTheirControlAndWindowWhenTheyRun)
{
    struct Target {
        const char* name;
        HWND window;
        long child;
        Control* control;
        const int* runs;
    };
    const Target targets[] = {{"windowless control", form.Handle(), IdOf(target), target, &targetRuns},
                              {"outline item", outline->Handle(), 2, outline, &itemRuns}};
    struct Change {
        const char* name;
        std::function<void(Control&)> apply, undo;
    };
    const Change changes[] = {
        {"a modal dialog",
         [](Control&) {
             Form dialog;
             dialog.SetClientSize(120, 60);
             // Behind what was queued: the dialog's loop handles that first, then closes.
             PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
             dialog.ShowModal();
         },
         [](Control&) {}},
        {"disabled", [](Control& c) { c.SetEnabled(false); }, [](Control& c) { c.SetEnabled(true); }},
        {"hidden", [](Control& c) { c.Hide(); }, [](Control& c) { c.Show(); }},
    };
    for (const Target& t : targets)
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(t.name) + ", the first action: " + change.name);
            const int before = *t.runs;
            done = false;
            opener->Do = [&] {
                change.apply(*t.control);
                PostThreadMessageW(GetCurrentThreadId(), kDone, 0, 0);
            };
            ASSERT_EQ(AskDefaultAction(form.Handle(), IdOf(opener)), S_OK);
            ASSERT_EQ(AskDefaultAction(t.window, t.child), S_OK);
            ASSERT_TRUE(PumpUntil([] { return done; }));
            EXPECT_EQ(*t.runs, before) << "ran although its control could not be reached";
            change.undo(*t.control);
            const int again = *t.runs;
            ASSERT_EQ(AskDefaultAction(t.window, t.child), S_OK);
            EXPECT_TRUE(PumpUntil([&] { return *t.runs == again + 1; }));
        }
}

}  // namespace
