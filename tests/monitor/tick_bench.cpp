// Prints what one probe cycle costs the user-interface thread, apart from the
// network, and the process's resident memory as the ticks add up: weeks of
// running are about two million ticks. Figures only.
// Usage: tv_monitor_tick_bench [ticks]
#include "monitor/ping_form.h"
#include "toolkit/application.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Answers every echo at once; keeps nothing, so the figures are the window's.
class TAnsweringClient : public icmp::TIcmpClient {
public:
    void Ping(const std::string&, std::uint16_t) override {
        FReplyStatus->SetReplyStatusType(icmp::TReplyStatusTypes::rsEcho);
        FReplyStatus->SetMsRoundTripTime(++FCount % 400);
    }

private:
    std::uint32_t FCount = 0;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    toolkit::LoadFonts();
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 100'000;
    const int batch = ticks / 10;

    monitor::TForm1 form({"10.77.1.2", "host2.test", "192.0.2.1"}, std::make_unique<TAnsweringClient>());
    form.show();

    std::printf("probe cycle with answered probes: microseconds per tick and resident memory, by tenth of %d ticks\n",
                ticks);
    for (int tenth = 0; tenth < 10; ++tenth) {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i) {
            form.Button1Click();
            QCoreApplication::processEvents();
        }
        const double perTick = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / batch;
        std::printf("  ticks %7d-%7d: %8.1f us/tick, %ld kB resident\n", tenth * batch + 1, (tenth + 1) * batch, perTick,
                    ResidentKilobytes());
    }
    return 0;
}
