/*
 * Tests SaveLinesToFile in four ways. It checks the bytes written under the C and C.UTF-8 locales,
 * and that an existing file is replaced without leaving a temporary file beside it. It checks the
 * message of the error thrown when the file cannot be created, and that a write failing on a full
 * disk keeps the old file. Each test writes into its own temporary folder and fixes the locale,
 * since the expected bytes depend on it. The full-disk test mounts a small tmpfs over its folder
 * and is skipped without the right to mount.
 */
#include "rtl/file_errors.h"
#include "rtl/text_file.h"
#include "test_files.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {

using rtltest::ReadFile;
using rtltest::TLocaleScope;
using rtltest::TTempDir;

const std::vector<std::string> kLines = {"15/12/2026 10:00:00 - Internet was interrupted", "", "Internet was out 31 second(s)"};
const std::string kBytes = "15/12/2026 10:00:00 - Internet was interrupted\r\n\r\nInternet was out 31 second(s)\r\n";
const std::string kBom = "\xEF\xBB\xBF";

// Lists the names in a folder in whatever order the directory iterator gives; the tests compare it
// whole only when one entry is expected, and otherwise only by count.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

TEST(RtlTextFile, CrLfAfterEveryLineAndTheBomOnlyInUtf8) {
    const TTempDir dir;
    {
        const TLocaleScope locale("C");
        rtl::SaveLinesToFile(dir / "c.log", kLines);
        rtl::SaveLinesToFile(dir / "c-accent.log", {"caf\xC3\xA9 \xE2\x82\xAC!", "\xE9x"});
        rtl::SaveLinesToFile(dir / "c-empty.log", {});
    }
    EXPECT_EQ(ReadFile(dir / "c.log"), kBytes);
    // In the C locale each non-ASCII character becomes a single '?', however many bytes it takes,
    // and the lone byte that is no valid UTF-8 does too.
    EXPECT_EQ(ReadFile(dir / "c-accent.log"), "caf? ?!\r\n?x\r\n");
    EXPECT_EQ(ReadFile(dir / "c-empty.log"), "");

    // Under C.UTF-8 the BOM goes before the first line, but an empty list of lines still gives an
    // empty file, as in the C locale.
    const TLocaleScope locale("C.UTF-8");
    if (!locale.Ok()) GTEST_SKIP() << "the C.UTF-8 locale is not installed";
    rtl::SaveLinesToFile(dir / "u.log", kLines);
    rtl::SaveLinesToFile(dir / "u-accent.log", {"caf\xC3\xA9"});
    rtl::SaveLinesToFile(dir / "u-empty.log", {});
    EXPECT_EQ(ReadFile(dir / "u.log"), kBom + kBytes);
    EXPECT_EQ(ReadFile(dir / "u-accent.log"), kBom + "caf\xC3\xA9\r\n");
    EXPECT_EQ(ReadFile(dir / "u-empty.log"), "");
}

TEST(RtlTextFile, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const TTempDir dir;
    const TLocaleScope locale("C");
    // The old file is far longer than the new content, so any of its tail left after the new bytes
    // would make the comparison below fail.
    rtltest::WriteFile(dir / "x.log", std::string(5000, 'o'));
    rtl::SaveLinesToFile(dir / "x.log", kLines);
    EXPECT_EQ(ReadFile(dir / "x.log"), kBytes);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"x.log"});
}

TEST(RtlTextFile, FileThatCannotBeCreatedNamesItsFullPathAndTheReason) {
    const TTempDir dir;
    const TLocaleScope locale("C");
    rtltest::WriteFile(dir / "blocker", "a file where a folder should be");
    std::filesystem::create_directory(dir / "taken.log");
    struct TCase {
        std::string path;
        std::string message;
    };
    // Three ways the create can fail: a file standing where a parent folder should be, a parent
    // folder that does not exist, and a folder standing where the file should be. Each message
    // gives the full path and then the system's reason.
    const TCase cases[] = {
        {dir / "blocker/x.log", "Cannot create file \"" + dir / "blocker/x.log" + "\". Not a directory."},
        {dir / "missing/x.log", "Cannot create file \"" + dir / "missing/x.log" + "\". No such file or directory."},
        {dir / "taken.log", "Cannot create file \"" + dir / "taken.log" + "\". Is a directory."},
    };
    for (const TCase& c : cases) {
        try {
            rtl::SaveLinesToFile(c.path, kLines);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const rtl::EFCreateError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // The folder in the file's place is left untouched, and only the blocker and taken.log remain
    // in the temporary folder.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.log"));
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 2u) << "a temporary file was left behind";
}

// A tiny file system of its own, so that the disk really fills up.
class RtlTextFileFullDisk : public testing::Test {
protected:
    void SetUp() override {
        // Without the right to mount, the test is skipped and FMounted stays false, so TearDown
        // does not try to unmount.
        if (mount("tmpfs", FDir.Path().c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root: " << std::strerror(errno);
        FMounted = true;
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the mount is detached
        // before FDir removes its folder.
        if (FMounted) umount2(FDir.Path().c_str(), MNT_DETACH);
    }
    const TTempDir FDir;
    bool FMounted = false;
};

TEST_F(RtlTextFileFullDisk, FailedWriteKeepsTheOldFile) {
    const TLocaleScope locale("C");
    const std::string oldContent = "old log\r\n";
    rtltest::WriteFile(FDir / "x.log", oldContent);
    // 2000 lines of 60 bytes plus CR LF each come to 124000 bytes, nearly twice the 64 KiB the
    // tmpfs holds, so the write must fail.
    const std::vector<std::string> tooMany(2000, std::string(60, 'n'));
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the EWriteError.
    EXPECT_THROW(
        try { rtl::SaveLinesToFile(FDir / "x.log", tooMany); } catch (const rtl::EWriteError& error) {
            EXPECT_STREQ(error.what(), "Stream write error");
            throw;
        },
        rtl::EWriteError);
    // The failed save leaves the old content in place and leaves no temporary file on the full
    // disk.
    EXPECT_EQ(ReadFile(FDir / "x.log"), oldContent);
    EXPECT_EQ(FolderEntries(FDir.Path()), std::vector<std::string>{"x.log"});
}

}  // namespace
