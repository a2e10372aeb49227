#include "main_window_fixture.h"

#include "toolkit/check_box.h"
#include "toolkit/edit.h"

namespace monitor::testing {
namespace {

using ClockFaultTest = MainWindowTest;

// An outage under way (five ticks judged down, so the running length shows)
// meets a clock fault between two ticks, then one more tick judged down and
// the tick that ends it. The counter decides every length: a wall clock set
// a day ahead adds nothing, while sleep adds its hours because the counter
// runs through it. The lines keep the local times as they read.
TEST_F(ClockFaultTest, OutageLengthAcrossWallClockStepAndSleep) {
    struct Case {
        const char* name;
        rtl::TDateTime downAt;
        std::int64_t wallStepMs;
        // Both the counter and the wall clock, as while the machine sleeps.
        std::int64_t elapsedMs;
        double running;
        const char* lengthLine;
        const char* beginLine;
        const char* endLine;
    };
    const Case cases[] = {
        {"wall clock set a day ahead", {2026, 12, 15, 12, 0, 0, 0}, 86'400'000, 95'000, 100,
         "Internet was out 1 minute(s) 41 second(s)", "15/12/2026 12:00:00 - Internet was interrupted",
         "16/12/2026 12:01:40 - Internet came back"},
        {"asleep three hours", {2026, 12, 15, 12, 0, 0, 0}, 0, 3 * 3'600'000 + 95'000, 10'900,
         "Internet was out 3 hour(s) 1 minute(s) 41 second(s)", "15/12/2026 12:00:00 - Internet was interrupted",
         "15/12/2026 15:01:40 - Internet came back"},
        {"asleep across midnight", {2026, 12, 15, 23, 30, 0, 0}, 0, 2 * 3'600'000 + 95'000, 7'300,
         "Internet was out 2 hour(s) 1 minute(s) 41 second(s)", "15/12/2026 23:30:00 - Internet was interrupted",
         "16/12/2026 01:31:40 - Internet came back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        clock.SetNow(c.downAt);
        auto scripted = std::make_unique<TScriptedEchoClient>();
        client = scripted.get();
        form = std::make_unique<TForm1>(TestSettings, std::move(scripted));
        form->cbAlarm->SetChecked(true);
        beeps = 0;

        TickDown();
        for (int tick = 0; tick < 4; ++tick) {
            clock.Advance(1000);
            TickDown();
        }
        EXPECT_EQ(form->edtTo->Text(), "No Internet for 5 sec(s)");
        clock.StepWallClock(c.wallStepMs);
        clock.Advance(c.elapsedMs);

        TickDown();
        EXPECT_EQ(form->edtTo->Text(), "No Internet for " + std::to_string(static_cast<int>(c.running)) + " sec(s)");
        EXPECT_EQ(beeps, 1);

        clock.Advance(1000);
        TickUp();
        EXPECT_EQ(State().outageSeconds, c.running + 1);
        EXPECT_EQ(State().dayTotalSeconds, c.running + 1);
        EXPECT_EQ(LogLines(), (std::vector<std::string>{c.beginLine, c.endLine, c.lengthLine, ""}));
        EXPECT_EQ(form->edtTo->Text(), std::string(c.endLine).substr(0, 19));
    }
}

}  // namespace
}  // namespace monitor::testing
