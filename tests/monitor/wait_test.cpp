#include "main_window_fixture.h"

#include "log/log_window.h"
#include "netstack/socket_handle.h"
#include "toolkit/button.h"
#include "toolkit/label.h"
#include "toolkit/timer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace monitor::testing {
namespace {

using RealSocketWaitTest = MainWindowTest;

// A probe waits up to its time-out on the one user-interface thread. The
// wait goes through the socket layer's real waiting path on a socket that
// never receives anything, for the full 9 s: meanwhile the window handles
// events that are not user input, posted deep into the wait, while a click
// and a log-window tick wait until the tick has ended.
TEST_F(RealSocketWaitTest, WindowsStayServedDuringAProbeWhileOtherHandlersWait) {
    constexpr int WaitMs = 9000;
    constexpr int PostedAfterMs = 6000;
    rtl::SetClock(nullptr);  // the socket layer measures the wait on the real clock
    netstack::TSocketHandle silent;
    silent.AllocateSocket(SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent.Handle(), reinterpret_cast<const sockaddr*>(&loopback), sizeof loopback), 0);

    const std::string placeholder = form->Form2().Label1->Caption();
    QElapsedTimer elapsed;
    qint64 eventHandledAfterMs = -1;
    qint64 waitedMs = -1;
    bool readable = true;
    std::int32_t pingingAfterWait = -1;
    std::string summaryAfterWait;
    client->DuringPing = [&] {
        if (client->Calls().size() != 1) return;
        readable = silent.Readable(WaitMs);
        waitedMs = elapsed.elapsed();
        pingingAfterWait = State().isPinging;
        summaryAfterWait = form->Form2().Label1->Caption();
    };
    qint64 postedAtMs = -1;
    QTimer::singleShot(PostedAfterMs, Qt::PreciseTimer, form.get(), [&] {
        postedAtMs = elapsed.elapsed();
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                eventHandledAfterMs = elapsed.elapsed() - postedAtMs;
                form->btnStart->PerformClick();
                form->Form2().Timer3->Fire();
            },
            Qt::QueuedConnection);
    });

    elapsed.start();
    form->PingTimer1->Fire();

    EXPECT_FALSE(readable);
    EXPECT_GE(waitedMs, WaitMs - 50);
    EXPECT_GE(postedAtMs, PostedAfterMs);
    EXPECT_LT(postedAtMs, WaitMs);
    EXPECT_GE(eventHandledAfterMs, 0);
    EXPECT_LT(eventHandledAfterMs, 500);
    EXPECT_EQ(pingingAfterWait, 1);
    EXPECT_EQ(summaryAfterWait, placeholder);
    // Once the tick was over, the probe timer's missed ticks came as one
    // tick, not nine, and then the click and the log-window tick ran.
    EXPECT_EQ(client->Calls().size(), 4u);
    EXPECT_EQ(form->Memo1->Count(), 2);
    EXPECT_EQ(State().isPinging, 0);
    EXPECT_NE(form->Form2().Label1->Caption(), placeholder);
}

}  // namespace
}  // namespace monitor::testing
