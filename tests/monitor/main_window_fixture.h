/*
 * Provides the shared fixture for the main-window tests. SetUp makes the manual clock the process
 * clock, moves into a fresh temporary directory, routes dialogs and beeps into fields, and builds
 * a TForm1 around a scripted echo client whose raw pointer it keeps. Tick sets both probe outcomes
 * and then clicks Button1, so a test drives the form one tick at a time. TearDown undoes SetUp in
 * reverse, destroying the form first, while the hooks, directory and clock it may use still exist.
 */
#pragma once

#include "log/log_window.h"
#include "manual_clock.h"
#include "monitor/ping_form.h"
#include "rtl/clock.h"
#include "scripted_echo_client.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/memo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace monitor::testing {

// These three addresses are handed to every form these tests build, including forms that tests
// rebuild themselves.
inline const TMonitorSettings TestSettings{"10.77.1.2", "host2.test", "192.0.2.1"};

// A main window on a manual clock, with a scripted echo client, boxes and
// beeps captured, started in a fresh temporary directory.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::SetClock(&clock);
        FPreviousDir = std::filesystem::current_path();
        workDir = std::filesystem::temp_directory_path() /
                  ("tvmon-" + std::to_string(getpid()) + "-" + std::to_string(++FRuns));
        std::filesystem::create_directories(workDir);
        std::filesystem::current_path(workDir);
        toolkit::SetDialogHook([this](toolkit::TDialogKind kind, const std::string& text) {
            dialogs.push_back({kind, text});
        });
        toolkit::SetBeepHook([this] { ++beeps; });
        auto scripted = std::make_unique<TScriptedEchoClient>();
        client = scripted.get();
        form = std::make_unique<TForm1>(TestSettings, std::move(scripted));
    }

    void TearDown() override {
        form.reset();
        toolkit::SetDialogHook({});
        toolkit::SetBeepHook({});
        std::filesystem::current_path(FPreviousDir);
        std::filesystem::remove_all(workDir);
        rtl::SetClock(nullptr);
    }

    // One tick with the given outcomes of probe 1 and probe 2.
    void Tick(TEchoOutcome first, TEchoOutcome second) {
        // The script is set before the click, so the two probes the click runs take these
        // outcomes.
        client->Script({first, second});
        form->Button1Click();
    }
    void TickDown() { Tick(TEchoOutcome::Unanswered(), TEchoOutcome::Unanswered()); }
    void TickUp() { Tick(TEchoOutcome::Answer(10), TEchoOutcome::Answer(20)); }
    // Milliseconds are truncated, so 1.9999 s advances the clock by 1999 ms.
    void AdvanceSeconds(double seconds) { clock.Advance(static_cast<std::int64_t>(seconds * 1000)); }

    TMonitorState& State() { return form->State(); }
    std::vector<std::string> LogLines() { return form->Form2().Memo1->Lines(); }

    struct TDialog {
        toolkit::TDialogKind kind;
        std::string text;
    };

    testsupport::TManualClock clock;
    std::filesystem::path workDir;
    std::vector<TDialog> dialogs;
    int beeps = 0;
    // This pointer is owned by form and is valid only while that form lives. A test that rebuilds
    // the form must point it at the new client.
    TScriptedEchoClient* client = nullptr;
    std::unique_ptr<TForm1> form;

private:
    std::filesystem::path FPreviousDir;
    // This counter is static, so it carries across tests and keeps the directory names distinct.
    static inline int FRuns = 0;
};

}  // namespace monitor::testing
