#pragma once
// A progress bar on standard error for the core's long passes over all records.
// It stays silent for passes shorter than a moment and when standard error is not a
// terminal (so redirected output and tests see nothing of it).

#include <chrono>
#include <iosfwd>
#include <string>

#include "db/Progress.h"

class ConsoleProgress : public IProgress {
public:
    // Draws when standard error is a terminal and the pass outlasts a moment.
    ConsoleProgress(std::ostream& err, std::string label);
    ConsoleProgress(std::ostream& err, std::string label, bool enabled, std::chrono::milliseconds quietPeriod);
    ~ConsoleProgress() override;

    void SetProgress(int percent) override;
    void Show() override;
    void Hide() override;
    void ProcessMessages() override {}

private:
    void Draw(int percent);

    std::ostream& err_;
    std::string label_;
    bool enabled_;
    std::chrono::milliseconds quietPeriod_;
    bool drawn_ = false;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point start_;
};

// Whether standard error is a terminal.
bool StderrIsTerminal();
