// A simulated week of the running program at full speed: the probe timer
// fires about once a second on a manual clock, the log window's timers fire
// as the event loop would (Timer1 and Timer3 every second, Timer2 every 55 s)
// and a scripted echo client cuts both targets for random outages of 1 s to
// 2 h. "Log Autosave" stays checked; the 30-second threshold is switched at
// every noon, so each night's file holds outages logged both ways. Every
// night an outage runs over midnight.
//
// Checked at the end, each as an OK or FAIL line (exit status 1 on a FAIL):
// no log line is lost or doubled between the window and the daily files, one
// daily file per night named for the day before, each file's summary equal
// to the lengths logged since the previous file (an outage that spans
// midnight counts where it ended), and resident memory flat from the first
// day to the last. Figures only otherwise; not a CTest test.
//
// Usage: tv_soak [days] [seed]
#include "log/log_window.h"
#include "manual_clock.h"
#include "monitor/ping_form.h"
#include "rtl/date_arithmetic.h"
#include "rtl/date_time_text.h"
#include "toolkit/application.h"
#include "toolkit/check_box.h"
#include "toolkit/dialogs.h"
#include "toolkit/memo.h"
#include "toolkit/timer.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Timer2EveryTicks = 55;
constexpr std::int64_t MaxOutageSeconds = 2 * 3600;
constexpr std::int64_t MaxGapSeconds = 2 * 3600;
// Lengths within the threshold leave nothing with the box checked.
constexpr std::uint64_t ShortOutageSeconds = 30;
// Allowed growth of resident memory from day 1 to the last day; the log is
// emptied nightly and the reply lists are bounded, so only noise remains.
constexpr long FlatMemoryKilobytes = 4096;

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Outages by tick number: [begin, end) ticks are unanswered on both targets.
struct TOutage {
    std::uint64_t begin;
    std::uint64_t end;
};

// Gaps of 1 s to 2 h; lengths spread evenly on a log scale from 1 s to 2 h,
// so about a third fall within the 30-second threshold.
std::vector<TOutage> OutageSchedule(std::uint64_t ticks, std::uint32_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int64_t> gap(1, MaxGapSeconds);
    std::uniform_real_distribution<double> logLength(0.0, std::log(static_cast<double>(MaxOutageSeconds)));
    std::vector<TOutage> outages;
    for (std::uint64_t tick = 0; tick < ticks;) {
        const auto begin = tick + static_cast<std::uint64_t>(gap(random));
        const auto length = static_cast<std::uint64_t>(std::llround(std::exp(logLength(random))));
        outages.push_back({begin, begin + std::max<std::uint64_t>(1, length)});
        tick = begin + length;
    }
    return outages;
}

bool DownAt(const std::vector<TOutage>& outages, std::uint64_t tick) {
    const auto after = std::upper_bound(outages.begin(), outages.end(), tick,
                                        [](std::uint64_t t, const TOutage& o) { return t < o.begin; });
    return after != outages.begin() && tick < std::prev(after)->end;
}

// Besides the random ones, an outage from 23:55 over every midnight: on odd
// nights it ends at 00:00:40, before the autosave closes the day; on even
// nights at 00:10, so the autosave saves its begin line and the next file
// gets its end. sinceMidnight: milliseconds since the run's first midnight
// (negative before it).
bool DownOverMidnight(std::int64_t sinceMidnight) {
    constexpr std::int64_t Day = 86'400'000;
    const std::int64_t night = (sinceMidnight + Day / 2) / Day;
    const std::int64_t fromMidnight = sinceMidnight - night * Day;
    return fromMidnight >= -300'000 && fromMidnight < (night % 2 == 1 ? 40'000 : 600'000);
}

// Answers in a few milliseconds unless the run says the network is down.
class TScheduledEchoClient : public icmp::TIcmpClient {
public:
    explicit TScheduledEchoClient(const bool& down) : FDown(down) {}

    void Ping(const std::string&, std::uint16_t) override {
        FReplyStatus->SetReplyStatusType(FDown ? icmp::TReplyStatusTypes::rsTimeOut
                                               : icmp::TReplyStatusTypes::rsEcho);
        FReplyStatus->SetMsRoundTripTime(FDown ? 9000 : 5 + ++FAnswers % 40);
    }

private:
    const bool& FDown;
    std::uint32_t FAnswers = 0;
};

// What a night's autosave should have written.
struct TExpectedFile {
    std::string name;
    std::string date;
    std::uint64_t totalSeconds;
};

std::vector<std::string> FileLines(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    std::vector<std::string> lines;
    const std::string text = content.str();
    // Written when the system's code page is UTF-8.
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    for (std::size_t start = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Seconds of a summary sentence for the given date, or -1 when it is not one.
std::int64_t SummarySeconds(const std::string& sentence, const std::string& date) {
    if (sentence == "On " + date + " was no Internet interruptions.") return 0;
    static const std::regex form(R"(On (\S+) Internet was out for (?:(\d+) hour\(s\) )?(\d+) minute\(s\) (\d+) second\(s\) in total\.)");
    std::smatch match;
    if (!std::regex_match(sentence, match, form) || match[1] != date) return -1;
    const std::int64_t hours = match[2].matched ? std::stoll(match[2]) : 0;
    return hours * 3600 + std::stoll(match[3]) * 60 + std::stoll(match[4]);
}

int failures = 0;

void Report(bool ok, const std::string& what) {
    std::printf("  %-4s %s\n", ok ? "OK" : "FAIL", what.c_str());
    if (!ok) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    toolkit::LoadFonts();
    const int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20261215);

    // Across a month's and a year's end, from five past midnight to five past
    // midnight, so that every night's autosave falls inside the run.
    const rtl::TDateTime start{2026, 12, 28, 0, 5, 0, 0};
    testsupport::TManualClock clock(start);
    const std::uint64_t firstCounter = clock.TickCount64();
    const std::int64_t firstMidnightMs = 86'400'000 - ((start.Hour * 60 + start.Minute) * 60 + start.Second) * 1000;
    std::mt19937 jitter(seed);
    // The timer's ticks come a little late, never early.
    std::uniform_int_distribution<int> lateness(0, 12);

    const fs::path previousDir = fs::current_path();
    const fs::path workDir = fs::temp_directory_path() / ("tv-soak-" + std::to_string(getpid()));
    fs::create_directories(workDir);
    fs::current_path(workDir);

    std::vector<std::string> errorBoxes;
    toolkit::SetDialogHook([&](toolkit::TDialogKind, const std::string& text) { errorBoxes.push_back(text); });
    int beeps = 0;
    toolkit::SetBeepHook([&] { ++beeps; });

    const std::uint64_t plannedTicks = static_cast<std::uint64_t>(days) * 86400 + 3600;
    const std::vector<TOutage> outages = OutageSchedule(plannedTicks, seed);
    std::uint64_t tick = 0;
    bool down = false;
    auto form = std::make_unique<monitor::TForm1>(monitor::TMonitorSettings{"10.77.1.2", "host2.test", "192.0.2.1"},
                                                  std::make_unique<TScheduledEchoClient>(down));
    form->show();
    tarvolinlog::TForm2& logWindow = form->Form2();
    toolkit::TMemo& log = *logWindow.Memo1;

    // Every line the main window leaves in the log, in order: appended lines,
    // less a begin line the threshold takes out again.
    std::vector<std::string> journal;
    std::vector<TExpectedFile> expectedFiles;
    std::uint64_t pendingTotal = 0;
    bool modelDown = false;
    std::uint64_t downCounter = 0;
    int outagesEnded = 0, outagesLogged = 0, lengthMismatches = 0, midnightSpanning = 0,
        endedBeforeAutosave = 0;
    std::string downDate;
    long residentAfterDay1 = -1;
    std::string lastBaseName;

    std::printf("simulated %d day(s) from %s, seed %u: %zu outages scheduled\n", days,
                rtl::TimestampText(start).c_str(), seed, outages.size());
    const auto wallStart = std::chrono::steady_clock::now();
    const std::uint64_t endCounter = firstCounter + static_cast<std::uint64_t>(days) * 86'400'000;
    std::uint64_t nextDayCounter = firstCounter + 86'400'000;
    int dayDone = 0;
    for (; clock.TickCount64() < endCounter; ++tick) {
        const int hourBefore = clock.Now().Hour;
        clock.Advance(1000 + lateness(jitter));
        if (hourBefore == 11 && clock.Now().Hour == 12)
            form->cbThreshold->SetChecked(!form->cbThreshold->Checked());

        down = DownAt(outages, tick) ||
               DownOverMidnight(static_cast<std::int64_t>(clock.TickCount64() - firstCounter) - firstMidnightMs);
        const int countBefore = log.Count();
        const bool thresholdChecked = form->cbThreshold->Checked();
        form->PingTimer1->Fire();
        const int countAfter = log.Count();
        for (int line = countBefore; line < countAfter; ++line) journal.push_back(log.Line(line));
        for (int line = countAfter; line < countBefore && !journal.empty(); ++line) journal.pop_back();

        if (down && !modelDown) {
            modelDown = true;
            downCounter = clock.TickCount64();
            downDate = rtl::DateText(clock.Now());
        } else if (!down && modelDown) {
            modelDown = false;
            const std::uint64_t length = (clock.TickCount64() - downCounter) / 1000 + 1;
            ++outagesEnded;
            if (form->State().outageSeconds != static_cast<double>(length)) ++lengthMismatches;
            if (downDate != rtl::DateText(clock.Now())) {
                ++midnightSpanning;
                if (clock.Now().Hour == 0 && clock.Now().Minute < 1) ++endedBeforeAutosave;
            }
            if (length > ShortOutageSeconds || !thresholdChecked) {
                ++outagesLogged;
                pendingTotal += length;
            }
        }

        logWindow.Timer1->Fire();
        if (logWindow.logBaseName() != lastBaseName) {
            lastBaseName = logWindow.logBaseName();
            expectedFiles.push_back({fs::path(lastBaseName + ".log").filename().string(),
                                     rtl::DateText(rtl::IncDay(clock.Now(), -1)), pendingTotal});
            pendingTotal = 0;
        }
        if (tick % Timer2EveryTicks == Timer2EveryTicks - 1) logWindow.Timer2->Fire();
        logWindow.Timer3->Fire();
        // What the event loop does between ticks besides the timers, which
        // the loop above fires itself: repaints, layout, deferred deletes.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (clock.TickCount64() >= nextDayCounter) {
            const long resident = ResidentKilobytes();
            if (residentAfterDay1 < 0) residentAfterDay1 = resident;
            std::printf("  day %d: %ld kB resident\n", ++dayDone, resident);
            std::fflush(stdout);
            nextDayCounter += 86'400'000;
        }
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const long residentAtEnd = ResidentKilobytes();

    std::printf("ran %llu ticks in %.1f s: %.0f ticks per second (%.1f us per tick, timers included)\n",
                static_cast<unsigned long long>(tick), wallSeconds, static_cast<double>(tick) / wallSeconds,
                wallSeconds * 1e6 / static_cast<double>(tick));
    std::printf("outages ended: %d, logged: %d (the rest within the threshold), spanning midnight: %d (%d of them "
                "ended before 00:01, so in the file of the day they began); beeps: %d\n",
                outagesEnded, outagesLogged, midnightSpanning, endedBeforeAutosave, beeps);
    std::printf("resident memory: %ld kB after 1 simulated day, %ld kB after %d\n", residentAfterDay1, residentAtEnd,
                days);

    // The nights of the run, each closed by a file named for the day before.
    std::vector<std::string> nights;
    for (int night = 1; night <= days; ++night)
        nights.push_back(rtl::DateStamp(rtl::IncDay(start, night - 1)) + "_daily.log");
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(workDir / "TarvolinLogs")) written.push_back(entry.path().filename());
    std::sort(written.begin(), written.end(), [](const std::string& a, const std::string& b) {
        // ddmmyyyy: order by year, month, day.
        return a.substr(4, 4) + a.substr(2, 2) + a.substr(0, 2) < b.substr(4, 4) + b.substr(2, 2) + b.substr(0, 2);
    });
    std::vector<std::string> expectedNames;
    for (const TExpectedFile& file : expectedFiles) expectedNames.push_back(file.name);
    Report(written == nights && expectedNames == nights,
           "one daily file per night, named for the day before: " + std::to_string(written.size()) + " written, " +
               std::to_string(nights.size()) + " nights");

    std::vector<std::string> saved;
    int totalsWrong = 0, trailersWrong = 0;
    for (const TExpectedFile& file : expectedFiles) {
        std::vector<std::string> lines = FileLines(workDir / "TarvolinLogs" / file.name);
        if (lines.size() < 4 || !lines[lines.size() - 4].empty() || !lines[lines.size() - 2].empty() ||
            lines.back().rfind("Daily log for " + file.date + " was created by program Quelvaris ", 0) != 0) {
            ++trailersWrong;
            std::printf("       %s: no summary and footer at its end\n", file.name.c_str());
            continue;
        }
        const std::int64_t total = SummarySeconds(lines[lines.size() - 3], file.date);
        if (total != static_cast<std::int64_t>(file.totalSeconds)) {
            ++totalsWrong;
            std::printf("       %s: summary \"%s\", logged lengths add up to %llu s\n", file.name.c_str(),
                        lines[lines.size() - 3].c_str(), static_cast<unsigned long long>(file.totalSeconds));
        }
        saved.insert(saved.end(), lines.begin(), lines.end() - 4);
    }
    Report(trailersWrong == 0, "every daily file ends in an empty line, its summary, an empty line and its footer");
    Report(totalsWrong == 0 && !expectedFiles.empty(),
           "each file's summary equals the lengths logged since the previous file");

    const std::vector<std::string> left = log.Lines();
    saved.insert(saved.end(), left.begin(), left.end());
    const auto mismatch = std::mismatch(journal.begin(), journal.end(), saved.begin(), saved.end());
    Report(saved == journal, "every log line in exactly one daily file or still in the window: " +
                                 std::to_string(journal.size()) + " logged, " + std::to_string(saved.size()) +
                                 " found" +
                                 (saved == journal ? "" : ", first difference at line " +
                                                              std::to_string(mismatch.first - journal.begin())));
    const auto comeBack = std::count_if(journal.begin(), journal.end(), [](const std::string& line) {
        return line.ends_with(" - Internet came back");
    });
    Report(comeBack == outagesLogged && lengthMismatches == 0,
           "outages logged as the counter measured them: " + std::to_string(comeBack) + " end lines for " +
               std::to_string(outagesLogged) + " logged, " + std::to_string(lengthMismatches) + " lengths off");
    Report(errorBoxes.empty(), "no error box" + (errorBoxes.empty() ? std::string() : ": " + errorBoxes.front()));
    Report(residentAtEnd - residentAfterDay1 <= FlatMemoryKilobytes,
           "resident memory flat: " + std::to_string(residentAtEnd - residentAfterDay1) + " kB from day 1 to day " +
               std::to_string(days));

    form.reset();
    toolkit::SetDialogHook({});
    toolkit::SetBeepHook({});
    fs::current_path(previousDir);
    if (failures == 0)
        fs::remove_all(workDir);
    else
        std::printf("files kept in %s\n", workDir.c_str());
    return failures == 0 ? 0 : 1;
}
