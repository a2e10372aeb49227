#include "log/log_window.h"

#include "log/log_file_texts.h"
#include "log/summary_text.h"
#include "rtl/clock.h"
#include "rtl/create_dir.h"
#include "rtl/date_arithmetic.h"
#include "rtl/date_time_text.h"
#include "rtl/text_file.h"
#include "toolkit/button.h"
#include "toolkit/dialogs.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/timer.h"

namespace tarvolinlog {

namespace {

using toolkit::TButton;
using toolkit::TFont;

constexpr TFont ButtonFont{16, true, toolkit::clWindowText};

TButton* MakeButton(QWidget* parent, int left, int width, const std::string& caption, const std::string& hint) {
    auto* button = new TButton(parent, left, 274, width, 49, caption);
    button->SetFont(ButtonFont);
    if (!hint.empty()) button->SetHint(hint);
    return button;
}

// Each date and time is read from the clock at the moment its text is made.
std::string TodayText() { return rtl::DateText(rtl::Clock().Now()); }
std::string YesterdayText() { return rtl::DateText(rtl::IncDay(rtl::Clock().Now(), -1)); }
std::string TimeNowText() { return rtl::TimeText(rtl::Clock().Now()); }

}  // namespace

TForm2::TForm2(TDayTotals& totals, std::string workDir, std::function<bool()> isAutosaveChecked, QWidget* parent)
    : toolkit::TForm(parent),
      FTotals(totals),
      FWorkDir(std::move(workDir)),
      FIsAutosaveChecked(std::move(isAutosaveChecked)) {
    SetCaption("Tarvolin v. 3.0 - Internet Interruption Log");
    SetFixedClientSize(651, 331);
    SetOuterSize(667, 370);
    SetColor(toolkit::clSkyBlue);
    SetDefaultFont(TFont{});

    Label2 = new toolkit::TLabel(this, 208, 8, 236, 23, "Internet interruption log");
    Label2->SetFont(TFont{19, true, toolkit::clPurple});
    Label1 = new toolkit::TLabel(this, 26, 40, 70, 19, "ghjksdfg");
    Label1->SetFont(TFont{16, true, toolkit::clRed});
    Label1->SetAutoSize(true);

    Memo1 = new toolkit::TMemo(this, 26, 72, 601, 177);
    Memo1->SetFont(TFont{16, true, toolkit::clWindowText});
    // The log keeps every line until it is saved and cleared.
    Memo1->SetMaxLines(0);
    Memo1->SetScrollBars(true);
    Memo1->SetTabStop(false);

    btnSave = MakeButton(this, 26, 105, "Save log", "Save current log");
    btnPrint = MakeButton(this, 152, 105, "Print log", "Prints current log");
    btnLoss = MakeButton(this, 280, 105, "Daily loss reset", "");
    btnLoss->SetWordWrap(true);
    btnClear = MakeButton(this, 408, 97, "Clear log", "Clear current log");
    btnExit = MakeButton(this, 522, 105, "Close log", "Close log window");
    btnAutosave = new TButton(this, 112, 8, 75, 25, "btnAutosave");
    btnAutosave->setFocusPolicy(Qt::NoFocus);
    btnAutosave->hide();

    setTabOrder(btnExit, btnSave);
    setTabOrder(btnSave, btnPrint);
    setTabOrder(btnPrint, btnClear);
    setTabOrder(btnClear, btnLoss);
    btnExit->setFocus();

    connect(btnSave, &TButton::Click, this, &TForm2::btnSaveClick);
    connect(btnPrint, &TButton::Click, this, &TForm2::btnPrintClick);
    connect(btnLoss, &TButton::Click, this, &TForm2::btnLossClick);
    connect(btnClear, &TButton::Click, this, &TForm2::btnClearClick);
    connect(btnExit, &TButton::Click, this, &TForm2::btnExitClick);
    connect(btnAutosave, &TButton::Click, this, &TForm2::btnAutosaveClick);

    Timer1 = new toolkit::TTimer(this, 1000);
    Timer2 = new toolkit::TTimer(this, 55000);
    Timer3 = new toolkit::TTimer(this, 1000);
    connect(Timer1, &toolkit::TTimer::Timer, this, &TForm2::Timer1Timer);
    connect(Timer2, &toolkit::TTimer::Timer, this, &TForm2::Timer2Timer);
    connect(Timer3, &toolkit::TTimer::Timer, this, &TForm2::Timer3Timer);
}

std::string TForm2::LogFolder() const { return tarvolinlog::LogFolder(FWorkDir); }

// At the first tick in minute 00:01 the timer switches itself off, so the
// day is closed at most once a night; Timer2 switches it on again at 00:03.
void TForm2::Timer1Timer() {
    const rtl::TDateTime now = rtl::Clock().Now();
    if (now.Hour != 0 || now.Minute != 1) return;
    Timer1->SetEnabled(false);
    if (Memo1->Count() > 3) btnAutosaveClick();
}

void TForm2::Timer2Timer() {
    const rtl::TDateTime now = rtl::Clock().Now();
    if (now.Hour == 0 && now.Minute == 3) Timer1->SetEnabled(true);
}

void TForm2::Timer3Timer() { Label1->SetCaption(SummaryLabelText(FTotals)); }

// The summary and footer go into the file and come out of the window again,
// all but the empty line and the summary, which stay as a record of the
// save. When the write fails nothing is taken out, and the exception reaches
// the error box (also when the main window saves at closing).
void TForm2::btnSaveClick() {
    const std::string folder = LogFolder();
    rtl::CreateDir(folder);
    FLogBaseName = TemporaryLogBaseName(folder, rtl::DateTimeStamp(rtl::Clock().Now()));
    Memo1->Append("");
    Memo1->Append(SummarySentence(FTotals, TodayText()));
    Memo1->Append("");
    const std::string today = TodayText();
    Memo1->Append(TemporaryLogFooter(today, TimeNowText()));
    rtl::SaveLinesToFile(FLogBaseName + ".log", Memo1->Lines());
    Memo1->DeleteLast();
    Memo1->DeleteLast();
    toolkit::ShowMessage(SavedMessage(FLogBaseName + ".log"));
}

// The lines and the day's totals are dropped only once the file is written;
// a failed write keeps them for the next daily log.
void TForm2::btnAutosaveClick() {
    if (!FIsAutosaveChecked()) return;
    const std::string folder = LogFolder();
    rtl::CreateDir(folder);
    FLogBaseName = DailyLogBaseName(folder, rtl::DateStamp(rtl::IncDay(rtl::Clock().Now(), -1)));
    Memo1->Append("");
    Memo1->Append(SummarySentence(FTotals, YesterdayText()));
    Memo1->Append("");
    const std::string yesterday = YesterdayText();
    const std::string today = TodayText();
    Memo1->Append(DailyLogFooter(yesterday, today, TimeNowText()));
    rtl::SaveLinesToFile(FLogBaseName + ".log", Memo1->Lines());
    Memo1->Clear();
    FTotals.Reset();
}

void TForm2::btnPrintClick() {
    Memo1->FocusAndCaretToStart();
    rtl::SaveLinesToFile(PrintFileName(FWorkDir), Memo1->Lines());
    toolkit::ShowMessage(PrintMessage);
}

void TForm2::btnLossClick() {
    FTotals.Reset();
    Label1->SetCaption(NoInterruptionsSummary);
}

void TForm2::btnClearClick() { Memo1->Clear(); }

void TForm2::btnExitClick() { hide(); }

}  // namespace tarvolinlog
