#pragma once
// The main window for screen readers and the keyboard: the names of the controls that show
// no text of their own, the labels that name the fields, the columns the window is read in,
// and the shortcut keys of the painted buttons.
class TMainForm;

void WireMainAccess(TMainForm& form);
