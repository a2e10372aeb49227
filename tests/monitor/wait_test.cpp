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
// never receives anything (3 s here instead of 9 s to keep the suite quick):
// meanwhile the window handles events that are not user input, while a click
// and a log-window tick wait until the tick has ended.
TEST_F(RealSocketWaitTest, WindowsStayServedDuringAProbeWhileOtherHandlersWait) {
    constexpr int WaitMs = 3000;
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
    QTimer::singleShot(0, form.get(), [&] {
        eventHandledAfterMs = elapsed.elapsed();
        form->btnStart->PerformClick();
        form->Form2().Timer3->Fire();
    });

    elapsed.start();
    form->PingTimer1->Fire();

    EXPECT_FALSE(readable);
    EXPECT_GE(waitedMs, WaitMs - 50);
    EXPECT_GE(eventHandledAfterMs, 0);
    EXPECT_LT(eventHandledAfterMs, 500);
    EXPECT_EQ(pingingAfterWait, 1);
    EXPECT_EQ(summaryAfterWait, placeholder);
    // Both ran once the tick was over.
    EXPECT_EQ(client->Calls().size(), 2u);
    EXPECT_EQ(form->Memo1->Count(), 1);
    EXPECT_EQ(State().isPinging, 0);
    EXPECT_NE(form->Form2().Label1->Caption(), placeholder);
}

}  // namespace
}  // namespace monitor::testing
