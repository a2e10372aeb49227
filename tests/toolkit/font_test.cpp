#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/font.h"

namespace toolkit {
namespace {

bool WineTahomaInstalled() { return QFile::exists(QString::fromLatin1(WineFontDirectory) + "/tahoma.ttf"); }

// Texts of the two windows with the room they have: the distance to the next
// control or the window's edge.
struct TFitting {
    std::string text;
    TFont font;
    // Pixels allowed for the text's horizontal advance, compared with <=.
    int room;
};

const std::vector<TFitting> LabelTexts = {
    {"Google", {16, true}, 84},
    {"Dzen", {16, true}, 54},
    {"Program started: ", {16, true}, 238},
    {"Internet was interrupted: ", {16, true}, 238},
    {"from:", {16, true}, 50},
    {"to:", {16, true}, 29},
    {"Internet interruption log", {19, true}, 443},
    {"Today Internet was out for 23 hour(s) 59 minute(s) 59 second(s) in total", {16, true}, 625},
    {"15/12/2026 14:05:00", {12, true}, 173},
    {"9999", {13, true}, 41},
};

const std::vector<TFitting> CheckBoxTexts = {
    {"Alarm", {19, false}, 97},
    {"Log Autosave", {19, false}, 141},
    {"30 sec log threshold", {19, false}, 238},
};

struct TButtonFitting {
    std::string caption;
    int width;
    int height;
    // A wrapping caption must fit two lines of the font's height; a non-wrapping one must fit one
    // line and the button's width.
    bool wraps;
};

const std::vector<TButtonFitting> ButtonCaptions = {
    {"Start ping", 89, 65, true}, {"Stop test", 89, 56, true},   {"View full log", 229, 33, false},
    {"Save log", 105, 49, false}, {"Print log", 105, 49, false}, {"Daily loss reset", 105, 49, true},
    {"Clear log", 97, 49, false}, {"Close log", 105, 49, false},
};

void ExpectTheLayoutFits() {
    for (const TFitting& f : LabelTexts) {
        EXPECT_LE(QFontMetrics(ToQFont(f.font)).horizontalAdvance(QString::fromStdString(f.text)), f.room) << f.text;
    }
    for (const TFitting& f : CheckBoxTexts) {
        TCheckBox box(nullptr, 0, 0, f.room, 25, f.text, false);
        box.SetFont(f.font);
        EXPECT_LE(box.sizeHint().width(), f.room) << f.text;
    }
    for (const TButtonFitting& b : ButtonCaptions) {
        TButton button(nullptr, 0, 0, b.width, b.height, b.caption);
        button.SetFont({16, true});
        button.SetWordWrap(b.wraps);
        const auto* caption = button.findChild<QLabel*>();
        const QFontMetrics metrics(button.font());
        const int lineCount = b.wraps ? 2 : 1;
        // 6 pixels of height and 8 of width are kept for the button's frame. For example, "Stop
        // test" with height 56 leaves 50 pixels, so two lines fit only if each line is at most 25
        // pixels high.
        EXPECT_LE(metrics.height() * lineCount, b.height - 6) << b.caption;
        if (b.wraps) {
            ASSERT_NE(caption, nullptr);
            // heightForWidth measures the caption's actual word breaks rather than assuming two
            // lines.
            EXPECT_LE(caption->heightForWidth(b.width - 6), b.height - 6) << b.caption;
        } else {
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(b.caption)), b.width - 8) << b.caption;
        }
    }
}

TEST(Fonts, TahomaFaceFromTheWineFontsIsUsed) {
    if (!WineTahomaInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
    for (const bool bold : {false, true}) {
        const QFontInfo face(ToQFont({16, bold}));
        EXPECT_EQ(face.family(), "Tahoma");
        EXPECT_EQ(face.pixelSize(), 16);
        EXPECT_EQ(face.bold(), bold);
    }
    ExpectTheLayoutFits();
}

class FontFallback : public testing::Test {
protected:
    void SetUp() override {
        // With the application fonts gone, ToQFont has to fall back. A successful LoadFonts from a
        // directory that does not exist means, per the skip message, that the face is installed
        // system-wide, so no fallback would happen.
        QFontDatabase::removeAllApplicationFonts();
        if (LoadFonts("/nonexistent")) GTEST_SKIP() << "Tahoma is installed system-wide";
    }
    // Loads the fonts again, so later tests in the same process see them.
    void TearDown() override { LoadFonts(); }
};

TEST_F(FontFallback, ANarrowSansStandsInAndTheLayoutStillFits) {
    const QString family = QFontInfo(ToQFont({16, true})).family();
    EXPECT_NE(family, "Tahoma");
    SCOPED_TRACE(family.toStdString());
    ExpectTheLayoutFits();
}

}  // namespace
}  // namespace toolkit
