#pragma once

#include "icmp/icmp_client.h"
#include "monitor/monitor_settings.h"
#include "monitor/monitor_state.h"
#include "toolkit/color.h"
#include "toolkit/form.h"

#include <cstdint>
#include <memory>
#include <string>

namespace toolkit {
class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TMemo;
class TTimer;
}  // namespace toolkit

namespace tarvolinlog {
class TForm2;
}

namespace monitor {

// The main window: the probe cycle, the outage tracking and the mode
// switches. Every handler runs on the user-interface thread through the
// toolkit's handler gate, so none of them ever interrupts another. The
// handlers and controls are public so that tests can drive the window as the
// timer and the user would.
class TForm1 : public toolkit::TForm {
    Q_OBJECT

public:
    // echoClient: the client through which both targets are probed; a fresh
    // one when none is given.
    explicit TForm1(TMonitorSettings settings, std::unique_ptr<icmp::TIcmpClient> echoClient = nullptr,
                    QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    // The probe cycle, run by every tick of PingTimer1.
    void Button1Click();
    // The outage tracking after a tick judged down, and after one judged up.
    void btnInetNoClick();
    void btnInetYesClick();
    void btnStartClick();
    void btnTestClick();
    void btnLogClick();
    void FormClose();

    TMonitorState& State() { return FState; }
    const TMonitorSettings& Settings() const { return FSettings; }
    icmp::TIcmpClient& IcmpClient1() { return *FIcmpClient1; }
    tarvolinlog::TForm2& Form2() { return *FForm2; }

    toolkit::TButton* btnStart;
    toolkit::TButton* btnTest;
    toolkit::TMemo* Memo1;
    toolkit::TMemo* Memo2;
    toolkit::TLabel* Label1;
    toolkit::TLabel* Label2;
    toolkit::TLabel* Label6;
    toolkit::TEdit* edtStarted;
    toolkit::TLabel* Label3;
    toolkit::TLabel* Label4;
    toolkit::TEdit* edtFrom;
    toolkit::TLabel* Label5;
    toolkit::TEdit* edtTo;
    toolkit::TButton* btnLog;
    toolkit::TCheckBox* cbAlarm;
    toolkit::TCheckBox* cbAutosave;
    toolkit::TCheckBox* cbThreshold;
    toolkit::TTimer* PingTimer1;

private:
    struct TProbe;

    void CreateControls();
    void Probe(const TProbe& probe);
    void LogOutage();
    void LogShortOutage();
    void SplitDayTotal();
    void ApplyModeDisplay();
    void AppendLogLine(const std::string& line);

    TMonitorState FState;
    const TMonitorSettings FSettings;
    std::unique_ptr<icmp::TIcmpClient> FIcmpClient1;
    std::unique_ptr<tarvolinlog::TForm2> FForm2;
};

}  // namespace monitor
