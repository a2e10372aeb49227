#pragma once

#include "log/log_window.h"
#include "manual_clock.h"
#include "test_files.h"
#include "toolkit/dialogs.h"
#include "toolkit/memo.h"
#include "toolkit/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace logtest {

struct TDialog {
    toolkit::TDialogKind kind;
    std::string text;
    int linesWhenShown;
    friend bool operator==(const TDialog&, const TDialog&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TDialog& dialog) {
    return out << (dialog.kind == toolkit::TDialogKind::Error ? "error: " : "message: ") << dialog.text << " ("
               << dialog.linesWhenShown << " lines)";
}

inline TDialog ErrorBox(const std::string& text, int linesWhenShown) {
    return {toolkit::TDialogKind::Error, text, linesWhenShown};
}

inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A log window whose start directory the test chooses, on a clock that
// stands still until the test moves it, in the C locale so that the
// system's error texts are the English ones. Message boxes are recorded
// instead of shown; OnDialog runs inside the box, as a timer tick would
// while it is open.
class LogWindowFaults : public testing::Test {
protected:
    LogWindowFaults() {
        toolkit::SetDialogHook([this](toolkit::TDialogKind kind, const std::string& text) {
            FDialogs.push_back({kind, text, FForm->Memo1->Count()});
            if (OnDialog) OnDialog();
        });
    }
    ~LogWindowFaults() override { toolkit::SetDialogHook({}); }

    tarvolinlog::TForm2& OpenWindow(const std::string& workDir) {
        FForm = std::make_unique<tarvolinlog::TForm2>(FTotals, workDir, [this] { return FAutosave; });
        FDialogs.clear();
        return *FForm;
    }
    void AddLines(int count, const std::string& prefix = "line ") {
        for (int i = 1; i <= count; ++i) FForm->Memo1->Append(prefix + std::to_string(i));
    }
    // One tick of the timer at the given local time.
    void Tick(toolkit::TTimer* tarvolinlog::TForm2::*timer, const rtl::TDateTime& now) {
        FClock.SetNow(now);
        ((*FForm).*timer)->Fire();
    }

    const rtltest::TLocaleScope FLocale{"C"};
    testsupport::TManualClock FClock{{2026, 12, 15, 12, 0, 0, 0}};
    const rtltest::TTempDir FDir;
    tarvolinlog::TDayTotals FTotals;
    bool FAutosave = true;
    std::unique_ptr<tarvolinlog::TForm2> FForm;
    std::vector<TDialog> FDialogs;
    std::function<void()> OnDialog;
};

}  // namespace logtest
