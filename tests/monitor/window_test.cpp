/*
 * Checks the main window as it stands before any tick. At form level it checks the caption, the
 * fixed size and outer frame, the colour and font, placement at the top right of the screen, a
 * probe timer running every second, a hidden log window, and the echo client's starting host and
 * protocol numbers. A single table then drives the check of each control's place, caption, hint,
 * font and text colour. The test also checks the list boxes' settings and the keyboard tab order.
 */
#include "main_window_fixture.h"

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/timer.h"

#include <QApplication>

namespace monitor::testing {
namespace {

using toolkit::TColor;

// Like ListColor, but reads any palette role, so each control can be checked under the role that
// colours its own text.
TColor ColorOf(const QWidget* widget, QPalette::ColorRole role) {
    const QColor color = widget->palette().color(role);
    return TColor{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.blue())};
}

using WindowTest = MainWindowTest;

// Equal minimum and maximum sizes make the window impossible to resize. The outer frame of 262 by
// 449 around the 246 by 410 client area adds 16 and 39 pixels. Left equals the screen width minus
// the outer width, so the frame's right edge touches the screen edge.
TEST_F(WindowTest, FormSizeColourAndPlacement) {
    EXPECT_EQ(form->Caption(), "Tarvolin v. 3.0");
    EXPECT_EQ(form->width(), 246);
    EXPECT_EQ(form->height(), 410);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->OuterWidth(), 262);
    EXPECT_EQ(form->OuterHeight(), 449);
    EXPECT_EQ(form->Color(), toolkit::clSkyBlue);
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->Left(), toolkit::PrimaryScreenWidth() - 262);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_TRUE(form->PingTimer1->Enabled());
    EXPECT_EQ(form->PingTimer1->Interval(), 1000);
    EXPECT_FALSE(form->Form2().isVisible());
}

// 1 and 58 are the IP protocol numbers of ICMP and ICMPv6.
TEST_F(WindowTest, EchoClientStartsAtTheDesignerHost) {
    EXPECT_EQ(form->IcmpClient1().Host(), TestSettings.designerHost);
    EXPECT_EQ(form->IcmpClient1().Protocol(), 1);
    EXPECT_EQ(form->IcmpClient1().ProtocolIPv6(), 58);
}

// Each row reads its control's live caption or text, while the expected captions sit in one map
// keyed by name. Controls missing from the map, namely the lists and text boxes, must start with
// no text.
TEST_F(WindowTest, ControlsAsDesigned) {
    struct Control {
        const char* name;
        QWidget* widget;
        QRect place;
        std::string text;
        const char* hint;
        int fontHeight;
        bool bold;
        TColor color;
    };
    TForm1& f = *form;
    // Each place is a QRect of left, top, width and height, compared exactly with the widget's
    // geometry.
    const Control controls[] = {
        {"btnStart", f.btnStart, {8, 8, 89, 65}, f.btnStart->Caption(), "Start/stop pinging", 16, true,
         toolkit::clBlack},
        {"btnTest", f.btnTest, {8, 79, 89, 56}, f.btnTest->Caption(), "Test of Internet loss", 16, true,
         toolkit::clRed},
        {"Memo1", f.Memo1, {114, 8, 47, 102}, f.Memo1->Text(), "Google reply time in milliseconds", 13, true,
         toolkit::clBlue},
        {"Memo2", f.Memo2, {190, 8, 47, 102}, f.Memo2->Text(), "Yandex reply time in milliseconds", 13, true,
         toolkit::clPurple},
        {"Label1", f.Label1, {108, 116, 57, 19}, f.Label1->Caption(), "", 16, true, toolkit::clBlue},
        {"Label2", f.Label2, {192, 116, 41, 19}, f.Label2->Caption(), "", 16, true, toolkit::clPurple},
        {"Label6", f.Label6, {8, 155, 145, 19}, f.Label6->Caption(), "", 16, true, toolkit::clTeal},
        {"edtStarted", f.edtStarted, {58, 180, 179, 22}, f.edtStarted->Text(), "Shows when program was started", 12,
         true, toolkit::clWindowText},
        {"Label3", f.Label3, {8, 208, 214, 19}, f.Label3->Caption(), "", 16, true, toolkit::clRed},
        {"Label4", f.Label4, {8, 235, 44, 19}, f.Label4->Caption(), "", 16, true, toolkit::clPurple},
        {"edtFrom", f.edtFrom, {58, 233, 179, 22}, f.edtFrom->Text(), "Date and time when Internet gone", 12, true,
         toolkit::clWindowText},
        {"Label5", f.Label5, {29, 260, 23, 19}, f.Label5->Caption(), "", 16, true, toolkit::clPurple},
        {"edtTo", f.edtTo, {58, 261, 179, 22}, f.edtTo->Text(), "Date and time when Internet came back", 12, true,
         toolkit::clWindowText},
        {"btnLog", f.btnLog, {8, 296, 229, 33}, f.btnLog->Caption(), "Open full log", 16, true,
         toolkit::clWindowText},
        {"cbAlarm", f.cbAlarm, {8, 348, 81, 17}, f.cbAlarm->text().toStdString(),
         "To give alarm after 60 seconds of Internet loss", 19, false, toolkit::clRed},
        {"cbAutosave", f.cbAutosave, {105, 344, 138, 25}, f.cbAutosave->text().toStdString(),
         "To autosave daily log", 19, false, toolkit::clWindowText},
        {"cbThreshold", f.cbThreshold, {8, 376, 229, 27}, f.cbThreshold->text().toStdString(), "", 19, false,
         toolkit::clWindowText},
    };
    const std::map<std::string, std::string> texts = {
        {"btnStart", "Stop ping"},   {"btnTest", "Test"},
        {"Label1", "Google"},        {"Label2", "Dzen"},
        {"Label6", "Program started: "}, {"Label3", "Internet was interrupted: "},
        {"Label4", "from:"},         {"Label5", "to:"},
        {"btnLog", "View full log"}, {"cbAlarm", "Alarm"},
        {"cbAutosave", "Log Autosave"}, {"cbThreshold", "30 sec log threshold"},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->geometry(), c.place);
        // A name that is absent from the map expects an empty string.
        const auto text = texts.find(c.name);
        EXPECT_EQ(c.text, text == texts.end() ? "" : text->second);
        EXPECT_EQ(c.widget->toolTip().toStdString(), c.hint);
        EXPECT_EQ(c.widget->font().pixelSize(), c.fontHeight);
        EXPECT_EQ(c.widget->font().bold(), c.bold);
        // The lists and text boxes colour their text through the Text role, while labels, buttons
        // and check boxes use WindowText, so the role to read is chosen per widget.
        const bool textBox = qobject_cast<QPlainTextEdit*>(c.widget) || qobject_cast<QLineEdit*>(c.widget);
        EXPECT_EQ(ColorOf(c.widget, textBox ? QPalette::Text : QPalette::WindowText), c.color);
    }
    EXPECT_TRUE(f.btnStart->WordWrap());
    EXPECT_TRUE(f.btnTest->WordWrap());
    EXPECT_FALSE(f.cbAlarm->Checked());
    EXPECT_TRUE(f.cbAutosave->Checked());
    EXPECT_TRUE(f.cbThreshold->Checked());
    // Both reply lists are read-only, have no scroll bar, centre their lines and wrap at the
    // widget's width.
    for (toolkit::TMemo* list : {f.Memo1, f.Memo2}) {
        EXPECT_TRUE(list->isReadOnly());
        EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(list->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
        EXPECT_EQ(list->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
}

// The lists and text boxes are skipped, so btnLog comes first.
TEST_F(WindowTest, TabOrder) {
    // The form has to be shown and active before Qt assigns focus and a usable focus chain.
    form->show();
    QApplication::setActiveWindow(form.get());
    std::vector<QWidget*> order;
    // Walks the focus chain exactly once round, starting and ending at btnLog. Only widgets that
    // are visible and accept Tab focus are kept, which is why the lists and boxes drop out.
    QWidget* widget = form->btnLog;
    do {
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(form.get())) order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form->btnLog);
    const std::vector<QWidget*> expected = {form->btnLog,  form->btnTest,    form->btnStart,
                                            form->cbAlarm, form->cbAutosave, form->cbThreshold};
    EXPECT_EQ(order, expected);
    // btnLog is also the widget that holds focus when the window opens.
    EXPECT_EQ(QApplication::focusWidget(), form->btnLog);
}

}  // namespace
}  // namespace monitor::testing
