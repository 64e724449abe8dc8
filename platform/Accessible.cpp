#include "platform/Accessible.h"

#include "platform/rules/AccessRules.h"
#include "platform/ComApartment.h"
#include "platform/WinControl.h"
#include "platform/Form.h"
#include "platform/Msaa.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>

namespace ui {

std::string Accessible::AccessibleName() const
{
    if (!name_.empty()) return name_;
    if (label_) {
        std::string text = WithoutAccelMarks(label_->Text());
        if (!text.empty()) return text;
    }
    return OwnAccessibleName();
}

std::string Accessible::AccessibleValue() const { return valueLabel_ ? valueLabel_->Text() : OwnAccessibleValue(); }

std::vector<Control*> AccessibleChildren(const WinControl& host)
{
    std::vector<Control*> shown;
    std::vector<TReadBox> boxes;
    for (Control* c : host.Children()) {
        auto* a = dynamic_cast<Accessible*>(c);
        if (!a || a->AccessibleRole() == AccRole::None) continue;
        shown.push_back(c);
        boxes.push_back(TReadBox{c->Left(), c->Top()});
    }
    std::vector<int> starts;
    if (auto* a = dynamic_cast<const Accessible*>(&host))
        for (const Control* head : a->ReadingColumns()) starts.push_back(head->Left());
    std::vector<Control*> ordered;
    for (int i : ReadingOrder(boxes, starts)) ordered.push_back(shown[static_cast<size_t>(i)]);
    return ordered;
}

namespace {

using namespace msaa;

UINT ActionMessage()
{
    static const UINT message = RegisterWindowMessageW(L"ParvelAccessibleAction");
    return message;
}

bool Outlines(const Accessible* a) { return a && a->AccessibleRole() == AccRole::Outline; }

// Whether a press by the mouse could reach the control now: enabled, shown, and its window
// not disabled by a modal dialog.
bool Reachable(const Control& c, HWND window)
{
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    return c.Enabled() && c.Showing() && root && IsWindowEnabled(root);
}

// What a child id of a window's object stands for.
struct Target {
    WinControl* window = nullptr;
    Control* control = nullptr;
    Accessible* acc = nullptr;
    int id = 0;
    int item = 0;  // a row of the window's outline, 0 for none
};

// The object of one window: the window's control, its windowless children as simple
// elements and its windowed children as objects of their own. It holds only the handle, so
// that a screen reader that keeps it past the window's end gets errors, not a crash.
class WindowObject final : public IAccessible {
public:
    explicit WindowObject(HWND hwnd) : hwnd_(hwnd)
    {
        void* std = nullptr;
        if (SUCCEEDED(StandardObject(hwnd, &std))) std_ = static_cast<IAccessible*>(std);
    }
    ~WindowObject()
    {
        if (std_) std_->Release();
    }
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out) return E_POINTER;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: the properties are read through IAccessible only.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        WinControl* w = Window();
        if (!w) return E_FAIL;
        if (w->Parent() && w->Parent()->Handle()) {
            *out = new WindowObject(w->Parent()->Handle());
            return S_OK;
        }
        return std_ ? std_->get_accParent(out) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!count) return E_POINTER;
        *count = 0;
        WinControl* w = Window();
        if (!w) return E_FAIL;
        auto* a = dynamic_cast<Accessible*>(w);
        *count = Outlines(a) ? a->AccessibleItemCount() : static_cast<long>(AccessibleChildren(*w).size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        Target t;
        if (HRESULT hr = Resolve(child, t); hr != S_OK) return hr;
        if (t.item || t.control == t.window || !t.control->IsWindowed()) return S_FALSE;
        HWND h = static_cast<WinControl*>(t.control)->Handle();
        if (!h) return S_FALSE;
        *out = new WindowObject(h);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override
    {
        return Text(child, out, &IAccessible::get_accName, [](const Target& t) {
            return t.item ? t.acc->AccessibleItem(t.item).Name : t.acc->AccessibleName();
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override
    {
        return Text(child, out, &IAccessible::get_accValue, [](const Target& t) {
            return t.item ? t.acc->AccessibleItem(t.item).Value : t.acc->AccessibleValue();
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override
    {
        return Text(child, out, &IAccessible::get_accDescription,
                    [](const Target& t) { return t.item ? std::string() : t.acc->AccessibleDescription(); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override
    {
        if (!out) return E_POINTER;
        ClearVariant(out);
        Target t;
        if (HRESULT hr = Resolve(child, t); hr != S_OK) return hr;
        if (!t.acc) return std_ ? std_->get_accRole(child, out) : S_FALSE;
        out->vt = VT_I4;
        out->lVal = MsaaRole(t.item ? t.acc->AccessibleItem(t.item).Role : t.acc->AccessibleRole());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override
    {
        if (!out) return E_POINTER;
        ClearVariant(out);
        Target t;
        if (HRESULT hr = Resolve(child, t); hr != S_OK) return hr;
        if (!t.acc) return std_ ? std_->get_accState(child, out) : S_FALSE;
        out->vt = VT_I4;
        out->lVal = MsaaStates(t.item ? t.acc->AccessibleItem(t.item).States : ControlStates(t));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        return std_ ? std_->get_accHelp(child, out) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return std_ ? std_->get_accHelpTopic(file, child, topic) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override
    {
        return Text(child, out, &IAccessible::get_accKeyboardShortcut,
                    [](const Target& t) { return t.item ? std::string() : t.acc->AccessibleShortcut(); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override
    {
        if (!out) return E_POINTER;
        ClearVariant(out);
        WinControl* w = Window();
        if (!w) return E_FAIL;
        auto* a = dynamic_cast<Accessible*>(w);
        if (Outlines(a)) {
            if (const int item = a->AccessibleFocusedItem()) {
                out->vt = VT_I4;
                out->lVal = item;
                return S_OK;
            }
            return S_FALSE;
        }
        HWND focus = GetFocus();
        if (focus == hwnd_) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        }
        for (Control* c : AccessibleChildren(*w)) {
            if (!c->IsWindowed()) continue;
            HWND h = static_cast<WinControl*>(c)->Handle();
            if (h && (h == focus || IsChild(h, focus))) {
                out->vt = VT_DISPATCH;
                out->pdispVal = new WindowObject(h);
                return S_OK;
            }
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override
    {
        if (!out) return E_POINTER;
        ClearVariant(out);
        WinControl* w = Window();
        if (!w) return E_FAIL;
        auto* a = dynamic_cast<Accessible*>(w);
        if (!Outlines(a)) return S_FALSE;
        for (int i = 1; i <= a->AccessibleItemCount(); ++i)
            if (a->AccessibleItem(i).States & accstate::Selected) {
                out->vt = VT_I4;
                out->lVal = i;
                return S_OK;
            }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override
    {
        return Text(child, out, &IAccessible::get_accDefaultAction,
                    [](const Target& t) { return t.item ? t.acc->AccessibleItemAction() : t.acc->AccessibleAction(); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return std_ ? std_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        Target t;
        if (HRESULT hr = Resolve(child, t); hr != S_OK) return hr;
        RECT r{};
        if (t.item) {
            r = t.acc->AccessibleItem(t.item).Bounds;
            MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        } else if (t.control == t.window && !t.window->Parent()) {
            GetClientRect(hwnd_, &r);  // a window's object covers its client area
            MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        } else if (t.control->IsWindowed()) {
            GetWindowRect(static_cast<WinControl*>(t.control)->Handle(), &r);
        } else {
            r = t.control->BoundsRect();
            MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        }
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override
    {
        if (!out) return E_POINTER;
        ClearVariant(out);
        Target t;
        if (HRESULT hr = Resolve(start, t); hr != S_OK) return hr;
        const long count = ChildCount();
        long next = 0;
        if (t.id == CHILDID_SELF) {
            if (direction == NAVDIR_FIRSTCHILD)
                next = 1;
            else if (direction == NAVDIR_LASTCHILD)
                next = count;
            else
                return std_ ? std_->accNavigate(direction, start, out) : S_FALSE;
        } else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) {
            next = t.id + 1;
        } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT) {
            next = t.id - 1;
        }
        if (next < 1 || next > count) return S_FALSE;
        return ChildVariant(next, out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override
    {
        if (!out) return E_POINTER;
        ClearVariant(out);
        WinControl* w = Window();
        if (!w) return E_FAIL;
        POINT p{x, y};
        ScreenToClient(hwnd_, &p);
        RECT client;
        GetClientRect(hwnd_, &client);
        if (!PtInRect(&client, p)) return S_FALSE;
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        auto* a = dynamic_cast<Accessible*>(w);
        if (Outlines(a)) {
            for (int i = 1; i <= a->AccessibleItemCount(); ++i) {
                const RECT r = a->AccessibleItem(i).Bounds;
                if (PtInRect(&r, p)) out->lVal = i;
            }
            return S_OK;
        }
        const std::vector<Control*> kids = AccessibleChildren(*w);
        // Windowed children lie above the windowless ones.
        for (size_t i = 0; i < kids.size(); ++i) {
            if (!kids[i]->IsWindowed() || !kids[i]->Showing()) continue;
            RECT r = kids[i]->BoundsRect();
            if (PtInRect(&r, p)) return ChildVariant(static_cast<long>(i + 1), out);
        }
        Control* under = w->ControlAt(p, true);
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i] == under) out->lVal = static_cast<long>(i + 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        Target t;
        if (HRESULT hr = Resolve(child, t); hr != S_OK) return hr;
        if (!t.acc) return std_ ? std_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
        const std::string action = t.item ? t.acc->AccessibleItemAction() : t.acc->AccessibleAction();
        if (action.empty()) return DISP_E_MEMBERNOTFOUND;
        if (!Reachable(*t.control, hwnd_)) return E_FAIL;
        // Carried out from the window's own message loop: the action may run a modal dialog,
        // and the screen reader waits for this call to return.
        PostMessageW(hwnd_, ActionMessage(), static_cast<WPARAM>(t.id),
                     t.item ? 0 : reinterpret_cast<LPARAM>(t.control));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return std_ ? std_->put_accValue(child, value) : E_NOTIMPL;
    }

private:
    WinControl* Window() const { return IsWindow(hwnd_) ? WinControl::FromHandle(hwnd_) : nullptr; }

    long ChildCount()
    {
        long n = 0;
        get_accChildCount(&n);
        return n;
    }

    HRESULT Resolve(const VARIANT& child, Target& t)
    {
        if (child.vt != VT_I4) return E_INVALIDARG;
        WinControl* w = Window();
        if (!w) return E_FAIL;
        t.window = w;
        t.id = child.lVal;
        auto* a = dynamic_cast<Accessible*>(w);
        if (t.id == CHILDID_SELF) {
            t.control = w;
            t.acc = a;
            return S_OK;
        }
        if (Outlines(a)) {
            if (t.id < 1 || t.id > a->AccessibleItemCount()) return E_INVALIDARG;
            t.control = w;
            t.acc = a;
            t.item = t.id;
            return S_OK;
        }
        const std::vector<Control*> kids = AccessibleChildren(*w);
        if (t.id < 1 || t.id > static_cast<long>(kids.size())) return E_INVALIDARG;
        t.control = kids[static_cast<size_t>(t.id - 1)];
        t.acc = dynamic_cast<Accessible*>(t.control);
        return S_OK;
    }

    unsigned ControlStates(const Target& t) const
    {
        unsigned s = t.acc->AccessibleStates();
        if (!t.control->Enabled()) s |= accstate::Unavailable;
        if (!t.control->Showing()) s |= accstate::Invisible;
        if (t.control->IsWindowed() && t.control->Parent()) {
            auto* wc = static_cast<WinControl*>(t.control);
            if (wc->TabStop()) s |= accstate::Focusable;
            if (wc->Focused()) s |= accstate::Focusable | accstate::Focused;
        }
        return s;
    }

    HRESULT ChildVariant(long id, VARIANT* out)
    {
        IDispatch* object = nullptr;
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = id;
        if (get_accChild(v, &object) == S_OK && object) {
            out->vt = VT_DISPATCH;
            out->pdispVal = object;
        } else {
            out->vt = VT_I4;
            out->lVal = id;
        }
        return S_OK;
    }

    template <class Get>
    HRESULT Text(const VARIANT& child, BSTR* out, HRESULT (STDMETHODCALLTYPE IAccessible::*stdGet)(VARIANT, BSTR*),
                 Get get)
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        Target t;
        if (HRESULT hr = Resolve(child, t); hr != S_OK) return hr;
        std::string text = t.acc ? get(t) : std::string();
        // What the control leaves open, the system's object may know (its own window only).
        if (text.empty() && t.id == CHILDID_SELF && std_) return (std_->*stdGet)(child, out);
        return GiveText(text, out);
    }

    HWND hwnd_;
    IAccessible* std_ = nullptr;
    LONG refs_ = 1;
};

// Run from the window's loop, or from a modal dialog's that opened since the action was
// asked: the control is looked up and checked again, as a click would be.
void CarryOutAction(WinControl& window, int id, LPARAM control)
{
    auto* a = dynamic_cast<Accessible*>(&window);
    const bool item = Outlines(a);
    const std::vector<Control*> kids = item ? std::vector<Control*>{} : AccessibleChildren(window);
    Control* target = nullptr;
    if (item ? id >= 1 && id <= a->AccessibleItemCount()
             : id == CHILDID_SELF && control == reinterpret_cast<LPARAM>(static_cast<Control*>(&window)))
        target = &window;
    else if (id >= 1 && id <= static_cast<int>(kids.size()) &&
             reinterpret_cast<LPARAM>(kids[static_cast<size_t>(id - 1)]) == control)
        target = kids[static_cast<size_t>(id - 1)];  // still the one the screen reader meant
    auto* acc = dynamic_cast<Accessible*>(target);
    if (!acc || !Reachable(*target, window.Handle())) return;
    if (item)
        acc->DoAccessibleItemAction(id);
    else
        acc->DoAccessibleAction();
}

}  // namespace

bool HandleAccessibleMessage(WinControl& window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_GETOBJECT) {
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT || !window.Handle() ||
            !dynamic_cast<Accessible*>(&window))
            return false;
        StartComApartment();
        auto* object = new WindowObject(window.Handle());
        result = ObjectAnswer(wParam, object);
        object->Release();
        return true;
    }
    if (msg == ActionMessage()) {
        CarryOutAction(window, static_cast<int>(wParam), lParam);
        result = 0;
        return true;
    }
    return false;
}

void NotifyAccessible(const Control& control, DWORD event)
{
    if (!IsWinEventHookInstalled(event)) return;
    if (control.IsWindowed()) {
        HWND h = static_cast<const WinControl&>(control).Handle();
        if (!h) return;
        const bool shown = event == EVENT_OBJECT_SHOW || event == EVENT_OBJECT_HIDE;
        NotifyWinEvent(event, h, shown ? OBJID_WINDOW : OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    const WinControl* host = control.Parent();
    if (!host || !host->Handle() || !dynamic_cast<const Accessible*>(&control)) return;
    const std::vector<Control*> kids = AccessibleChildren(*host);
    const auto it = std::find(kids.begin(), kids.end(), &control);
    if (it != kids.end()) NotifyWinEvent(event, host->Handle(), OBJID_CLIENT, static_cast<LONG>(it - kids.begin() + 1));
}

void NotifyAccessibleItem(const WinControl& control, DWORD event, int item)
{
    if (control.Handle() && item > 0 && IsWinEventHookInstalled(event))
        NotifyWinEvent(event, control.Handle(), OBJID_CLIENT, item);
}

void NotifyAccessibleText(const Control& control)
{
    const auto* a = dynamic_cast<const Accessible*>(&control);
    if (!a) return;
    const AccRole role = a->AccessibleRole();
    NotifyAccessible(control, role == AccRole::Text || role == AccRole::ComboBox ? EVENT_OBJECT_VALUECHANGE
                                                                                 : EVENT_OBJECT_NAMECHANGE);
}

}  // namespace ui
