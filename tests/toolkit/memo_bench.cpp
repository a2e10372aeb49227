// Prints what appending to the memos costs as they grow: the log keeps every
// line for a whole day, the reply lists keep a bounded tail. Figures only.
// Usage: tv_toolkit_memo_bench [lines]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>

#include "toolkit/application.h"
#include "toolkit/memo.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Splits the run into ten equal batches of lines / 10 appends and prints the mean cost per line of
// each batch, so growth shows as a rising figure; 20000 lines gives ten batches of 2000, and any
// remainder below ten is never appended.
void Measure(const char* name, toolkit::TMemo& memo, int lines) {
    const int batch = lines / 10;
    std::printf("%s: microseconds per appended line, by tenth of %d lines\n", name, lines);
    for (int tenth = 0; tenth < 10; ++tenth) {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i) {
            // The seconds digit cycles through 0 to 9, so neighbouring lines differ while all keep
            // the same length.
            memo.Append("15/12/2026 14:05:0" + std::to_string(i % 10) +
                        " Internet was interrupted, it was out for 1 minute(s) 7 second(s)");
            // Runs pending events after every append, so work the memo leaves to the event loop is
            // counted in the batch's time.
            QCoreApplication::processEvents();
        }
        std::printf("  %2d0%%  %8.1f\n", tenth + 1, Microseconds(Clock::now() - start) / batch);
    }
    const auto start = Clock::now();
    // Timed once after the last batch, over whatever lines the memo still holds, which Count()
    // reports.
    const std::string text = memo.Text();
    std::printf("  Text() of %d lines (%zu bytes): %.0f us\n\n", memo.Count(), text.size(),
                Microseconds(Clock::now() - start));
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps the windows off the desktop unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    toolkit::LoadFonts();
    // Defaults to 20000 lines.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 20000;

    toolkit::TMemo log(nullptr, 0, 0, 601, 177);
    log.SetFont({16, true});
    log.SetWordWrap(true);
    log.SetScrollBars(true);
    log.show();
    Measure("log (every line kept, wrapping)", log, lines);

    toolkit::TMemo replies(nullptr, 0, 0, 47, 102);
    replies.SetFont({13, true, toolkit::clBlue});
    replies.SetCentered(true);
    replies.SetWordWrap(true);
    // Older lines are dropped once 100 are held, so this memo's cost should stay flat.
    replies.SetMaxLines(100);
    replies.show();
    Measure("reply list (100 lines kept)", replies, lines);
    return 0;
}
