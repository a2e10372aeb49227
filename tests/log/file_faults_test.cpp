/*
 * Checks the three writers (Save log, the daily autosave and Print log) when a write cannot
 * succeed or meets an unusual folder. The cases are a read-only start folder, a full 16k tmpfs, a
 * plain file where the log folder belongs, an older daily file to replace, and a start folder full
 * of shell characters. TMountScope mounts over a test folder and undoes the mount when its scope
 * ends; those tests need root and skip otherwise. Each TOperation names a writer, its target file
 * and the lines it appends. ExpectFailure opens a fresh window, runs one operation, and checks the
 * single error box and the kept state.
 */
#include "log/log_file_texts.h"
#include "log_window_faults.h"
#include "toolkit/button.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using logtest::ErrorBox;
using logtest::FolderEntries;
using logtest::TDialog;
using rtltest::ReadFile;
using rtltest::WriteFile;
using tarvolinlog::TForm2;

// A file system mounted over a test folder and detached when the scope
// ends, also when the test fails or skips half-way.
class TMountScope {
public:
    // Nothing is mounted yet; Tmpfs or ReadOnly must be called, and their result checked, before
    // the folder changes.
    explicit TMountScope(std::string target) : FTarget(std::move(target)) {}
    // Unmounts only what this scope mounted; MNT_DETACH detaches at once even if the folder is
    // still busy, so the temporary folder can be removed afterwards.
    ~TMountScope() {
        if (FMounted) umount2(FTarget.c_str(), MNT_DETACH);
    }
    // Not copyable, so no second object can unmount the same folder.
    TMountScope(const TMountScope&) = delete;
    TMountScope& operator=(const TMountScope&) = delete;

    // A tmpfs that holds at most `size` (e.g. "16k").
    bool Tmpfs(const std::string& size) {
        // The option string becomes e.g. "size=16k".
        FMounted = mount("tmpfs", FTarget.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
        return Done();
    }
    // The folder itself, read-only: even root cannot create files there. A
    // bind mount takes no file system type; "none" says so without a null
    // pointer, which memory checkers take for a bad argument.
    bool ReadOnly() {
        // A bind mount of the folder onto itself, so that this one folder can then be made
        // read-only.
        FMounted = mount(FTarget.c_str(), FTarget.c_str(), "none", MS_BIND, nullptr) == 0;
        // A bind mount ignores the read-only flag when it is created, so a remount applies it; if
        // that fails, the bind is undone.
        if (FMounted && mount("none", FTarget.c_str(), "none", MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            // umount2 may overwrite errno, so the remount's errno is saved and restored for Done
            // to report.
            const int error = errno;
            umount2(FTarget.c_str(), MNT_DETACH);
            FMounted = false;
            errno = error;
        }
        return Done();
    }
    const std::string& Failure() const { return FFailure; }

private:
    bool Done() {
        // The failure text becomes the skip message.
        if (!FMounted) FFailure = "cannot mount over " + FTarget + ": " + std::strerror(errno);
        return FMounted;
    }

    const std::string FTarget;
    bool FMounted = false;
    std::string FFailure;
};

// One of the three writers, run at 00:01:30 on 16/12/2026 (the first Timer1
// tick of the night) on a window holding a day's total of 1:02:05.
struct TOperation {
    const char* name;
    void (*run)(TForm2&);
    std::string file;                     // under the start directory
    std::vector<std::string> addedLines;  // stay in the log when the write fails
    // When true, the window's logBaseName must equal this file's path without ".log".
    bool setsLogBaseName;
    // The autosave turns Timer1 off whether or not its write succeeds.
    bool leavesTimer1On;
};

// Minute 00:01, so firing Timer1 runs the autosave.
const rtl::TDateTime kFirstTickOfTheNight{2026, 12, 16, 0, 1, 30, 0};
// 3725 s = 1 h 2 min 5 s, the figures in the added lines below.
const tarvolinlog::TDayTotals kTotals{3725, 1, 2, 5};

// The temporary file is named for the date and time of the save, here 16/12/2026 00:01:30.
const TOperation kSaveLog{"Save log",
                          [](TForm2& form) { form.btnSave->PerformClick(); },
                          "TarvolinLogs/16122026 000130_temp.log",
                          {"", "On 16/12/2026 Internet was out for 1 hour(s) 2 minute(s) 5 second(s) in total.", "",
                           "Temporary log was created by program Quelvaris 16/12/2026 at 00:01:30."},
                          true,
                          true};
// Fires Timer1 directly; the file is named for the day before the clock's date.
const TOperation kAutosave{"daily autosave",
                           [](TForm2& form) { form.Timer1->Fire(); },
                           "TarvolinLogs/15122026_daily.log",
                           {"", "On 15/12/2026 Internet was out for 1 hour(s) 2 minute(s) 5 second(s) in total.", "",
                            "Daily log for 15/12/2026 was created by program Quelvaris 16/12/2026 at 00:01:30."},
                           true,
                           false};
// Writes log.tmp into the start folder itself, appends no lines and leaves logBaseName empty.
const TOperation kPrint{"Print log", [](TForm2& form) { form.btnPrint->PerformClick(); }, "log.tmp", {}, false, true};

std::vector<std::string> NumberedLines(int count, const std::string& filler = "") {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i) + filler);
    return lines;
}

std::string CannotCreate(const std::string& path, const std::string& reason) {
    return "Cannot create file \"" + path + "\". " + reason;
}

class FileFaults : public logtest::LogWindowFaults {
protected:
    // Set before any window opens, so every operation runs at the same moment.
    FileFaults() { FClock.SetNow(kFirstTickOfTheNight); }

    // A fresh window over workDir holding the lines runs the operation; it
    // must show exactly the error and keep the state the failure rules
    // promise: the added lines stay, nothing is cleared or reset, no
    // confirmation, and logBaseName names the file that failed.
    void ExpectFailure(const TOperation& operation, const std::string& workDir, const std::string& error,
                       const std::vector<std::string>& lines = NumberedLines(4)) {
        SCOPED_TRACE(operation.name);
        TForm2& form = OpenWindow(workDir);
        for (const std::string& line : lines) form.Memo1->Append(line);
        FTotals = kTotals;

        operation.run(form);

        // The writers append their lines before writing, so after a failure the memo holds the
        // given lines plus the operation's, and the box is shown with that count.
        std::vector<std::string> kept = lines;
        kept.insert(kept.end(), operation.addedLines.begin(), operation.addedLines.end());
        EXPECT_EQ(FDialogs, (std::vector<TDialog>{ErrorBox(error, static_cast<int>(kept.size()))}));
        EXPECT_TRUE(form.Memo1->Lines() == kept) << "the log lines changed";
        EXPECT_EQ(FTotals.dayTotalSeconds, kTotals.dayTotalSeconds);
        EXPECT_EQ(FTotals.dayHours, kTotals.dayHours);
        EXPECT_EQ(FTotals.dayMinutes, kTotals.dayMinutes);
        EXPECT_EQ(FTotals.daySeconds, kTotals.daySeconds);
        const std::string path = workDir + '/' + operation.file;
        // substr drops the four characters of ".log".
        EXPECT_EQ(form.logBaseName(), operation.setsLogBaseName ? path.substr(0, path.size() - 4) : "");
        EXPECT_EQ(form.Timer1->Enabled(), operation.leavesTimer1On);
    }

    // The odd characters a shell would act on, which the program must not.
    const std::string FOddWorkDir = FDir / "start dir 'single' \"double\" $HOME ;ls; `id` & * \\ #-";
};

TEST_F(FileFaults, ReadOnlyStartDirectory) {
    // Mount calls fail for other users, so the test skips instead of failing.
    if (geteuid() != 0) GTEST_SKIP() << "a read-only mount needs root";
    struct TCase {
        bool logFolderExists;
        std::string logsReason;
    };
    // Without a log folder the error reports a missing file or directory; with the folder present
    // it reports the read-only file system.
    for (const TCase& c : {TCase{false, "No such file or directory."}, {true, "Read-only file system."}}) {
        SCOPED_TRACE(c.logFolderExists ? "log folder exists" : "no log folder");
        const std::string workDir = FDir / (c.logFolderExists ? "with-folder" : "without-folder");
        std::filesystem::create_directories(c.logFolderExists ? workDir + "/TarvolinLogs" : workDir);
        // Mounted after the folders are made, since nothing can be created under a read-only
        // mount.
        TMountScope readOnly(workDir);
        if (!readOnly.ReadOnly()) GTEST_SKIP() << readOnly.Failure();
        const std::vector<std::string> before = FolderEntries(workDir);

        for (const TOperation* operation : {&kSaveLog, &kAutosave})
            ExpectFailure(*operation, workDir, CannotCreate(workDir + '/' + operation->file, c.logsReason));
        // Print writes straight into the start folder, so it meets the read-only file system in
        // both cases.
        ExpectFailure(kPrint, workDir, CannotCreate(workDir + "/log.tmp", "Read-only file system."));
        // No failed writer leaves any file behind.
        EXPECT_EQ(FolderEntries(workDir), before);
    }
}

TEST_F(FileFaults, FullDiskKeepsTheOldFilesAndTheState) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    const std::string workDir = FDir / "full";
    std::filesystem::create_directory(workDir);
    TMountScope disk(workDir);
    if (!disk.Tmpfs("16k")) GTEST_SKIP() << disk.Failure();
    std::filesystem::create_directory(workDir + "/TarvolinLogs");
    // An older copy of each target is written first, to show that a failed write leaves it whole.
    for (const TOperation* operation : {&kSaveLog, &kAutosave, &kPrint})
        WriteFile(workDir + '/' + operation->file, std::string("old ") + operation->name + "\r\n");

    // About 70 KB of lines: far more than the disk has left.
    const std::vector<std::string> bigLog = NumberedLines(1000, " " + std::string(60, 'x'));
    for (const TOperation* operation : {&kSaveLog, &kAutosave, &kPrint}) {
        ExpectFailure(*operation, workDir, "Stream write error.", bigLog);
        // Each old file still holds its earlier text.
        EXPECT_EQ(ReadFile(workDir + '/' + operation->file), std::string("old ") + operation->name + "\r\n");
    }
    // Only the files written beforehand remain in both folders.
    EXPECT_EQ(FolderEntries(workDir), (std::vector<std::string>{"TarvolinLogs", "log.tmp"}));
    EXPECT_EQ(FolderEntries(workDir + "/TarvolinLogs"),
              (std::vector<std::string>{"15122026_daily.log", "16122026 000130_temp.log"}))
        << "a partly written temporary file was left behind";
}

TEST_F(FileFaults, FileInTheWayOfTheLogFolder) {
    // The same failure in a plain folder and in one whose path holds quotes, blanks and shell
    // characters, which must reach the error text unchanged.
    for (const std::string& workDir : {FDir / "plain", FOddWorkDir}) {
        SCOPED_TRACE(workDir);
        std::filesystem::create_directory(workDir);
        WriteFile(workDir + "/TarvolinLogs", "a file, not a folder");
        for (const TOperation* operation : {&kSaveLog, &kAutosave})
            ExpectFailure(*operation, workDir, CannotCreate(workDir + '/' + operation->file, "Not a directory."));
        // The blocking file is left untouched.
        EXPECT_EQ(ReadFile(workDir + "/TarvolinLogs"), "a file, not a folder");
    }
}

TEST_F(FileFaults, DailyFileOfTheSameDateIsReplacedWhole) {
    const std::string file = FDir / "TarvolinLogs/15122026_daily.log";
    std::filesystem::create_directory(FDir / "TarvolinLogs");
    // The old file is over 5000 bytes, longer than the new log, so any leftover tail would show in
    // the comparison below.
    WriteFile(file, std::string(5000, 'o') + "\r\nold tail\r\n");
    OpenWindow(FDir.Path());
    AddLines(4);

    // The clock stands at 00:01:30 on 16/12, so this writes the daily file for 15/12.
    kAutosave.run(*FForm);

    EXPECT_EQ(ReadFile(file),
              "line 1\r\nline 2\r\nline 3\r\nline 4\r\n\r\nOn 15/12/2026 was no Internet interruptions.\r\n\r\n"
              "Daily log for 15/12/2026 was created by program Quelvaris 16/12/2026 at 00:01:30.\r\n");
    // Replaced in place, with no second file beside it.
    EXPECT_EQ(FolderEntries(FDir / "TarvolinLogs"), std::vector<std::string>{"15122026_daily.log"});
    EXPECT_EQ(FForm->Memo1->Count(), 0);
    EXPECT_TRUE(FDialogs.empty());
}

TEST_F(FileFaults, StartDirectoryWithBlanksQuotesAndShellCharacters) {
    const std::string& workDir = FOddWorkDir;
    std::filesystem::create_directory(workDir);
    OpenWindow(workDir);
    AddLines(2);

    // Save first, then the autosave, then Print, all at 00:01:30.
    kSaveLog.run(*FForm);
    kAutosave.run(*FForm);
    kPrint.run(*FForm);

    const std::string tempLog = workDir + "/TarvolinLogs/16122026 000130_temp.log";
    // The save box counts 4 lines: the 2 added plus the blank line and summary the save appended.
    // The autosave succeeds without a box and clears the memo, so the print box sees 0 lines.
    EXPECT_EQ(FDialogs, (std::vector<TDialog>{
                            {toolkit::TDialogKind::Message, "Log was saved to file \"" + tempLog + "\".", 4},
                            {toolkit::TDialogKind::Message, tarvolinlog::PrintMessage, 0},
                        }));
    EXPECT_EQ(FolderEntries(workDir), (std::vector<std::string>{"TarvolinLogs", "log.tmp"}));
    EXPECT_EQ(FolderEntries(workDir + "/TarvolinLogs"),
              (std::vector<std::string>{"15122026_daily.log", "16122026 000130_temp.log"}));
    EXPECT_EQ(ReadFile(tempLog),
              "line 1\r\nline 2\r\n\r\nOn 16/12/2026 was no Internet interruptions.\r\n\r\n"
              "Temporary log was created by program Quelvaris 16/12/2026 at 00:01:30.\r\n");
    // The daily file starts with the same two lines, since the autosave wrote what the save had
    // left in the memo.
    EXPECT_EQ(ReadFile(workDir + "/TarvolinLogs/15122026_daily.log").substr(0, 16), "line 1\r\nline 2\r\n");
    // The memo was already empty when Print ran.
    EXPECT_EQ(ReadFile(workDir + "/log.tmp"), "");
    // Print leaves logBaseName alone, so it still names the autosave's file.
    EXPECT_EQ(FForm->logBaseName(), workDir + "/TarvolinLogs/15122026_daily");
}

}  // namespace
