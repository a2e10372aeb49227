/*
 * Tests THandlerGate, which lets one handler run at a time. While a handler runs, timer ticks and
 * button clicks wait and are delivered after it. While a modal box is open they run at once, and
 * they wait again once the box is closed. An escaping exception ends in one error box, and a
 * user's close request waits for the handler. Each test drives events by hand with PerformClick,
 * Fire or a pumping loop. A dialog hook set in SetUp records every box shown and can run code
 * while it is open.
 */
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QTimer>
#include <QWindow>

#include "toolkit/button.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"
#include "toolkit/handler_gate.h"
#include "toolkit/timer.h"
#include "toolkit/wait_pump.h"

namespace toolkit {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What a handler does while it waits for the network: keeps Qt's events
// flowing, input aside, until the time is up or the condition holds.
void WaitPumping(milliseconds limit, const std::function<bool()>& done = {}) {
    // Pumps every 5 ms until the time is up or done returns true; with an empty done it waits the
    // full limit.
    const auto end = Clock::now() + limit;
    while (Clock::now() < end && !(done && done())) {
        ProcessNonInputEvents();
        std::this_thread::sleep_for(milliseconds(5));
    }
}

struct TShownDialog {
    TDialogKind kind;
    std::string text;
};

class GateTest : public testing::Test {
protected:
    void SetUp() override {
        // TearDown clears the hook, so it does not outlive the fixture members it captures.
        SetDialogHook([this](TDialogKind kind, const std::string& text) {
            dialogs.push_back({kind, text});
            if (whileBoxOpen) whileBoxOpen();
        });
    }
    void TearDown() override { SetDialogHook({}); }

    std::vector<TShownDialog> dialogs;
    std::function<void()> whileBoxOpen;
};

TEST_F(GateTest, TimerTicksFallingDueInAHandlerAreDeliveredOnceAfterIt) {
    TTimer timer(nullptr, 10);
    int ticks = 0;
    QObject::connect(&timer, &TTimer::Timer, [&] { ++ticks; });

    THandlerGate::Run([&] {
        // Waits up to a second for the 10 ms timer's first tick to be held back.
        WaitPumping(milliseconds(1000), [] { return THandlerGate::Pending() > 0; });
        ASSERT_EQ(THandlerGate::Pending(), 1);
        // Several more periods pass; missed ticks are not made up.
        WaitPumping(milliseconds(100));
        EXPECT_EQ(THandlerGate::Pending(), 1);
        EXPECT_EQ(ticks, 0);
    });

    // Some ten periods fell within the handler, yet the tick arrives exactly once after Run
    // returns.
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(THandlerGate::Busy());
}

TEST_F(GateTest, PendingTickOfATimerSwitchedOffOrDestroyedIsDropped) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        auto* timer = new TTimer(nullptr, 10);
        int ticks = 0;
        QObject::connect(timer, &TTimer::Timer, [&] { ++ticks; });

        THandlerGate::Run([&] {
            WaitPumping(milliseconds(1000), [] { return THandlerGate::Pending() > 0; });
            ASSERT_EQ(THandlerGate::Pending(), 1);
            if (destroy) {
                delete timer;
                timer = nullptr;
            } else {
                timer->SetEnabled(false);
            }
            // Switching the timer off or destroying it removes its held tick at once.
            EXPECT_EQ(THandlerGate::Pending(), 0);
        });

        EXPECT_EQ(ticks, 0);
        if (timer != nullptr) {
            timer->Fire();
            EXPECT_EQ(ticks, 0) << "a switched-off timer does not tick";
        }
        delete timer;
    }
}

TEST_F(GateTest, ClicksDuringAHandlerRunAfterItInOrderNeverNested) {
    TButton first(nullptr, 0, 0, 10, 10, "first");
    TButton second(nullptr, 0, 0, 10, 10, "second");
    std::vector<std::string> events;
    QObject::connect(&first, &TButton::Click, [&] { events.push_back("first"); });
    QObject::connect(&second, &TButton::Click, [&] {
        // Held clicks run with the gate still busy and one after another, so none runs inside
        // another.
        EXPECT_TRUE(THandlerGate::Busy());
        events.push_back("second");
    });

    THandlerGate::Run([&] {
        first.PerformClick();
        second.PerformClick();
        first.PerformClick();
        events.push_back("handler ends");
    });

    // The clicks keep their order, repeats included.
    EXPECT_EQ(events, (std::vector<std::string>{"handler ends", "first", "second", "first"}));
}

TEST_F(GateTest, WhileAModalBoxIsOpenTicksAndClicksRunAndTheGateClosesAfterIt) {
    // A 60-second period keeps the timer from ticking by itself, so ticks come only from Fire.
    TTimer timer(nullptr, 60000);
    TButton button(nullptr, 0, 0, 10, 10, "button");
    int ticks = 0;
    int clicks = 0;
    QObject::connect(&timer, &TTimer::Timer, [&] { ++ticks; });
    QObject::connect(&button, &TButton::Click, [&] { ++clicks; });
    // Runs from the hook while the box is open; events arriving then run at once.
    whileBoxOpen = [&] {
        timer.Fire();
        button.PerformClick();
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(clicks, 1);
    };

    THandlerGate::Run([&] {
        ShowMessage("Log was saved");
        EXPECT_TRUE(THandlerGate::Busy());
        // Once the box is closed this click is held until the handler ends.
        button.PerformClick();
        EXPECT_EQ(clicks, 1) << "after the box the click waits for the handler again";
    });

    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].kind, TDialogKind::Message);
    EXPECT_EQ(dialogs[0].text, "Log was saved");
}

TEST_F(GateTest, AnEscapingExceptionReachesTheErrorBoxAndTheProgramGoesOn) {
    struct TCase {
        std::function<void()> fail;
        std::string shown;
    };
    // A period is added to the shown text when it has none, and an exception that is not a
    // std::exception shows "Unknown error.".
    const std::vector<TCase> cases = {
        {[] { throw std::runtime_error("Cannot create file \"x\". Permission denied"); },
         "Cannot create file \"x\". Permission denied."},
        {[] { throw std::runtime_error("Stream write error."); }, "Stream write error."},
        {[] { throw 42; }, "Unknown error."},
    };
    TTimer timer(nullptr, 60000);
    int ticks = 0;
    QObject::connect(&timer, &TTimer::Timer, [&] { ++ticks; });

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.shown);
        dialogs.clear();
        bool queuedRan = false;
        THandlerGate::Run([&] {
            // A Run made while busy is queued, and it must still run after the outer handler
            // throws.
            THandlerGate::Run([&] { queuedRan = true; });
            c.fail();
        });

        ASSERT_EQ(dialogs.size(), 1U);
        EXPECT_EQ(dialogs[0].kind, TDialogKind::Error);
        EXPECT_EQ(dialogs[0].text, c.shown);
        EXPECT_TRUE(queuedRan);
        EXPECT_FALSE(THandlerGate::Busy());
        const int before = ticks;
        // The timer still ticks after the failure, which shows the gate was released.
        timer.Fire();
        EXPECT_EQ(ticks, before + 1);
    }
}

TEST_F(GateTest, UserCloseDuringAHandlerIsHandledAfterIt) {
    TForm form;
    form.show();
    int closeRequests = 0;
    QObject::connect(&form, &TForm::CloseRequested, [&] { ++closeRequests; });

    THandlerGate::Run([&] {
        // As the desktop's close request, it arrives while the handler waits.
        QTimer::singleShot(0, &form, [&] { form.windowHandle()->close(); });
        WaitPumping(milliseconds(50));
        EXPECT_EQ(closeRequests, 0);
        EXPECT_TRUE(form.isVisible());
    });

    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(form.isVisible());

    // close() called by a handler belongs to that handler.
    form.show();
    THandlerGate::Run([&] {
        // A close() made by the handler itself is carried out at once, inside the handler.
        form.close();
        EXPECT_EQ(closeRequests, 2);
        EXPECT_FALSE(form.isVisible());
    });
}

TEST_F(GateTest, AFailedCloseHandlerKeepsTheWindowOpen) {
    TForm form;
    form.show();
    QObject::connect(&form, &TForm::CloseRequested, [] { throw std::runtime_error("Cannot create file"); });

    // Outside any handler the close request is handled at once. Because the handler throws, the
    // form stays visible and the error text gets a period added.
    form.windowHandle()->close();

    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_EQ(dialogs[0].text, "Cannot create file.");
}

// Real time: run without valgrind (its name keeps the leak check off it).
TEST(WaitPump, RealTimeEventsAreHandledDuringAWaitButNoOtherHandlerRuns) {
    QObject receiver;
    TTimer timer(nullptr, 50);
    int ticks = 0;
    QObject::connect(&timer, &TTimer::Timer, [&] { ++ticks; });
    Clock::time_point started;
    Clock::time_point handled{};

    THandlerGate::Run([&] {
        started = Clock::now();
        // This event is not input, so it must be handled during the pumped wait rather than after
        // it.
        QTimer::singleShot(0, &receiver, [&] { handled = Clock::now(); });
        while (Clock::now() - started < milliseconds(1000)) {
            ProcessNonInputEvents();
            std::this_thread::sleep_for(milliseconds(20));
        }
        EXPECT_EQ(ticks, 0);
    });

    ASSERT_NE(handled, Clock::time_point{});
    // Handling within 500 ms of a 1000 ms wait shows the event ran during the wait.
    EXPECT_LT(handled - started, milliseconds(500));
    // The 50 ms timer came due about 20 times during the wait, yet it ticks only once afterwards.
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace toolkit
