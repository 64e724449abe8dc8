// The program as a screen reader and a keyboard user meet it: the main window read from this
// (another) process through its accessible objects, buttons pressed through them, and the
// painted buttons' shortcut keys typed as real key strokes. The shipped data is used.
#include <windows.h>

#include <gtest/gtest.h>
#include <ole2.h>
#include <oleacc.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Gdi.h"
#include "tests/support/win/ParvelRun.h"
#include "tests/support/win/RealInput.h"

namespace {

using namespace parveltest;
namespace fs = std::filesystem;

struct ComRelease {
    void operator()(IUnknown* p) const
    {
        if (p) p->Release();
    }
};
using AccPtr = std::shared_ptr<IAccessible>;

AccPtr Own(IAccessible* p) { return AccPtr(p, ComRelease()); }

// One element as a screen reader reads it: the object that answers for it and its child id.
struct Node {
    AccPtr Object;
    long Id = CHILDID_SELF;
    long Role = 0;
    std::string Name, Value, Description, Shortcut, Action;
    long State = 0;
    RECT Screen{};
    std::vector<Node> Children;
};

std::string FromBstr(BSTR b)
{
    std::string s = b ? ui::Narrow(std::wstring(b, SysStringLen(b))) : std::string();
    SysFreeString(b);
    return s;
}

VARIANT Child(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

Node Read(const AccPtr& object, long id, int depth = 0)
{
    Node n;
    n.Object = object;
    n.Id = id;
    const VARIANT self = Child(id);
    BSTR b = nullptr;
    if (object->get_accName(self, &b) == S_OK) n.Name = FromBstr(b);
    b = nullptr;
    if (object->get_accValue(self, &b) == S_OK) n.Value = FromBstr(b);
    b = nullptr;
    if (object->get_accDescription(self, &b) == S_OK) n.Description = FromBstr(b);
    b = nullptr;
    if (object->get_accKeyboardShortcut(self, &b) == S_OK) n.Shortcut = FromBstr(b);
    b = nullptr;
    if (object->get_accDefaultAction(self, &b) == S_OK) n.Action = FromBstr(b);
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(object->get_accRole(self, &v)) && v.vt == VT_I4) n.Role = v.lVal;
    VariantInit(&v);
    if (SUCCEEDED(object->get_accState(self, &v)) && v.vt == VT_I4) n.State = v.lVal;
    long l = 0, t = 0, w = 0, h = 0;
    if (SUCCEEDED(object->accLocation(&l, &t, &w, &h, self))) n.Screen = RECT{l, t, l + w, t + h};
    if (id != CHILDID_SELF || depth > 3) return n;
    long count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> kids(static_cast<size_t>(count));
    long got = 0;
    if (count > 0 && SUCCEEDED(AccessibleChildren(object.get(), 0, count, kids.data(), &got))) {
        for (long i = 0; i < got; ++i) {
            VARIANT& k = kids[static_cast<size_t>(i)];
            if (k.vt == VT_DISPATCH && k.pdispVal) {
                IAccessible* child = nullptr;
                k.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
                if (child) n.Children.push_back(Read(Own(child), CHILDID_SELF, depth + 1));
            } else if (k.vt == VT_I4) {
                n.Children.push_back(Read(object, k.lVal, depth + 1));
            }
            VariantClear(&k);
        }
    }
    return n;
}

Node ReadWindow(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return Node{};
    return Read(Own(object), CHILDID_SELF);
}

std::string RoleText(long role)
{
    wchar_t text[128] = L"";
    GetRoleTextW(static_cast<DWORD>(role), text, 128);
    return ui::Narrow(text);
}

std::string StatesText(long state)
{
    std::string out;
    for (long bit = 1; bit && bit <= STATE_SYSTEM_HASPOPUP; bit <<= 1)
        if (state & bit) {
            wchar_t text[128] = L"";
            GetStateTextW(static_cast<DWORD>(bit), text, 128);
            out += (out.empty() ? "" : ", ") + ui::Narrow(text);
        }
    return out;
}

// The tree as lines: role "name" = value {states} [shortcut] (description) @ place in the client.
void Print(const Node& n, POINT origin, std::string& out, int depth = 0)
{
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + RoleText(n.Role) + " \"" + n.Name + "\"";
    if (!n.Value.empty()) out += " = " + n.Value;
    if (n.State) out += " {" + StatesText(n.State) + "}";
    if (!n.Shortcut.empty()) out += " [" + n.Shortcut + "]";
    if (!n.Description.empty()) out += " (" + n.Description + ")";
    char place[96];
    std::snprintf(place, sizeof place, " @%ld,%ld %ldx%ld", n.Screen.left - origin.x, n.Screen.top - origin.y,
                  n.Screen.right - n.Screen.left, n.Screen.bottom - n.Screen.top);
    out += std::string(place) + "\n";
    for (const Node& c : n.Children) Print(c, origin, out, depth + 1);
}

const Node* Find(const Node& n, const std::function<bool(const Node&)>& match)
{
    if (match(n)) return &n;
    for (const Node& c : n.Children)
        if (const Node* f = Find(c, match)) return f;
    return nullptr;
}

const Node* Named(const Node& root, long role, const std::string& name)
{
    return Find(root, [&](const Node& n) { return n.Role == role && n.Name == name; });
}

HRESULT Press(const Node& n) { return n.Object->accDoDefaultAction(Child(n.Id)); }

// A tree item as a row shows it: without the section and list markers.
std::string ShownText(std::string text)
{
    if (text.rfind("<r>", 0) == 0) text.erase(0, 3);
    if (text.rfind("<#", 0) == 0 && text.find('>') != std::string::npos) text.erase(0, text.find('>') + 1);
    return text;
}

std::vector<std::string> Split(const std::string& s, const std::string& by)
{
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t next; (next = s.find(by, at)) != std::string::npos; at = next + by.size())
        parts.push_back(s.substr(at, next - at));
    parts.push_back(s.substr(at));
    return parts;
}

// The events a screen reader hears from the program, collected by a hook of this thread.
struct HeardEvent {
    DWORD Event;
    HWND Window;
    LONG Object;
    LONG Child;
};
std::vector<HeardEvent>* heard = nullptr;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (heard) heard->push_back(HeardEvent{event, window, object, child});
}

// Waits, handling this thread's messages (the hook's events come with them), until the
// condition holds.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000)
{
    const DWORD until = GetTickCount() + timeoutMs;
    while (!condition()) {
        if (GetTickCount() > until) return condition();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return true;
}

// The names of the libraries loaded in a process, lower-cased.
std::set<std::wstring> LoadedLibraries(DWORD processId)
{
    std::set<std::wstring> names;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return names;
    std::vector<HMODULE> modules(1024);
    DWORD bytes = 0;
    if (EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &bytes)) {
        modules.resize(std::min<size_t>(modules.size(), bytes / sizeof(HMODULE)));
        for (HMODULE m : modules) {
            wchar_t name[MAX_PATH] = L"";
            if (GetModuleBaseNameW(process, m, name, MAX_PATH)) {
                std::wstring lower = name;
                for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
                names.insert(lower);
            }
        }
    }
    CloseHandle(process);
    return names;
}

class Access : public testing::Test {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::error_code ec;
        fs::copy(fs::path(TestBinDir()) / "D", install.Dir() / "D",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
        program = std::make_unique<Program>(install);
        // A machine busy with builds starts Wine programs slowly.
        ASSERT_NE(program->WaitMainWindow(120000), nullptr);
        // Started: the first quotation shows and the lookup lists are filled.
        ASSERT_TRUE(WaitFor([&] { return program->Field("CurItemEdit") == "1"; }, 60000));
    }
    void TearDown() override
    {
        program.reset();
        CoUninitialize();
    }

    Node Window() { return ReadWindow(program->Main()); }
    // The section tree alone: quicker to read than the whole window.
    Node Tree() { return ReadWindow(program->Describe()["SectionLst"].Handle); }
    POINT Origin()
    {
        POINT o{0, 0};
        ClientToScreen(program->Main(), &o);
        return o;
    }

    Install install;
    std::unique_ptr<Program> program;
};

TEST_F(Access, TheLibrariesOfScreenReadersPrintingAndTheShellLoadWhenFirstNeeded)
{
    // A start loads none of them: each would cost every start its loading and its own start.
    const std::set<std::wstring> atStart = LoadedLibraries(program->ProcessId());
    ASSERT_TRUE(atStart.count(L"user32.dll")) << "the process's libraries could not be listed";
    for (const wchar_t* library : {L"oleacc.dll", L"oleaut32.dll", L"shell32.dll", L"winspool.drv", L"comdlg32.dll"})
        EXPECT_FALSE(atStart.count(library)) << ui::Narrow(library) << " is loaded at the start";

    // The first question of a screen reader is answered all the same.
    const Node root = Window();
    EXPECT_EQ(root.Role, ROLE_SYSTEM_CLIENT);
    EXPECT_FALSE(root.Children.empty());
    EXPECT_TRUE(LoadedLibraries(program->ProcessId()).count(L"oleacc.dll"));
}

TEST_F(Access, EveryControlOfTheMainWindowReadsWithRoleNameStateAndPlace)
{
    const Node root = Window();
    std::string tree;
    Print(root, Origin(), tree);
    std::printf("%s", tree.c_str());
    EXPECT_EQ(root.Role, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(root.Name, "Parvel 2.0 release 2");

    RECT client;
    GetClientRect(program->Main(), &client);
    const POINT origin = Origin();
    std::map<std::string, ControlState> controls = program->Describe();
    std::set<std::string> buttonNames;
    int visible = 0;
    for (const Node& n : root.Children) {
        RECT r = n.Screen;
        OffsetRect(&r, -origin.x, -origin.y);
        // The control that lies there, by the program's own account (a combo box's window
        // is as high as its edit part, whatever its bounds say).
        const std::pair<const std::string, ControlState>* control = nullptr;
        for (const auto& c : controls)
            if (c.first[0] != '@' && c.second.Bounds.left == r.left && c.second.Bounds.top == r.top &&
                c.second.Bounds.right == r.right)
                control = &c;
        ASSERT_NE(control, nullptr) << n.Name << " at " << r.left << "," << r.top;
        EXPECT_EQ((n.State & STATE_SYSTEM_INVISIBLE) != 0, !control->second.Visible) << control->first;
        EXPECT_EQ((n.State & STATE_SYSTEM_UNAVAILABLE) != 0, !control->second.Enabled) << control->first;
        if (n.State & STATE_SYSTEM_INVISIBLE) continue;
        ++visible;
        EXPECT_NE(n.Role, 0) << control->first;
        EXPECT_FALSE(n.Name.empty()) << control->first;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << control->first;
        if (n.Role == ROLE_SYSTEM_PUSHBUTTON) {
            EXPECT_TRUE(buttonNames.insert(n.Name).second) << "two buttons named " << n.Name;
            EXPECT_EQ((n.State & STATE_SYSTEM_PRESSED) != 0, control->second.Down) << control->first;
            EXPECT_EQ(n.Action, "Indrukken") << control->first;
        }
    }
    EXPECT_GE(visible, 45);

    // The glyph buttons and the web button by their Dutch names, with their shortcut keys.
    const struct {
        const char* name;
        const char* shortcut;
        bool enabled;
    } buttons[] = {{"Eerste citaat", "Ctrl+Shift+Page Up", false},
                   {"Vorige citaat", "Ctrl+Page Up", false},
                   {"Volgende citaat", "Ctrl+Page Down", true},
                   {"Laatste citaat", "Ctrl+Shift+Page Down", true},
                   {"Ga naar de Tesmar Software website", "Ctrl+Shift+F1", true},
                   {"Naar klembord", "Ctrl+Shift+C", true},
                   {"Afdrukken", "Ctrl+P", true},
                   {"Help", "F1", true},
                   {"(Sub)rubriek toevoegen", "Ctrl+N", true}};
    for (const auto& b : buttons) {
        const Node* n = Named(root, ROLE_SYSTEM_PUSHBUTTON, b.name);
        ASSERT_NE(n, nullptr) << b.name;
        EXPECT_EQ(n->Shortcut, b.shortcut) << b.name;
        EXPECT_EQ((n->State & STATE_SYSTEM_UNAVAILABLE) == 0, b.enabled) << b.name;
    }
    EXPECT_EQ(Named(root, ROLE_SYSTEM_PUSHBUTTON, "Afdrukken")->Description, "Quote afdrukken");
    // The mode that is on shows as pressed.
    EXPECT_TRUE(Named(root, ROLE_SYSTEM_PUSHBUTTON, "Willekeurig")->State & STATE_SYSTEM_PRESSED);
    EXPECT_FALSE(Named(root, ROLE_SYSTEM_PUSHBUTTON, "Letterlijk")->State & STATE_SYSTEM_PRESSED);

    // Windowed controls carry the names of the labels beside them, their texts as values.
    const std::string total = controls["TotalItemsLbl"].Caption;
    ASSERT_NE(Named(root, ROLE_SYSTEM_STATICTEXT, total), nullptr) << total;
    const Node* position = Named(root, ROLE_SYSTEM_TEXT, "Citaat");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->Value, "1");
    const Node* quote = Named(root, ROLE_SYSTEM_TEXT, "Citaattekst");
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->Value, program->QuoteText());
    EXPECT_TRUE(quote->State & STATE_SYSTEM_READONLY);
    for (const char* field : {"Trefwoorden", "Levensjaar auteur", "Jaar van publicatie"})
        EXPECT_NE(Named(root, ROLE_SYSTEM_TEXT, field), nullptr) << field;
    for (const char* list : {"Auteur", "Soort Auteur", "Bron", "Uitgever"})
        EXPECT_NE(Named(root, ROLE_SYSTEM_COMBOBOX, list), nullptr) << list;
    const Node* spinner = Named(root, ROLE_SYSTEM_SPINBUTTON, "Beginletter Auteur");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->Value, "A");
    EXPECT_NE(Named(root, ROLE_SYSTEM_OUTLINE, "Rubrieken"), nullptr);

    // Read column by column: the tree before the quotation, the quotation before the search.
    std::vector<std::string> order;
    for (const Node& n : root.Children) order.push_back(n.Name);
    const auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("Rubrieken"), at("(Sub)rubriek toevoegen"));
    EXPECT_LT(at("Help"), at("Citaattekst"));
    EXPECT_LT(at("Citaattekst"), at("Eerste citaat"));
    EXPECT_LT(at("Afdrukken"), at("Trefwoorden"));
    EXPECT_LT(at("Trefwoorden"), at("Beginletter Auteur"));
}

TEST_F(Access, TheTreeListsTheShippedSectionsWithTheirLevels)
{
    // Each item with children is opened and expanded in turn, as a user reaches them.
    for (int round = 0; round < 50; ++round) {
        const Node tree = Tree();
        const Node* outline = &tree;
        ASSERT_EQ(outline->Role, ROLE_SYSTEM_OUTLINE);
        const Node* collapsed = nullptr;
        for (const Node& item : outline->Children)
            if (!collapsed && (item.State & STATE_SYSTEM_COLLAPSED)) collapsed = &item;
        if (!collapsed) break;
        const std::string name = collapsed->Name;
        ASSERT_EQ(Press(*collapsed), S_OK) << name;
        ASSERT_TRUE(WaitFor([&] {
            const Node again = Tree();
            const Node* item = Named(again, ROLE_SYSTEM_OUTLINEITEM, name);
            return item && (item->State & STATE_SYSTEM_SELECTED) && (item->State & STATE_SYSTEM_FOCUSED);
        })) << name;
        Chord(*program, {VK_ADD});
        ASSERT_TRUE(WaitFor([&] {
            const Node again = Tree();
            const Node* item = Named(again, ROLE_SYSTEM_OUTLINEITEM, name);
            return item && (item->State & STATE_SYSTEM_EXPANDED);
        })) << name;
    }

    const Node root = Window();
    const Node* outline = Named(root, ROLE_SYSTEM_OUTLINE, "Rubrieken");
    ASSERT_NE(outline, nullptr);
    std::vector<std::string> read, expected;
    for (const Node& item : outline->Children) {
        EXPECT_EQ(item.Role, ROLE_SYSTEM_OUTLINEITEM);
        read.push_back(item.Value + ":" + item.Name);
    }
    for (const std::string& item : Split(program->Field("@Tree"), " / ")) {
        const size_t colon = item.find(':');
        expected.push_back(item.substr(0, colon + 1) + ShownText(item.substr(colon + 1)));
    }
    EXPECT_EQ(read, expected);
    EXPECT_GE(read.size(), 20u);
    EXPECT_EQ(read.front(), "1:Vrij zoekresultaat");
}

TEST_F(Access, TheDefaultActionPressesAsAClickDoes)
{
    const Node root = Window();
    const Node* next = Named(root, ROLE_SYSTEM_PUSHBUTTON, "Volgende citaat");
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(Press(*next), S_OK);
    ASSERT_TRUE(WaitFor([&] { return program->Field("CurItemEdit") == "2"; }));
    EXPECT_TRUE(WaitFor([&] {
        const Node again = Window();
        const Node* position = Named(again, ROLE_SYSTEM_TEXT, "Citaat");
        return position && position->Value == "2";
    }));
    const Node moved = Window();
    const Node* previous = Named(moved, ROLE_SYSTEM_PUSHBUTTON, "Vorige citaat");
    ASSERT_NE(previous, nullptr);
    EXPECT_FALSE(previous->State & STATE_SYSTEM_UNAVAILABLE);

    // A section opened through its tree item: nothing is shown, so the copy is unavailable.
    const Node* section = Named(moved, ROLE_SYSTEM_OUTLINEITEM, "Liefde");
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(Press(*section), S_OK);
    ASSERT_TRUE(WaitFor([&] { return !program->Describe()["ToClipBrdBtn"].Enabled; }));
    const Node after = Window();
    const Node* copy = Named(after, ROLE_SYSTEM_PUSHBUTTON, "Naar klembord");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->State & STATE_SYSTEM_UNAVAILABLE);
    ASSERT_TRUE(ui::Clipboard::SetText("al eerder gekopieerd"));
    EXPECT_TRUE(FAILED(Press(*copy)));
    // An enabled button pressed after it shows that the program has handled both.
    const Node* about = Named(after, ROLE_SYSTEM_PUSHBUTTON, "Over Parvel...");
    ASSERT_NE(about, nullptr);
    ASSERT_EQ(Press(*about), S_OK);
    const HWND aboutBox = program->WaitWindowOfClass(L"ParvelForm");
    ASSERT_NE(aboutBox, nullptr);
    EXPECT_EQ(ui::Clipboard::GetText(), "al eerder gekopieerd");

    // The About window answers as well.
    const Node box = ReadWindow(aboutBox);
    std::string tree;
    POINT o{0, 0};
    ClientToScreen(aboutBox, &o);
    Print(box, o, tree);
    std::printf("%s", tree.c_str());
    EXPECT_FALSE(box.Name.empty());
    EXPECT_NE(Named(box, ROLE_SYSTEM_PUSHBUTTON, "Sluiten"), nullptr) << tree;
}

TEST_F(Access, ShortcutKeysPressTheButtons)
{
    Front(*program);
    const std::string total = Split(program->Field("TotalItemsLbl"), " ").back();
    RealClick(*program, "Quote");
    ASSERT_TRUE(WaitFor([&] { return program->Field("@Focus") == "Quote"; }));

    const struct {
        std::vector<WORD> chord;
        std::string position;
    } moves[] = {{{VK_CONTROL, VK_NEXT}, "2"},
                 {{VK_CONTROL, VK_SHIFT, VK_NEXT}, total},
                 {{VK_CONTROL, VK_PRIOR}, std::to_string(std::stoi(total) - 1)},
                 {{VK_CONTROL, VK_SHIFT, VK_PRIOR}, "1"}};
    for (const auto& m : moves) {
        Chord(*program, m.chord);
        EXPECT_TRUE(WaitFor([&] { return program->Field("CurItemEdit") == m.position; })) << m.position;
    }

    // The copy by its key in the memo: the releases of its keys do not empty the clipboard.
    ASSERT_TRUE(ui::Clipboard::SetText(""));
    Chord(*program, {VK_CONTROL, VK_SHIFT, 'C'});
    const std::string quote = program->QuoteText();
    ASSERT_FALSE(quote.empty());
    EXPECT_TRUE(WaitFor([&] { return ui::Clipboard::GetText() == quote; })) << ui::Clipboard::GetText();
    // The mode toggled by key after it: handled after the copy and its releases.
    Chord(*program, {VK_CONTROL, VK_SHIFT, 'L'});
    ASSERT_TRUE(WaitFor([&] { return program->Describe()["ExactBtn"].Down; }));
    EXPECT_EQ(ui::Clipboard::GetText(), quote);
    EXPECT_EQ(program->Field("@Focus"), "Quote");
    // Any other key released in the memo still empties the clipboard, Ctrl+C as well.
    Chord(*program, {VK_CONTROL, 'C'});
    EXPECT_TRUE(WaitFor([&] { return ui::Clipboard::GetText().empty(); }));

    // A section command by its key: the input dialog, which Escape closes as ever.
    Chord(*program, {VK_CONTROL, 'N'});
    const HWND dialog = program->WaitWindowOfClass(L"ParvelForm");
    ASSERT_NE(dialog, nullptr);
    Chord(*program, {VK_ESCAPE});
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }));
}

TEST_F(Access, ScreenReadersHearWhatChanges)
{
    std::vector<HeardEvent> events;
    heard = &events;
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_VALUECHANGE, nullptr, OnWinEvent,
                                               program->ProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const auto hear = [&](DWORD event, HWND window, LONG child) {
        return PumpUntil([&] {
            for (const HeardEvent& e : events)
                if (e.Event == event && e.Window == window && (child < 0 || e.Child == child)) return true;
            return false;
        });
    };
    std::map<std::string, ControlState> controls = program->Describe();
    const Node root = Window();
    const auto idOf = [&](long role, const std::string& name) {
        const Node* n = Named(root, role, name);
        return n ? n->Id : -1;
    };

    // The next quotation: the position's value changes, "Vorige citaat" becomes available.
    ASSERT_EQ(Press(*Named(root, ROLE_SYSTEM_PUSHBUTTON, "Volgende citaat")), S_OK);
    EXPECT_TRUE(hear(EVENT_OBJECT_VALUECHANGE, controls["CurItemEdit"].Handle, CHILDID_SELF));
    EXPECT_TRUE(hear(EVENT_OBJECT_STATECHANGE, program->Main(), idOf(ROLE_SYSTEM_PUSHBUTTON, "Vorige citaat")));

    // A section opened from the tree: its row is selected and focused, the total renamed.
    const HWND tree = controls["SectionLst"].Handle;
    ASSERT_EQ(Press(*Named(root, ROLE_SYSTEM_OUTLINEITEM, "Liefde")), S_OK);
    EXPECT_TRUE(hear(EVENT_OBJECT_SELECTION, tree, 2));
    EXPECT_TRUE(hear(EVENT_OBJECT_FOCUS, tree, 2));
    EXPECT_TRUE(hear(EVENT_OBJECT_NAMECHANGE, program->Main(),
                     idOf(ROLE_SYSTEM_STATICTEXT, controls["TotalItemsLbl"].Caption)));

    // A dialog shows and hides.
    Front(*program);
    Chord(*program, {VK_CONTROL, 'N'});
    const HWND dialog = program->WaitWindowOfClass(L"ParvelForm");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(hear(EVENT_OBJECT_SHOW, dialog, -1));
    Chord(*program, {VK_ESCAPE});
    EXPECT_TRUE(hear(EVENT_OBJECT_HIDE, dialog, -1));

    UnhookWinEvent(hook);
    heard = nullptr;
}

}  // namespace
