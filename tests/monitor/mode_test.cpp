/*
 * Tests the main window's four modes, each made of a test flag and a probing flag, and what
 * closing does to the log. DisplayOf maps each mode to the timer state, button captions and window
 * colour that ExpectMode checks alongside the state fields. ModeTest moves between modes with the
 * Start and Test buttons. ClosingTest adds the folder that autosave writes into, under the
 * fixture's temporary directory.
 */
#include "main_window_fixture.h"

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/timer.h"

#include <fstream>
#include <sstream>

namespace monitor::testing {
namespace {

using toolkit::TColor;

// Each field is 0 or 1, and the pair {test, pinging} names one of the four modes.
struct TMode {
    int isTestMode, isPinging;
};

struct TDisplay {
    bool timer;
    const char* start;
    const char* test;
    TColor color;
};

// Probing decides the timer and the Start caption, and test mode decides the Test caption. The
// pair picks one of four colours: for example, {1,0} gives a stopped timer, "Start ping", "Stop
// test" and lime.
TDisplay DisplayOf(TMode mode) {
    if (mode.isTestMode == 0)
        return mode.isPinging ? TDisplay{true, "Stop ping", "Test", toolkit::clSkyBlue}
                              : TDisplay{false, "Start ping", "Test", toolkit::clYellow};
    return mode.isPinging ? TDisplay{true, "Stop ping", "Stop test", toolkit::clRed}
                          : TDisplay{false, "Start ping", "Stop test", toolkit::clLime};
}

class ModeTest : public MainWindowTest {
protected:
    void ExpectMode(TMode mode) {
        const TDisplay display = DisplayOf(mode);
        EXPECT_EQ(State().isTestMode, mode.isTestMode);
        EXPECT_EQ(State().isPinging, mode.isPinging);
        EXPECT_EQ(form->PingTimer1->Enabled(), display.timer);
        // The interval is 1000 ms in every mode; only Enabled follows probing.
        EXPECT_EQ(form->PingTimer1->Interval(), 1000);
        EXPECT_EQ(form->btnStart->Caption(), display.start);
        EXPECT_EQ(form->btnTest->Caption(), display.test);
        EXPECT_EQ(form->Color(), display.color);
    }
};

// Every mode and both switches; test switched off resets the counters.
// Test switched on while probing is off leaves probing off.
TEST_F(ModeTest, SwitchesBetweenTheFourModes) {
    // A freshly built form probes outside test mode.
    ExpectMode({0, 1});
    struct Case {
        TMode from;
        char click;
        TMode to;
    };
    // Covers all four modes with each button. S flips probing and T flips test mode, while the
    // other flag stays.
    const Case cases[] = {
        {{0, 1}, 'S', {0, 0}}, {{0, 1}, 'T', {1, 1}}, {{0, 0}, 'S', {0, 1}}, {{0, 0}, 'T', {1, 0}},
        {{1, 1}, 'S', {1, 0}}, {{1, 1}, 'T', {0, 1}}, {{1, 0}, 'S', {1, 1}}, {{1, 0}, 'T', {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("from ") + std::to_string(c.from.isTestMode) + std::to_string(c.from.isPinging) +
                     " click " + c.click);
        // The previous case may end in a different mode than this case starts in. Clicking only
        // the buttons whose flag differs reaches the start mode; for example, going from {1,0} to
        // {0,0} clicks only Test.
        if (c.from.isPinging != State().isPinging) form->btnStart->PerformClick();
        if (c.from.isTestMode != State().isTestMode) form->btnTest->PerformClick();
        ExpectMode(c.from);
        // Nonzero counters show whether the click cleared them.
        State().failCount1 = 7;
        State().failCount2 = 11;
        (c.click == 'S' ? form->btnStart : form->btnTest)->PerformClick();
        ExpectMode(c.to);
        // Only a T click that leaves test mode clears the counters; entering test mode and every S
        // click keep 7 and 11.
        const bool testSwitchedOff = c.click == 'T' && c.to.isTestMode == 0;
        EXPECT_EQ(State().failCount1, testSwitchedOff ? 0 : 7);
        EXPECT_EQ(State().failCount2, testSwitchedOff ? 0 : 11);
    }
}

TEST_F(ModeTest, StartStopTwiceKeepsTheListsAndAnOpenOutage) {
    // Opens an outage, so the stop and start below happen while the internet is judged down.
    TickDown();
    form->btnStartClick();
    clock.Advance(100'000);
    form->btnStartClick();
    ExpectMode({0, 1});
    // Stopping and starting leave the probe list with its single line from the first tick.
    EXPECT_EQ(form->Memo1->Count(), 1);
    EXPECT_FALSE(State().inetUp);

    TickUp();
    // The 100 s spent stopped still counts: 100 s between the instants gives 101 once the length
    // rule adds 1.
    EXPECT_EQ(State().outageSeconds, 101);
    // Index 2 is the length line, after the begin and end lines.
    EXPECT_EQ(LogLines().at(2), "Internet was out 1 minute(s) 41 second(s)");
}

// A test tick is judged down; when the test ends, the first tick judged up
// ends the simulated outage as a real one.
TEST_F(ModeTest, SimulatedOutageIsLoggedAsARealOne) {
    // A 31 s simulated outage passes the 30 s threshold and leaves four log lines: begin, end,
    // length and blank. At 30 s the outage counts as short, its begin line is removed and no lines
    // remain.
    for (const auto& [seconds, lines] : {std::pair{31, 4u}, std::pair{30, 0u}}) {
        SCOPED_TRACE(seconds);
        form->Form2().Memo1->Clear();
        form->btnTestClick();
        TickUp();
        // An answered tick is still judged down in test mode, so this single line is the begin
        // line.
        EXPECT_EQ(LogLines().size(), 1u);
        clock.Advance((seconds - 1) * 1000);
        TickUp();
        form->btnTestClick();
        // Leaving test mode clears the counters before the next tick.
        EXPECT_EQ(State().failCount1, 0);
        TickUp();
        EXPECT_TRUE(State().inetUp);
        EXPECT_EQ(LogLines().size(), lines);
    }
}

TEST_F(ModeTest, ViewFullLogShowsTheLogWindow) {
    EXPECT_FALSE(form->Form2().isVisible());
    form->btnLog->PerformClick();
    EXPECT_TRUE(form->Form2().isVisible());
}

class ClosingTest : public ModeTest {
protected:
    std::filesystem::path LogFolder() const { return workDir / "TarvolinLogs"; }
};

// Probing stops when closing begins, so a tick that falls due while the save
// box is open adds nothing that the saved file would miss; the window keeps
// the colour of its mode meanwhile.
TEST_F(ClosingTest, AutosaveSavesTheLogThenClosesTheLogWindow) {
    form->show();
    form->btnLogClick();
    TickDown();
    int probesWhileBoxOpen = -1;
    TColor colourWhileBoxOpen{};
    // This hook runs while the save box is open. It records the window colour and fires the timer,
    // counting any probes sent meanwhile.
    toolkit::SetDialogHook([&](toolkit::TDialogKind kind, const std::string& text) {
        dialogs.push_back({kind, text});
        colourWhileBoxOpen = form->Color();
        const std::size_t before = client->Calls().size();
        form->PingTimer1->Fire();
        probesWhileBoxOpen = static_cast<int>(client->Calls().size() - before);
    });
    EXPECT_TRUE(form->close());

    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Form2().isVisible());
    EXPECT_EQ(probesWhileBoxOpen, 0);
    EXPECT_EQ(colourWhileBoxOpen, toolkit::clSkyBlue);
    EXPECT_FALSE(form->PingTimer1->Enabled());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, toolkit::TDialogKind::Message);
    // The file is named from the log window's base name and lies in TarvolinLogs under the start
    // directory.
    const std::string file = form->Form2().logBaseName() + ".log";
    EXPECT_EQ(dialogs[0].text, "Log was saved to file \"" + file + "\".");
    EXPECT_EQ(std::filesystem::path(file).parent_path(), LogFolder());
    std::ifstream saved(file, std::ios::binary);
    std::stringstream bytes;
    bytes << saved.rdbuf();
    // The still-open outage's begin line is followed by an empty line and then the day's summary
    // sentence, each ended by CRLF.
    EXPECT_NE(bytes.str().find("15/12/2026 12:00:00 - Internet was interrupted\r\n\r\nOn 15/12/2026"),
              std::string::npos);
}

TEST_F(ClosingTest, WithoutAutosaveNothingIsWritten) {
    form->show();
    TickDown();
    // Clearing autosave makes close skip saving altogether, so not even the folder is created.
    form->cbAutosave->SetChecked(false);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(LogFolder()));
}

// A log that cannot be saved keeps the window open, and probing goes on as
// before the attempt.
TEST_F(ClosingTest, FailedSaveKeepsTheWindowOpenAndProbing) {
    form->show();
    // A plain file with the log folder's name makes creating the folder fail.
    std::ofstream(LogFolder()) << "a file where the log folder belongs";
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, toolkit::TDialogKind::Error);
    // Only the start of the error text is fixed; the rest names the path.
    EXPECT_EQ(dialogs[0].text.rfind("Cannot create file \"", 0), 0u);
    // Probing and its display are the same as before the attempt.
    ExpectMode({0, 1});
}

}  // namespace
}  // namespace monitor::testing
