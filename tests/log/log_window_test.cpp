/*
 * Tests the log window one feature at a time. The features are its designed layout, the summary
 * label that Timer3 refreshes from the shared day totals, Clear log and Daily loss reset, and
 * Close log. The rest are Save log, the nightly autosave with the Timer1/Timer2 gate around it,
 * writes into a missing start folder, and the Print fallback to log.tmp. The LogWindow fixture
 * gives each test a fresh temporary folder and a manual clock standing at 15/12/2026 12:00:00. It
 * also installs a dialog hook that records every box with the number of memo lines when it
 * appears, so a test can tell which changes came before the box.
 */
#include "log/log_window.h"
#include "log/summary_text.h"
#include "manual_clock.h"
#include "rtl/date_time_text.h"
#include "rtl/file_errors.h"
#include "test_files.h"
#include "toolkit/button.h"
#include "toolkit/dialogs.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/timer.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include <memory>

namespace {

using rtltest::ReadFile;
using tarvolinlog::TDayTotals;
using tarvolinlog::TForm2;
using toolkit::TDialogKind;

// Compared whole through the defaulted ==, so a list of expected boxes checks kind, text and line
// count together.
struct TDialog {
    TDialogKind kind;
    std::string text;
    int linesWhenShown;
    friend bool operator==(const TDialog&, const TDialog&) = default;
};

// Lets gtest print both sides of a failed box comparison.
std::ostream& operator<<(std::ostream& out, const TDialog& dialog) {
    return out << (dialog.kind == TDialogKind::Error ? "error: " : "message: ") << dialog.text << " ("
               << dialog.linesWhenShown << " lines)";
}

// The label text whenever the totals are zero.
const std::string kNoInterruptions = tarvolinlog::NoInterruptionsSummary;

// A log window over a temporary start directory, on a clock that stands
// still at 15/12/2026 12:00:00 until a test moves it. Message boxes are
// recorded instead of shown, with the number of log lines at that moment.
class LogWindow : public testing::Test {
protected:
    LogWindow() {
        // The hook reads FForm when a box appears, so boxes are only expected while a window
        // exists.
        toolkit::SetDialogHook([this](TDialogKind kind, const std::string& text) {
            FDialogs.push_back({kind, text, FForm->Memo1->Count()});
        });
    }
    // Removes the hook so no later code calls into this destroyed fixture.
    ~LogWindow() override { toolkit::SetDialogHook({}); }

    // Replaces the window; the new one writes under workDir instead of FDir.
    void UseWorkDir(const std::string& workDir) {
        FForm = std::make_unique<TForm2>(FTotals, workDir, [this] { return FAutosave; });
    }
    void AddLines(int count) {
        for (int i = 1; i <= count; ++i) FForm->Memo1->Append("line " + std::to_string(i));
    }
    // A path inside FDir's log folder.
    std::string LogFile(const std::string& name) const { return FDir / ("TarvolinLogs/" + name); }

    // Set first so the system's error texts come out in English.
    const rtltest::TLocaleScope FLocale{"C"};
    testsupport::TManualClock FClock{{2026, 12, 15, 12, 0, 0, 0}};
    const rtltest::TTempDir FDir;
    TDayTotals FTotals;
    bool FAutosave = true;
    // Declared after FTotals, FDir and FAutosave so they exist before the window that uses them;
    // the lambda reads FAutosave on each call, so changing it later takes effect.
    std::unique_ptr<TForm2> FForm = std::make_unique<TForm2>(FTotals, FDir.Path(), [this] { return FAutosave; });
    std::vector<TDialog> FDialogs;
};

TEST_F(LogWindow, WindowAndControlsAsDesigned) {
    TForm2& form = *FForm;
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Caption(), "Tarvolin v. 3.0 - Internet Interruption Log");
    EXPECT_EQ(form.size(), QSize(651, 331));
    // Equal limits fix the window's size.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // The outer size adds the frame: 16 pixels wider and 39 taller than the 651 by 331 client
    // area.
    EXPECT_EQ(form.OuterWidth(), 667);
    EXPECT_EQ(form.OuterHeight(), 370);
    EXPECT_EQ(form.Color(), toolkit::clSkyBlue);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.font().pixelSize(), 11);

    EXPECT_EQ(form.Label2->Caption(), "Internet interruption log");
    EXPECT_EQ(form.Label2->geometry(), QRect(208, 8, 236, 23));
    EXPECT_EQ(form.Label2->font().pixelSize(), 19);
    EXPECT_TRUE(form.Label2->font().bold());
    EXPECT_EQ(form.Label2->palette().color(QPalette::WindowText), toolkit::clPurple.ToQColor());
    EXPECT_EQ(form.Label1->Caption(), "ghjksdfg");
    EXPECT_EQ(form.Label1->pos(), QPoint(26, 40));
    EXPECT_TRUE(form.Label1->AutoSize());
    EXPECT_EQ(form.Label1->font().pixelSize(), 16);
    EXPECT_EQ(form.Label1->palette().color(QPalette::WindowText), toolkit::clRed.ToQColor());

    EXPECT_EQ(form.Memo1->geometry(), QRect(26, 72, 601, 177));
    EXPECT_EQ(form.Memo1->Count(), 0);
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->maximumBlockCount(), 0);
    EXPECT_EQ(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.Memo1->font().pixelSize(), 16);
    EXPECT_TRUE(form.Memo1->font().bold());

    struct TButtonCase {
        toolkit::TButton* button;
        QRect place;
        const char* caption;
        const char* hint;
    };
    // Every visible button's place, caption and tool tip; Daily loss reset has no tip.
    const TButtonCase buttons[] = {
        {form.btnSave, {26, 274, 105, 49}, "Save log", "Save current log"},
        {form.btnPrint, {152, 274, 105, 49}, "Print log", "Prints current log"},
        {form.btnLoss, {280, 274, 105, 49}, "Daily loss reset", ""},
        {form.btnClear, {408, 274, 97, 49}, "Clear log", "Clear current log"},
        {form.btnExit, {522, 274, 105, 49}, "Close log", "Close log window"},
    };
    for (const TButtonCase& b : buttons) {
        EXPECT_EQ(b.button->geometry(), b.place) << b.caption;
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->toolTip().toStdString(), b.hint) << b.caption;
        EXPECT_EQ(b.button->font().pixelSize(), 16) << b.caption;
        EXPECT_TRUE(b.button->font().bold()) << b.caption;
        EXPECT_FALSE(b.button->isHidden()) << b.caption;
    }
    EXPECT_TRUE(form.btnLoss->WordWrap());
    // The autosave button exists but stays hidden.
    EXPECT_TRUE(form.btnAutosave->isHidden());
    EXPECT_EQ(form.btnAutosave->geometry(), QRect(112, 8, 75, 25));

    std::vector<QWidget*> tabOrder;
    // Walks the focus chain from btnExit, keeping visible widgets that take tab focus, until six
    // are found; the sixth being btnExit again shows the five buttons form a closed loop in this
    // order.
    for (QWidget* widget = form.btnExit; tabOrder.size() < 6; widget = widget->nextInFocusChain())
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->isHidden() && widget != &form)
            tabOrder.push_back(widget);
    EXPECT_EQ(tabOrder, (std::vector<QWidget*>{form.btnExit, form.btnSave, form.btnPrint, form.btnClear,
                                                form.btnLoss, form.btnExit}));
    // btnExit holds focus when the window opens.
    EXPECT_EQ(form.focusWidget(), form.btnExit);

    struct TTimerCase {
        toolkit::TTimer* timer;
        int interval;
    };
    // Intervals in milliseconds: Timer2 every 55 s, just under a minute, the others every second;
    // all three run from the start.
    for (const TTimerCase& t : {TTimerCase{form.Timer1, 1000}, {form.Timer2, 55000}, {form.Timer3, 1000}}) {
        EXPECT_EQ(t.timer->Interval(), t.interval);
        EXPECT_TRUE(t.timer->Enabled());
    }
}

TEST_F(LogWindow, SummaryFollowsTheTotalsOnEveryTick) {
    // With zero totals the label shows the no-interruption text.
    FForm->Timer3->Fire();
    EXPECT_EQ(FForm->Label1->Caption(), kNoInterruptions);
    FTotals = {7, 0, 0, 7};
    FForm->Timer3->Fire();
    // Zero hours are left out, but zero minutes are printed.
    EXPECT_EQ(FForm->Label1->Caption(), "Today Internet was out for 0 minute(s) 7 second(s) in total");
}

TEST_F(LogWindow, DailyLossResetKeepsTheLinesAndClearLogKeepsTheTotals) {
    AddLines(3);
    FTotals = {3725, 1, 2, 5};
    FForm->Timer3->Fire();

    // Clear log empties the memo but leaves the totals and the label as they were.
    FForm->btnClear->PerformClick();
    EXPECT_EQ(FForm->Memo1->Count(), 0);
    EXPECT_EQ(FTotals.dayTotalSeconds, 3725);
    EXPECT_EQ(FForm->Label1->Caption(), "Today Internet was out for 1 hour(s) 2 minute(s) 5 second(s) in total");

    AddLines(2);
    // Daily loss reset zeroes the total and its three parts, keeps the lines, and refreshes the
    // label at once, without a Timer3 tick.
    FForm->btnLoss->PerformClick();
    EXPECT_EQ(FForm->Memo1->Lines(), (std::vector<std::string>{"line 1", "line 2"}));
    EXPECT_EQ(FTotals.dayTotalSeconds, 0);
    EXPECT_EQ(FTotals.dayHours + FTotals.dayMinutes + FTotals.daySeconds, 0);
    EXPECT_EQ(FForm->Label1->Caption(), kNoInterruptions);
    EXPECT_TRUE(FDialogs.empty());
}

TEST_F(LogWindow, CloseLogHidesAndKeepsEverything) {
    FForm->ShowCentered();
    AddLines(2);
    // Close only hides: the lines stay and all three timers keep running.
    FForm->btnExit->PerformClick();
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_EQ(FForm->Memo1->Count(), 2);
    EXPECT_TRUE(FForm->Timer1->Enabled() && FForm->Timer2->Enabled() && FForm->Timer3->Enabled());
}

TEST_F(LogWindow, SaveLogOnAnEmptyLog) {
    // Even with no lines the save writes a file.
    FForm->btnSave->PerformClick();
    // The temporary name is the save's date and time: 15/12/2026 12:00:00 gives "15122026 120000".
    const std::string base = LogFile("15122026 120000_temp");
    EXPECT_EQ(FForm->logBaseName(), base);
    EXPECT_EQ(ReadFile(base + ".log"),
              "\r\nOn 15/12/2026 was no Internet interruptions.\r\n\r\n"
              "Temporary log was created by program Quelvaris 15/12/2026 at 12:00:00.\r\n");
    // The blank line and summary also go into the memo, but the closing line naming the program
    // goes only into the file.
    EXPECT_EQ(FForm->Memo1->Lines(), (std::vector<std::string>{"", "On 15/12/2026 was no Internet interruptions."}));
    // Every change is made before the box appears.
    EXPECT_EQ(FDialogs, (std::vector<TDialog>{
                            {TDialogKind::Message, "Log was saved to file \"" + base + ".log\".", 2}}));
}

TEST_F(LogWindow, SaveLogTwiceInOneSecondReplacesTheFileWithBothSaves) {
    AddLines(2);
    FTotals = {125, 0, 2, 5};
    // Direct calls in the same second, so both saves use one file name.
    FForm->btnSaveClick();
    FForm->btnSaveClick();
    const std::string sentence = "On 15/12/2026 Internet was out for 2 minute(s) 5 second(s) in total.";
    const std::string footer = "Temporary log was created by program Quelvaris 15/12/2026 at 12:00:00.";
    // The second save replaces the first file with the memo as it then stood: 2 lines plus both
    // appended pairs, then one footer. 125 s prints as 2 minute(s) 5 second(s).
    EXPECT_EQ(ReadFile(LogFile("15122026 120000_temp.log")),
              "line 1\r\nline 2\r\n\r\n" + sentence + "\r\n\r\n" + sentence + "\r\n\r\n" + footer + "\r\n");
    // 2 lines plus 2 appended by each save.
    EXPECT_EQ(FForm->Memo1->Count(), 6);
    EXPECT_EQ(FTotals.dayTotalSeconds, 125);
    EXPECT_EQ(FDialogs.size(), 2u);
    // The log folder's first entry is that one temporary file.
    EXPECT_EQ(std::filesystem::directory_iterator(FDir / "TarvolinLogs")->path().filename(),
              "15122026 120000_temp.log");
}

TEST_F(LogWindow, DailyAutosaveAtOneMinutePastMidnight) {
    struct TCase {
        int lines;
        bool autosave;
        bool written;
    };
    // Three lines with autosave on write nothing, four lines do, and four with autosave off write
    // nothing; the flag reaches the window through the lambda.
    for (const TCase c : {TCase{3, true, false}, {4, true, true}, {4, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, autosave " << c.autosave);
        // A fresh folder per case, so an earlier case's log folder cannot spoil the existence
        // check.
        const rtltest::TTempDir workDir;
        UseWorkDir(workDir.Path());
        FAutosave = c.autosave;
        AddLines(c.lines);
        FTotals = {3725, 1, 2, 5};
        // 00:01 on New Year's Day, so the file is named for 31/12/2026.
        FClock.SetNow({2027, 1, 1, 0, 1, 0, 0});

        FForm->Timer1->Fire();
        // Timer1 switches off after its minute-1 tick whether or not anything was written.
        EXPECT_FALSE(FForm->Timer1->Enabled());
        const std::string file = workDir / "TarvolinLogs/31122026_daily.log";
        if (c.written) {
            EXPECT_EQ(ReadFile(file),
                      "line 1\r\nline 2\r\nline 3\r\nline 4\r\n\r\n"
                      "On 31/12/2026 Internet was out for 1 hour(s) 2 minute(s) 5 second(s) in total.\r\n\r\n"
                      "Daily log for 31/12/2026 was created by program Quelvaris 01/01/2027 at 00:01:00.\r\n");
            EXPECT_EQ(FForm->logBaseName(), workDir / "TarvolinLogs/31122026_daily");
            EXPECT_EQ(FForm->Memo1->Count(), 0);
            EXPECT_EQ(FTotals.dayTotalSeconds + FTotals.dayHours + FTotals.dayMinutes + FTotals.daySeconds, 0);
            // With the totals zeroed, the next Timer3 tick shows the no-interruption text.
            FForm->Timer3->Fire();
            EXPECT_EQ(FForm->Label1->Caption(), kNoInterruptions);
        } else {
            // Without a write the log folder is never created.
            EXPECT_FALSE(std::filesystem::exists(workDir / "TarvolinLogs"));
            EXPECT_EQ(FForm->logBaseName(), "");
            EXPECT_EQ(FForm->Memo1->Count(), c.lines);
            EXPECT_EQ(FTotals.dayTotalSeconds, 3725);
        }
        EXPECT_TRUE(FDialogs.empty());
    }
}

TEST_F(LogWindow, Timer1IsOffFromMinuteOneUntilTimer2SeesMinuteThree) {
    AddLines(4);
    struct TStep {
        toolkit::TTimer* TForm2::*timer;
        rtl::TDateTime now;
        bool timer1Enabled;
    };
    // Minute 1 counts only in hour 0. Timer1 goes off at 00:01:00, a Timer2 tick at 00:02 leaves
    // it off, one in minute 3 turns it on, and a Timer1 tick at 00:04 does not save again.
    const TStep steps[] = {
        {&TForm2::Timer1, {2026, 12, 15, 12, 1, 0, 0}, true},  // minute 1 of another hour
        {&TForm2::Timer1, {2026, 12, 16, 0, 0, 59, 0}, true},
        {&TForm2::Timer1, {2026, 12, 16, 0, 1, 0, 0}, false},
        {&TForm2::Timer2, {2026, 12, 16, 0, 2, 10, 0}, false},
        {&TForm2::Timer2, {2026, 12, 16, 0, 3, 5, 0}, true},
        {&TForm2::Timer2, {2026, 12, 16, 0, 3, 59, 0}, true},
        {&TForm2::Timer1, {2026, 12, 16, 0, 4, 0, 0}, true},
    };
    for (const TStep& step : steps) {
        FClock.SetNow(step.now);
        ((*FForm).*step.timer)->Fire();
        EXPECT_EQ(FForm->Timer1->Enabled(), step.timer1Enabled) << rtl::TimestampText(step.now);
    }
    // The four lines were cleared by the single save at 00:01.
    EXPECT_EQ(FForm->Memo1->Count(), 0) << "the autosave ran once, at 00:01";
}

TEST_F(LogWindow, UnwritableStartDirectoryReportsAndKeepsTheState) {
    // This folder is never created, so every write reports a missing file or directory.
    const std::string workDir = FDir / "gone";
    UseWorkDir(workDir);
    AddLines(4);
    FTotals = {40, 0, 0, 40};
    const std::string cannot = "Cannot create file \"" + workDir;
    const std::string reason = "\". No such file or directory.";

    // Through the button the failure becomes an error box; the memo grows from 4 to 8 lines
    // because the save appends before writing.
    FForm->btnSave->PerformClick();
    EXPECT_EQ(FForm->logBaseName(), workDir + "/TarvolinLogs/15122026 120000_temp");
    EXPECT_EQ(FForm->Memo1->Count(), 8);
    // Called directly, the same failure reaches the caller as an exception with no box, and the
    // memo grows again, to 12.
    EXPECT_THROW(FForm->btnSaveClick(), rtl::EFCreateError) << "a direct caller (closing) must see the failure";
    EXPECT_EQ(FForm->Memo1->Count(), 12);

    FClock.SetNow({2026, 12, 16, 0, 1, 30, 0});
    // The autosave fails too but still turns Timer1 off and sets logBaseName, keeping the lines
    // and totals.
    FForm->Timer1->Fire();
    EXPECT_FALSE(FForm->Timer1->Enabled());
    EXPECT_EQ(FForm->logBaseName(), workDir + "/TarvolinLogs/15122026_daily");
    EXPECT_EQ(FForm->Memo1->Count(), 16);
    EXPECT_EQ(FTotals.dayTotalSeconds, 40);
    EXPECT_EQ(FTotals.daySeconds, 40);

    // A failed print appends no lines.
    FForm->btnPrint->PerformClick();
    EXPECT_EQ(FForm->Memo1->Count(), 16);

    // Three boxes in all: for the button save, the autosave and Print, each with the line count of
    // its moment.
    EXPECT_EQ(FDialogs, (std::vector<TDialog>{
                            {TDialogKind::Error, cannot + "/TarvolinLogs/15122026 120000_temp.log" + reason, 8},
                            {TDialogKind::Error, cannot + "/TarvolinLogs/15122026_daily.log" + reason, 16},
                            {TDialogKind::Error, cannot + "/log.tmp" + reason, 16},
                        }));
}

TEST_F(LogWindow, PrintFallbackWritesTheLinesToLogTmp) {
    // With no lines, log.tmp is written empty.
    FForm->btnPrint->PerformClick();
    EXPECT_EQ(ReadFile(FDir / "log.tmp"), "");

    AddLines(2);
    // Selects the whole text first, to show that printing moves the cursor to the start and drops
    // the selection.
    QTextCursor selection = FForm->Memo1->textCursor();
    selection.select(QTextCursor::Document);
    FForm->Memo1->setTextCursor(selection);
    FForm->btnPrint->PerformClick();
    // Each line is written with a CRLF ending.
    EXPECT_EQ(ReadFile(FDir / "log.tmp"), "line 1\r\nline 2\r\n");
    EXPECT_EQ(FForm->Memo1->textCursor().position(), 0);
    EXPECT_FALSE(FForm->Memo1->textCursor().hasSelection());
    EXPECT_EQ(FForm->Memo1->Count(), 2);
    // Print neither sets a log base name nor creates the log folder.
    EXPECT_EQ(FForm->logBaseName(), "");
    EXPECT_FALSE(std::filesystem::exists(FDir / "TarvolinLogs"));

    const std::string message = "Printing function is not working yet. Log was saved as log.tmp instead... ";
    // The same message both times, shown after the write, with 0 and then 2 lines.
    EXPECT_EQ(FDialogs, (std::vector<TDialog>{{TDialogKind::Message, message, 0}, {TDialogKind::Message, message, 2}}));
}

}  // namespace
