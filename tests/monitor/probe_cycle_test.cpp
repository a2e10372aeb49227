/*
 * Drives the main window's probe timer through the fixture with scripted echo outcomes, then
 * checks what each tick leaves behind. It checks which hosts were probed and with what buffer and
 * time-out, the reply line and colour in each list, the up or down verdict, the fail counters, the
 * outage text and the interruption log. The fixture supplies the form, the scripted client, the
 * manual clock and the Tick, TickUp, State and LogLines helpers. Tick takes one outcome per
 * target, in target order. Test mode, started by btnTestClick, is checked before the first tick
 * and in the middle of a run.
 */
#include "main_window_fixture.h"

#include "monitor/probe_texts.h"
#include "toolkit/edit.h"
#include "toolkit/timer.h"

namespace monitor::testing {
namespace {

using icmp::TReplyStatusTypes;
using toolkit::TColor;

// Reads the palette's Text colour and narrows each channel to a byte, so the result can be
// compared with the toolkit's TColor constants; QColor channels run from 0 to 255, so no channel
// is cut.
TColor ListColor(const toolkit::TMemo* list) {
    const QColor color = list->palette().color(QPalette::Text);
    return TColor{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.blue())};
}

using ProbeCycleTest = MainWindowTest;

// The start box stays empty until the first tick and then shows the fixture clock's time. Each
// tick makes one call per target, in order. Each call's buffer is EchoDataText of that call's own
// host, so the buffer changes together with the host. A healthy tick writes nothing to the log.
TEST_F(ProbeCycleTest, TickProbesBothTargetsAndShowsStartTime) {
    EXPECT_EQ(form->edtStarted->Text(), "");
    clock.Advance(1000);
    TickUp();
    EXPECT_EQ(form->edtStarted->Text(), "15/12/2026 12:00:00");
    ASSERT_EQ(client->Calls().size(), 2u);
    EXPECT_EQ(client->Calls()[0].host, TestSettings.targetHost1);
    EXPECT_EQ(client->Calls()[1].host, TestSettings.targetHost2);
    for (const auto& call : client->Calls()) {
        EXPECT_EQ(call.buffer, EchoDataText(call.host));
        EXPECT_EQ(call.receiveTimeout, 9000);
    }
    EXPECT_EQ(form->Memo1->Lines(), std::vector<std::string>{"10"});
    EXPECT_EQ(form->Memo2->Lines(), std::vector<std::string>{"20"});
    EXPECT_TRUE(State().inetUp);
    EXPECT_TRUE(LogLines().empty());
}

// The steps run in order on one form, so each step also checks that the colour set by the step
// before is undone.
TEST_F(ProbeCycleTest, ListTurnsRedOnFailureOrSlowReplyAndBackOnTheNextProbe) {
    struct Step {
        TEchoOutcome outcome;
        const char* line;
        TColor color1;
    };
    // 3000 ms keeps the normal colour but 3001 ms turns it red, so a reply is slow only when it is
    // strictly above 3000. An unanswered probe prints "ERR" and also turns red.
    const Step steps[] = {
        {TEchoOutcome::Answer(3000), "3000", toolkit::clBlue},
        {TEchoOutcome::Answer(3001), "3001", toolkit::clRed},
        {TEchoOutcome::Answer(5), "5", toolkit::clBlue},
        {TEchoOutcome::Unanswered(TReplyStatusTypes::rsErrorUnreachable), "ERR", toolkit::clRed},
        {TEchoOutcome::Answer(7), "7", toolkit::clBlue},
    };
    for (const Step& step : steps) {
        Tick(step.outcome, step.outcome);
        EXPECT_EQ(form->Memo1->Line(form->Memo1->Count() - 1), step.line);
        EXPECT_EQ(form->Memo2->Line(form->Memo2->Count() - 1), step.line);
        EXPECT_EQ(ListColor(form->Memo1), step.color1) << step.line;
        // List 2's normal colour is purple, so its expected colour is worked out from list 1's:
        // blue becomes purple, and red stays red.
        EXPECT_EQ(ListColor(form->Memo2), step.color1 == toolkit::clBlue ? toolkit::clPurple : toolkit::clRed)
            << step.line;
    }
}

// A probe whose Ping raises (the network is gone, a name cannot be resolved)
// counts as failed, so the tick cannot keep an earlier verdict of "up".
TEST_F(ProbeCycleTest, VerdictOfATick) {
    // Each case rebuilds the form with a new scripted client, so fail counters, lists and log
    // start empty for every case.
    struct Case {
        const char* name;
        TEchoOutcome first, second;
        bool judgedUp;
        const char *line1, *line2;
    };
    const Case cases[] = {
        {"both answer", TEchoOutcome::Answer(1), TEchoOutcome::Answer(2), true, "1", "2"},
        {"target 1 fails", TEchoOutcome::Unanswered(), TEchoOutcome::Answer(2), false, "ERR", "2"},
        {"target 2 fails", TEchoOutcome::Answer(1), TEchoOutcome::Unanswered(), false, "1", "ERR"},
        {"target 1 raises", TEchoOutcome::Raise(), TEchoOutcome::Answer(2), false, "ERR", "2"},
        {"target 2 raises", TEchoOutcome::Answer(1), TEchoOutcome::Raise(), false, "1", "ERR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old form is destroyed before the new one is made. The lambda hands ownership of the
        // new client to the form and keeps a raw pointer in client for the checks.
        form.reset();
        form = std::make_unique<TForm1>(TestSettings, [&] {
            auto scripted = std::make_unique<TScriptedEchoClient>();
            client = scripted.get();
            return scripted;
        }());
        TickUp();
        Tick(c.first, c.second);
        EXPECT_EQ(State().allOk, c.judgedUp);
        EXPECT_EQ(State().inetUp, c.judgedUp);
        // A tick judged down writes exactly one interruption line; a tick judged up writes none.
        EXPECT_EQ(LogLines().size(), c.judgedUp ? 0u : 1u);
        EXPECT_EQ(form->Memo1->Line(1), c.line1);
        EXPECT_EQ(form->Memo2->Line(1), c.line2);
        // Only the target that shows "ERR" has its fail counter raised, to 1 after this single
        // failing tick.
        EXPECT_EQ(State().failCount1, c.line1 == std::string("ERR") ? 1 : 0);
        EXPECT_EQ(State().failCount2, c.line2 == std::string("ERR") ? 1 : 0);
    }
}

// Six ticks one second apart in which every Ping throws. Each failing tick adds one to both
// counters, giving 6 each, and the running outage text reports 6 seconds.
TEST_F(ProbeCycleTest, NetworkGoneMakesEveryProbeRaiseAndTheOutageRuns) {
    TickUp();
    for (int tick = 0; tick < 6; ++tick) {
        clock.Advance(1000);
        Tick(TEchoOutcome::Raise(), TEchoOutcome::Raise());
    }
    EXPECT_FALSE(State().inetUp);
    EXPECT_EQ(State().failCount1, 6);
    EXPECT_EQ(State().failCount2, 6);
    EXPECT_EQ(form->edtTo->Text(), "No Internet for 6 sec(s)");
    EXPECT_EQ(ListColor(form->Memo1), toolkit::clRed);
}

// Test mode before any tick sends both probes to the echo client's starting host, not to the
// targets.
TEST_F(ProbeCycleTest, TestModeBeforeTheFirstTickProbesTheDesignerHost) {
    form->btnTestClick();
    Tick(TEchoOutcome::Answer(4), TEchoOutcome::Unanswered());
    ASSERT_EQ(client->Calls().size(), 2u);
    EXPECT_EQ(client->Calls()[0].host, TestSettings.designerHost);
    EXPECT_EQ(client->Calls()[1].host, TestSettings.designerHost);
    EXPECT_EQ(client->Calls()[0].buffer, EchoDataText(TestSettings.designerHost));
    EXPECT_EQ(form->Memo1->Lines(), std::vector<std::string>{"4"});
    EXPECT_EQ(form->Memo2->Lines(), std::vector<std::string>{"ERR"});
    // After a test tick each counter reads 10. The target that went unanswered reads one more, 11.
    EXPECT_EQ(State().failCount1, 10);
    EXPECT_EQ(State().failCount2, 11);
    EXPECT_FALSE(State().inetUp);
    // The first down tick logs BeginLine at the clock's current time.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"15/12/2026 12:00:00 - Internet was interrupted"});

    // Every test tick is judged down; the running length shows from the
    // second.
    clock.Advance(1000);
    // One second after the outage began, the running length is 2 sec, because OutageLength counts
    // whole seconds between the two instants plus one.
    TickUp();
    EXPECT_FALSE(State().allOk);
    EXPECT_EQ(form->edtTo->Text(), "No Internet for 2 sec(s)");
}

// After a normal tick the echo client's host is left at target 2. A test tick then probes that
// host twice, as calls 2 and 3. Even though both probes answer, the tick is judged down and both
// counters read 10.
TEST_F(ProbeCycleTest, TestModeMidRunProbesTheLastHostTwice) {
    TickUp();
    form->btnTestClick();
    client->Script({TEchoOutcome::Answer(1), TEchoOutcome::Answer(2)});
    form->PingTimer1->Fire();
    ASSERT_EQ(client->Calls().size(), 4u);
    EXPECT_EQ(client->Calls()[2].host, TestSettings.targetHost2);
    EXPECT_EQ(client->Calls()[3].host, TestSettings.targetHost2);
    EXPECT_FALSE(State().inetUp);
    EXPECT_EQ(State().failCount1, 10);
    EXPECT_EQ(State().failCount2, 10);
}

// Weeks of running must cost the same as an hour: the reply lists keep their
// newest lines only, while the interruption log keeps every line.
TEST_F(ProbeCycleTest, ReplyListsKeepTheNewestThousandLines) {
    for (std::uint32_t tick = 0; tick < 1005; ++tick) Tick(TEchoOutcome::Answer(tick), TEchoOutcome::Answer(tick));
    EXPECT_EQ(form->Memo1->Count(), 1000);
    EXPECT_EQ(form->Memo2->Count(), 1000);
    EXPECT_EQ(form->Memo1->Line(0), "5");
    EXPECT_EQ(form->Memo1->Line(999), "1004");
}

}  // namespace
}  // namespace monitor::testing
