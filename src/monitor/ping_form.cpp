#include "monitor/ping_form.h"

#include "icmp/icmp_client.h"
#include "log/log_window.h"
#include "monitor/duration_split.h"
#include "monitor/outage_length.h"
#include "monitor/outage_lines.h"
#include "monitor/probe_texts.h"
#include "netstack/wait_hook.h"
#include "rtl/current_dir.h"
#include "rtl/date_time_text.h"
#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/font.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/timer.h"
#include "toolkit/wait_pump.h"

#include <exception>
#include <utility>

namespace monitor {

using namespace toolkit;

namespace {

constexpr int ProbeTimeoutMs = 9000;
constexpr std::uint32_t SlowReplyMs = 3000;
// The reply lists keep the newest lines only, so weeks of running cost the
// same memory and time as an hour.
constexpr int ReplyListLines = 1000;
// A target that failed more often than this since the last reset makes a
// running outage show its length and sound the alarm.
constexpr int FailuresShown = 4;
constexpr double AlarmAfterSeconds = 60;
constexpr double ShortOutageSeconds = 30;
constexpr std::int32_t TestModeFailCount = 10;

TMemo* CreateReplyList(QWidget* parent, int left, TColor color, const std::string& hint) {
    auto* list = new TMemo(parent, left, 8, 47, 102);
    list->SetFont(TFont{13, true, color});
    list->SetTextColor(color);
    list->SetHint(hint);
    list->SetCentered(true);
    list->SetWordWrap(true);
    list->SetScrollBars(false);
    list->SetTabStop(false);
    list->SetMaxLines(ReplyListLines);
    return list;
}

TLabel* CreateLabel(QWidget* parent, int left, int top, int width, const std::string& caption, TColor color) {
    auto* label = new TLabel(parent, left, top, width, 19, caption);
    label->SetFont(TFont{16, true, color});
    return label;
}

TEdit* CreateTimeBox(QWidget* parent, int top, const std::string& hint) {
    auto* box = new TEdit(parent, 58, top, 179, 22);
    box->SetFont(TFont{12, true});
    box->SetHint(hint);
    return box;
}

TCheckBox* CreateCheckBox(QWidget* parent, int left, int top, int width, int height, const std::string& caption,
                          bool checked, TColor color) {
    auto* box = new TCheckBox(parent, left, top, width, height, caption, checked);
    box->SetFont(TFont{19, false, color});
    return box;
}

}  // namespace

// What distinguishes the two probes of a tick.
struct TForm1::TProbe {
    TMemo* list;
    TColor color;
    const std::string& target;
    std::int32_t& failCount;
    // Only target 1's answer judges the tick up.
    bool answerJudgesUp;
};

TForm1::TForm1(TMonitorSettings settings, std::unique_ptr<icmp::TIcmpClient> echoClient, QWidget* parent)
    : TForm(parent), FSettings(std::move(settings)), FIcmpClient1(std::move(echoClient)) {
    FState.startedAt = rtl::Clock().Now();
    FState.workDir = rtl::GetCurrentDir();

    SetCaption("Tarvolin v. 3.0");
    SetFixedClientSize(246, 410);
    SetOuterSize(262, 449);
    SetColor(clSkyBlue);
    SetDefaultFont(TFont{11, false, clWindowText});
    CreateControls();

    if (!FIcmpClient1) FIcmpClient1 = std::make_unique<icmp::TIcmpClient>();
    FIcmpClient1->SetHost(FSettings.designerHost);
    FIcmpClient1->SetProtocol(1);
    FIcmpClient1->SetProtocolIPv6(58);

    PingTimer1 = new TTimer(this, 1000);
    connect(PingTimer1, &TTimer::Timer, this, &TForm1::Button1Click);
    connect(this, &TForm::CloseRequested, this, &TForm1::FormClose);

    // A probe may wait 9 s for its reply; meanwhile the windows keep painting
    // and answering the desktop, while clicks and ticks wait for the gate.
    netstack::SetWaitHook(ProcessNonInputEvents);

    FormCreate();
    FForm2 = std::make_unique<tarvolinlog::TForm2>(FState, FState.workDir, [this] { return cbAutosave->Checked(); });
}

TForm1::~TForm1() { netstack::SetWaitHook({}); }

void TForm1::CreateControls() {
    btnStart = new TButton(this, 8, 8, 89, 65, "Stop ping");
    btnStart->SetFont(TFont{16, true, clBlack});
    btnStart->SetWordWrap(true);
    btnStart->SetHint("Start/stop pinging");
    connect(btnStart, &TButton::Click, this, &TForm1::btnStartClick);

    btnTest = new TButton(this, 8, 79, 89, 56, "Test");
    btnTest->SetFont(TFont{16, true, clRed});
    btnTest->SetWordWrap(true);
    btnTest->SetHint("Test of Internet loss");
    connect(btnTest, &TButton::Click, this, &TForm1::btnTestClick);

    Memo1 = CreateReplyList(this, 114, clBlue, "Google reply time in milliseconds");
    Memo2 = CreateReplyList(this, 190, clPurple, "Yandex reply time in milliseconds");
    Label1 = CreateLabel(this, 108, 116, 57, "Google", clBlue);
    Label2 = CreateLabel(this, 192, 116, 41, "Dzen", clPurple);
    Label6 = CreateLabel(this, 8, 155, 145, "Program started: ", clTeal);
    edtStarted = CreateTimeBox(this, 180, "Shows when program was started");
    Label3 = CreateLabel(this, 8, 208, 214, "Internet was interrupted: ", clRed);
    Label4 = CreateLabel(this, 8, 235, 44, "from:", clPurple);
    edtFrom = CreateTimeBox(this, 233, "Date and time when Internet gone");
    Label5 = CreateLabel(this, 29, 260, 23, "to:", clPurple);
    edtTo = CreateTimeBox(this, 261, "Date and time when Internet came back");

    btnLog = new TButton(this, 8, 296, 229, 33, "View full log");
    btnLog->SetFont(TFont{16, true});
    btnLog->SetHint("Open full log");
    connect(btnLog, &TButton::Click, this, &TForm1::btnLogClick);

    cbAlarm = CreateCheckBox(this, 8, 348, 81, 17, "Alarm", false, clRed);
    cbAlarm->SetHint("To give alarm after 60 seconds of Internet loss");
    cbAutosave = CreateCheckBox(this, 105, 344, 138, 25, "Log Autosave", true, clWindowText);
    cbAutosave->SetHint("To autosave daily log");
    cbThreshold = CreateCheckBox(this, 8, 376, 229, 27, "30 sec log threshold", true, clWindowText);

    setTabOrder(btnLog, btnTest);
    setTabOrder(btnTest, btnStart);
    setTabOrder(btnStart, cbAlarm);
    setTabOrder(cbAlarm, cbAutosave);
    setTabOrder(cbAutosave, cbThreshold);
    btnLog->setFocus();
}

void TForm1::FormCreate() {
    SetLeft(PrimaryScreenWidth() - OuterWidth());
    SetTop(0);
}

void TForm1::Button1Click() {
    edtStarted->SetText(rtl::TimestampText(FState.startedAt));
    Probe(TProbe{Memo1, clBlue, FSettings.targetHost1, FState.failCount1, true});
    Probe(TProbe{Memo2, clPurple, FSettings.targetHost2, FState.failCount2, false});
    if (!FState.allOk)
        btnInetNoClick();
    else
        btnInetYesClick();
}

void TForm1::Probe(const TProbe& probe) {
    probe.list->SetTextColor(probe.color);
    FIcmpClient1->SetReceiveTimeout(ProbeTimeoutMs);
    if (FState.isTestMode == 0) FIcmpClient1->SetHost(probe.target);
    if (FState.isTestMode == 1) {
        probe.failCount = TestModeFailCount;
        FState.allOk = false;
    }
    bool answered = false;
    std::uint32_t roundTripMs = 0;
    try {
        FIcmpClient1->Ping(EchoDataText(FIcmpClient1->Host()), 0);
        answered = FIcmpClient1->ReplyStatus().ReplyStatusType() == icmp::TReplyStatusTypes::rsEcho;
        roundTripMs = FIcmpClient1->ReplyStatus().MsRoundTripTime();
    } catch (const std::exception&) {
        // A probe that cannot even be sent (no route, no resolver, the socket
        // refused) is a failed probe: when the network is gone every send
        // fails at once, and dropping those would judge the tick up.
    }
    if (!answered) {
        probe.list->SetTextColor(clRed);
        probe.list->Append(FailedReplyLine);
        ++probe.failCount;
        FState.allOk = false;
        return;
    }
    if (roundTripMs > SlowReplyMs) probe.list->SetTextColor(clRed);
    probe.list->Append(ReplyLine(roundTripMs));
    if (probe.answerJudgesUp && FState.isTestMode == 0) FState.allOk = true;
}

void TForm1::btnInetNoClick() {
    if (FState.inetUp) {
        FState.inetUp = false;
        FState.downSince = rtl::Clock().Now();
        FState.downSinceTick = rtl::Clock().TickCount64();
        FState.fromText = rtl::TimestampText(FState.downSince);
        edtFrom->SetText(FState.fromText);
        AppendLogLine(BeginLine(FState.fromText));
        return;
    }
    if (FState.failCount1 <= FailuresShown && FState.failCount2 <= FailuresShown) return;
    FState.outageSeconds = OutageLength(FState.downSinceTick, rtl::Clock().TickCount64());
    if (cbAlarm->Checked() && FState.outageSeconds > AlarmAfterSeconds) Beep();
    edtTo->SetText(RunningLengthText(FState.outageSeconds));
}

void TForm1::btnInetYesClick() {
    if (FState.inetUp) {
        edtFrom->SetText(FState.fromText);
        edtTo->SetText(FState.toText);
        return;
    }
    FState.inetUp = true;
    FState.backAt = rtl::Clock().Now();
    FState.backAtTick = rtl::Clock().TickCount64();
    FState.toText = rtl::TimestampText(FState.backAt);
    edtTo->SetText(FState.toText);
    FState.outageSeconds = OutageLength(FState.downSinceTick, FState.backAtTick);
    if (FState.outageSeconds > ShortOutageSeconds)
        LogOutage();
    else if (cbThreshold->Checked())
        // The begin line is the last line unless something was logged
        // meanwhile; the short outage leaves no other trace.
        FForm2->Memo1->DeleteLast();
    else
        LogShortOutage();
}

void TForm1::LogOutage() {
    FState.dayTotalSeconds += FState.outageSeconds;
    const TDurationSplit split = SplitDuration(FState.outageSeconds);
    FState.outageHours = split.hours;
    FState.outageRemainder = split.remainder;
    FState.outageMinutes = split.minutes;
    FState.outageRestSeconds = split.seconds;
    SplitDayTotal();
    AppendLogLine(EndLine(FState.toText));
    AppendLogLine(LengthLine(FState.outageSeconds, split));
    AppendLogLine("");
    FState.failCount1 = 0;
    FState.failCount2 = 0;
}

void TForm1::LogShortOutage() {
    FState.dayTotalSeconds += FState.outageSeconds;
    FState.outageRestSeconds = FState.outageSeconds;
    SplitDayTotal();
    AppendLogLine(EndLine(FState.toText));
    AppendLogLine(LengthLine(FState.outageSeconds, TDurationSplit{.seconds = FState.outageRestSeconds}));
    AppendLogLine("");
    FState.failCount1 = 0;
    FState.failCount2 = 0;
}

void TForm1::SplitDayTotal() {
    const TDurationSplit split = SplitDuration(FState.dayTotalSeconds);
    FState.dayHours = split.hours;
    FState.dayMinutes = split.minutes;
    FState.daySeconds = split.seconds;
}

void TForm1::AppendLogLine(const std::string& line) { FForm2->Memo1->Append(line); }

void TForm1::btnStartClick() {
    FState.isPinging = 1 - FState.isPinging;
    ApplyModeDisplay();
}

// Switching the test on while probing is off leaves probing off: the window
// shows the stopped test mode, and the simulated loss starts with Start.
void TForm1::btnTestClick() {
    FState.isTestMode = 1 - FState.isTestMode;
    ApplyModeDisplay();
    if (FState.isTestMode == 0) {
        FState.failCount1 = 0;
        FState.failCount2 = 0;
    }
}

void TForm1::ApplyModeDisplay() {
    const bool pinging = FState.isPinging == 1;
    const bool testing = FState.isTestMode == 1;
    PingTimer1->SetEnabled(pinging);
    btnStart->SetCaption(pinging ? "Stop ping" : "Start ping");
    btnTest->SetCaption(testing ? "Stop test" : "Test");
    if (testing)
        SetColor(pinging ? clRed : clLime);
    else
        SetColor(pinging ? clSkyBlue : clYellow);
}

void TForm1::btnLogClick() {
    FForm2->ShowCentered();
    FForm2->BringToFront();
}

// Probing stops before the log is saved, so no tick can add a line while the
// save box is open that the saved file would miss; the window keeps showing
// its mode, since it is about to go. When the save fails the window stays
// open, so probing resumes as it was.
void TForm1::FormClose() {
    PingTimer1->SetEnabled(false);
    if (cbAutosave->Checked()) {
        try {
            FForm2->btnSaveClick();
        } catch (...) {
            PingTimer1->SetEnabled(FState.isPinging == 1);
            throw;
        }
    }
    FForm2->close();
}

}  // namespace monitor
