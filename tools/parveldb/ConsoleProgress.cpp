#include "tools/parveldb/ConsoleProgress.h"

#include <cstdio>
#include <ostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
// Passes shorter than this show no bar at all.
constexpr std::chrono::milliseconds kQuietPeriod(300);
constexpr int kBarWidth = 40;
}  // namespace

bool StderrIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

ConsoleProgress::ConsoleProgress(std::ostream& err, std::string label)
    : ConsoleProgress(err, std::move(label), StderrIsTerminal(), kQuietPeriod)
{
}

ConsoleProgress::ConsoleProgress(std::ostream& err, std::string label, bool enabled,
                                 std::chrono::milliseconds quietPeriod)
    : err_(err), label_(std::move(label)), enabled_(enabled), quietPeriod_(quietPeriod),
      start_(std::chrono::steady_clock::now())
{
}

ConsoleProgress::~ConsoleProgress() { Hide(); }

void ConsoleProgress::Show()
{
    start_ = std::chrono::steady_clock::now();
    lastPercent_ = -1;
}

void ConsoleProgress::SetProgress(int percent)
{
    if (!enabled_ || percent == lastPercent_) return;
    lastPercent_ = percent;
    if (!drawn_ && std::chrono::steady_clock::now() - start_ < quietPeriod_) return;
    Draw(percent);
}

void ConsoleProgress::Draw(int percent)
{
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    int filled = percent * kBarWidth / 100;
    err_ << '\r' << label_ << " [" << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << "] "
         << percent << "%" << std::flush;
    drawn_ = true;
}

void ConsoleProgress::Hide()
{
    if (!drawn_) return;
    // Wipe the bar so that what follows starts on a clean line.
    err_ << '\r' << std::string(label_.size() + kBarWidth + 8, ' ') << '\r' << std::flush;
    drawn_ = false;
}
