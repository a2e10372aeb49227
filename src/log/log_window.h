#pragma once

#include "log/day_totals.h"
#include "toolkit/form.h"

#include <functional>
#include <string>

namespace toolkit {
class TButton;
class TLabel;
class TMemo;
class TTimer;
}  // namespace toolkit

namespace tarvolinlog {

// The interruption log window. It is created hidden at start and lives until
// the program ends; closing it only hides it, so its lines, its summary and
// its timers carry on. The controls are public because the main window writes
// the log lines into Memo1 and calls the handlers directly (Save log at exit).
class TForm2 : public toolkit::TForm {
    Q_OBJECT

public:
    // totals: the day figures of the monitor state, read for the summary and
    // zeroed by "Daily loss reset" and the daily autosave. workDir: the start
    // directory, base of every file written. isAutosaveChecked: reads the main
    // window's "Log Autosave" check box when the daily autosave runs.
    TForm2(TDayTotals& totals, std::string workDir, std::function<bool()> isAutosaveChecked,
           QWidget* parent = nullptr);

    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void btnSaveClick();
    void btnAutosaveClick();
    void btnPrintClick();
    void btnLossClick();
    void btnClearClick();
    void btnExitClick();

    // Full path without ".log" of the last file Save log or the daily
    // autosave set out to write (also when that write failed); empty before.
    const std::string& logBaseName() const { return FLogBaseName; }

    toolkit::TLabel* Label2;
    toolkit::TLabel* Label1;
    toolkit::TMemo* Memo1;
    toolkit::TButton* btnSave;
    toolkit::TButton* btnPrint;
    toolkit::TButton* btnLoss;
    toolkit::TButton* btnClear;
    toolkit::TButton* btnExit;
    toolkit::TButton* btnAutosave;
    toolkit::TTimer* Timer1;
    toolkit::TTimer* Timer2;
    toolkit::TTimer* Timer3;

private:
    std::string LogFolder() const;

    TDayTotals& FTotals;
    const std::string FWorkDir;
    const std::function<bool()> FIsAutosaveChecked;
    std::string FLogBaseName;
};

}  // namespace tarvolinlog
