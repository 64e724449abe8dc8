#pragma once
// When the main window's close may run. The start-up (the intro window, the load of the
// database, the first fillings of the lookup lists) and every later filling let window
// messages through while they work, so that their gauges repaint; a close handled there
// would free the records under the pass that walks them, save a tree not read yet into a
// folder not chosen yet, or hide a window that the program does not end with yet. Such a
// close waits and runs once, when nothing holds it any more.
class TCloseGate {
public:
    // A close request: true when it may run now; false when it waits.
    bool Ask();
    // The start-up has reached its end: the window shows, its lists are filled.
    void StartUpDone() { startingUp_ = false; }
    void FillBegins() { filling_ = true; }
    void FillEnds() { filling_ = false; }
    bool Filling() const { return filling_; }
    // Whether a close waits that may run now; true once for each close that waited.
    bool TakeDue();

private:
    bool Holding() const { return startingUp_ || filling_; }
    bool startingUp_ = true;
    bool filling_ = false;
    bool waiting_ = false;
};
