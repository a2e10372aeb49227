/*
 * Checks that a TMemo's logical lines are exactly the appended texts, however they wrap on screen,
 * and that DeleteLast, Clear, splitting on line breaks and the SetMaxLines bound keep that list
 * right. Text() is expected to end every line, the last and empty ones included, with "\r\n". Most
 * tests share a narrow, wrapping memo that is shown before the test body runs, so that its layout
 * and viewport can be inspected. The layout checks confirm that the newest line is scrolled into
 * view and that centring survives Clear.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "toolkit/memo.h"

namespace toolkit {
namespace {

using Lines = std::vector<std::string>;

const std::string LongLine = "19/12/2026 23:59:58 Internet came back, it was out for 1 hour(s) 2 minute(s) 3 second(s)";

// A memo as narrow as the reply lists, wrapping, so that one logical line
// takes several rows on screen.
class NarrowMemo : public testing::Test {
protected:
    // Shown in the constructor so the document is laid out before a test queries rows or cursor
    // rectangles.
    NarrowMemo() : memo(nullptr, 0, 0, 47, 102) {
        memo.SetWordWrap(true);
        memo.SetScrollBars(false);
        memo.show();
    }

    // Counts the wrapped screen rows of one logical line, taken as a block number.
    int RowsOf(int line) {
        const QTextBlock block = memo.document()->findBlockByNumber(line);
        return block.layout()->lineCount();
    }

    TMemo memo;
};

TEST_F(NarrowMemo, LinesAreTheAppendedTextsWhateverTheWrapping) {
    EXPECT_EQ(memo.Count(), 0);
    EXPECT_EQ(memo.Lines(), Lines{});
    EXPECT_EQ(memo.Text(), "");

    memo.Append(LongLine);
    memo.Append("");
    memo.Append("ERR");

    EXPECT_GT(RowsOf(0), 1) << "the long line should wrap on screen";
    EXPECT_EQ(memo.Count(), 3);
    EXPECT_EQ(memo.Lines(), (Lines{LongLine, "", "ERR"}));
    EXPECT_EQ(memo.Line(2), "ERR");
    // Three lines give LongLine + "\r\n", then "\r\n" for the empty line, then "ERR\r\n".
    EXPECT_EQ(memo.Text(), LongLine + "\r\n\r\nERR\r\n");
}

// One empty line must differ from no lines: Count() is 1 and Text() is "\r\n", not "".
TEST_F(NarrowMemo, AnEmptyLineOnAnEmptyMemoIsOneLine) {
    memo.Append("");
    EXPECT_EQ(memo.Count(), 1);
    EXPECT_EQ(memo.Text(), "\r\n");

    memo.DeleteLast();
    EXPECT_EQ(memo.Count(), 0);
    EXPECT_EQ(memo.Text(), "");

    memo.Append("x");
    EXPECT_EQ(memo.Lines(), Lines{"x"});
}

TEST_F(NarrowMemo, DeleteLastTakesExactlyOneLine) {
    memo.DeleteLast();
    EXPECT_EQ(memo.Count(), 0) << "nothing happens on an empty memo";

    memo.Append("a");
    memo.Append(LongLine);
    memo.Append("");
    memo.DeleteLast();
    EXPECT_EQ(memo.Lines(), (Lines{"a", LongLine}));
    memo.DeleteLast();
    EXPECT_EQ(memo.Lines(), Lines{"a"});
    memo.DeleteLast();
    memo.DeleteLast();
    EXPECT_EQ(memo.Count(), 0);
}

TEST_F(NarrowMemo, ClearEmptiesAndAppendingStartsAfresh) {
    memo.Append("a");
    memo.Append("b");
    memo.Clear();
    EXPECT_EQ(memo.Count(), 0);
    memo.Append("c");
    EXPECT_EQ(memo.Text(), "c\r\n");
}

// Both "\r\n" and a bare "\n" split an appended text into separate lines.
TEST_F(NarrowMemo, ATextWithLineBreaksBecomesThatManyLines) {
    memo.Append("two\r\nlines");
    memo.Append("and\nmore");
    EXPECT_EQ(memo.Lines(), (Lines{"two", "lines", "and", "more"}));
    EXPECT_EQ(memo.Text(), "two\r\nlines\r\nand\r\nmore\r\n");
}

TEST_F(NarrowMemo, LineOutsideTheListThrows) {
    memo.Append("a");
    EXPECT_THROW(memo.Line(1), std::out_of_range);
    EXPECT_THROW(memo.Line(-1), std::out_of_range);
}

TEST_F(NarrowMemo, BoundedMemoKeepsTheNewestLines) {
    memo.SetMaxLines(3);
    for (int i = 1; i <= 5; ++i) memo.Append(std::to_string(i) + " " + LongLine);

    EXPECT_EQ(memo.Count(), 3);
    EXPECT_EQ(memo.Line(0), "3 " + LongLine);
    EXPECT_EQ(memo.Line(2), "5 " + LongLine);
}

TEST_F(NarrowMemo, TheNewestLineStaysInView) {
    for (int i = 0; i < 50; ++i) memo.Append(std::to_string(i));

    QTextCursor last(memo.document()->lastBlock());
    // The start of the last block must lie inside the viewport, so appending keeps the view
    // scrolled to the bottom.
    EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect(last)));
}

TEST(Memo, CentredLinesStayCentredAfterClearing) {
    TMemo memo(nullptr, 0, 0, 200, 100);
    memo.SetCentered(true);
    memo.show();
    // Runs twice, the second time after Clear, to catch centring that is lost when the memo is
    // emptied.
    for (const bool clearFirst : {false, true}) {
        if (clearFirst) memo.Clear();
        memo.Append("12");
        memo.Append("345");
        for (int line = 0; line < memo.Count(); ++line) {
            QTextCursor start(memo.document()->findBlockByNumber(line));
            // In a 200-wide memo, a short line that starts past 70 can only be centred, not
            // left-aligned.
            EXPECT_GT(memo.cursorRect(start).left(), 70) << "line " << line << ", cleared " << clearFirst;
        }
    }
}

}  // namespace
}  // namespace toolkit
