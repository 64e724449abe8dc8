#pragma once
// Shortcut keys of a form (Form::OnShortcut): a chord acts when its key goes down, like the
// system's accelerators, and is then the shortcut's alone: the character it would type and
// the releases of its keys, the modifiers included, reach no control. So a control that acts
// on every key released (a memo that empties the clipboard, a tree that opens its item)
// does not undo or repeat what the shortcut did.
#include <windows.h>

namespace ui {

class WinControl;

// Called with every key message of a control before its own handling; true when the
// message belongs to a shortcut and is not to be passed on.
bool FilterShortcutKey(WinControl& target, UINT msg, WPARAM key);

}  // namespace ui
