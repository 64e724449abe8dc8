#pragma once

// What a long pass over all records needs of a progress display. The core knows no
// user interface; the program's gauge control implements this, tests and tools fake it.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetProgress(int percent) = 0;  // 0..100
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Lets pending window messages be processed, so that the gauge repaints.
    virtual void ProcessMessages() = 0;
};
