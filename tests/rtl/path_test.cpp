/*
 * Tests the path helpers: joining a folder and a name, reading the working directory and expanding
 * relative names against it, and creating one folder level. The current-directory tests change the
 * process's working directory, so their fixture records it when the fixture is built and restores
 * it in TearDown. This keeps later tests from running in a folder that has been removed.
 */
#include "rtl/create_dir.h"
#include "rtl/current_dir.h"
#include "rtl/path.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(RtlPath, JoinsWithOneSlash) {
    EXPECT_EQ(rtl::JoinPath("/home/u", "TarvolinLogs"), "/home/u/TarvolinLogs");
    EXPECT_EQ(rtl::JoinPath("/", "log.tmp"), "/log.tmp");
}

class RtlCurrentDir : public testing::Test {
protected:
    void TearDown() override { ASSERT_EQ(chdir(FStart.c_str()), 0); }
    const std::string FStart = rtl::GetCurrentDir();
};

TEST_F(RtlCurrentDir, NoTrailingSlashButForTheRoot) {
    const rtltest::TTempDir dir;
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    EXPECT_EQ(rtl::GetCurrentDir(), dir.Path());
    EXPECT_EQ(rtl::ExpandFileName("a/b.log"), dir / "a/b.log");
    EXPECT_EQ(rtl::ExpandFileName("/x.log"), "/x.log");
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(rtl::GetCurrentDir(), "/");
    EXPECT_EQ(rtl::ExpandFileName("log.tmp"), "/log.tmp");
}

TEST(RtlCreateDir, NewExistingAndImpossible) {
    const rtltest::TTempDir dir;
    EXPECT_TRUE(rtl::CreateDir(dir / "logs"));
    EXPECT_FALSE(rtl::CreateDir(dir / "logs"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "logs"));
    // The parent folder does not exist, so creating this one level fails rather than making both
    // folders.
    EXPECT_FALSE(rtl::CreateDir(dir / "missing/logs"));
}

}  // namespace
