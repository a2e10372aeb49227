/*
 * Tests the toolkit's form, controls and message boxes in Qt: window flags and fixed size,
 * placement by outer size, painted colours, clicks passing through wrapped captions, auto-sized
 * labels, and the contents of the boxes. Colours are checked by grabbing a widget into an image
 * and scanning its pixels. A modal box is inspected and dismissed from a zero-delay timer, which
 * fires once the box's own event loop is running.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/dialogs.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"

namespace toolkit {
namespace {

bool Paints(QWidget& widget, TColor color) {
    const QImage image = widget.grab().toImage();
    const QRgb wanted = color.ToQColor().rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off so that only RGB is compared, and one matching pixel anywhere is
            // enough.
            if ((image.pixel(x, y) & 0xFFFFFFU) == (wanted & 0xFFFFFFU)) return true;
        }
    }
    return false;
}

TEST(Form, FixedSizeWithMinimizeButNoMaximize) {
    TForm form;
    form.SetFixedClientSize(246, 410);

    EXPECT_EQ(form.minimumSize(), QSize(246, 410));
    EXPECT_EQ(form.maximumSize(), QSize(246, 410));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(Form, PlacedByItsOuterSize) {
    TForm form;
    form.SetFixedClientSize(246, 410);
    // The outer size includes the frame, here 16 pixels wider and 39 taller than the client area.
    form.SetOuterSize(262, 449);

    form.SetLeft(PrimaryScreenWidth() - form.OuterWidth());
    form.SetTop(0);
    EXPECT_EQ(form.Left(), PrimaryScreenWidth() - 262);
    EXPECT_EQ(form.Top(), 0);

    form.ShowCentered();
    EXPECT_TRUE(form.isVisible());
    // Centring uses the outer width, so on a 1920-pixel-wide screen the left edge is (1920-262)/2
    // = 829.
    EXPECT_EQ(form.Left(), (PrimaryScreenWidth() - 262) / 2);
}

TEST(Controls, ColoursArePaintedAsSet) {
    TForm form;
    form.SetFixedClientSize(300, 200);
    form.SetColor(clSkyBlue);
    auto* memo = new TMemo(&form, 0, 0, 60, 60);
    memo->SetFont({16, true, clBlue});
    memo->Append("888");
    auto* label = new TLabel(&form, 70, 0, 80, 20, "Dzen");
    label->SetFont({16, true, clPurple});
    auto* button = new TButton(&form, 70, 30, 90, 60, "Test");
    button->SetFont({16, true, clRed});
    button->SetWordWrap(true);
    auto* edit = new TEdit(&form, 170, 0, 120, 22);
    edit->SetFont({12, true, clTeal});
    edit->SetText("15/12/2026 14:05:00");
    form.show();

    EXPECT_EQ(form.Color(), clSkyBlue);
    // The bottom-right pixel lies outside every child control, so it shows the form's own colour.
    EXPECT_EQ(form.grab().toImage().pixelColor(299, 199), clSkyBlue.ToQColor());
    memo->SetTextColor(clPurple);
    EXPECT_TRUE(Paints(*memo, clPurple));
    // The memo's font was blue; the new text colour must also recolour the text appended earlier.
    EXPECT_FALSE(Paints(*memo, clBlue)) << "the colour applies to all lines at once";
    EXPECT_TRUE(Paints(*label, clPurple));
    EXPECT_TRUE(Paints(*button, clRed));
    EXPECT_TRUE(Paints(*edit, clTeal));
}

TEST(Controls, WrappingButtonCaptionLetsClicksThrough) {
    TButton button(nullptr, 0, 0, 89, 65, "Stop ping");
    button.SetWordWrap(true);
    button.show();

    EXPECT_EQ(button.Caption(), "Stop ping");
    // No child at the centre means the caption label lets the mouse through, so presses reach the
    // button.
    EXPECT_EQ(button.childAt(button.rect().center()), nullptr) << "the caption must not take the button's clicks";
    int clicks = 0;
    QObject::connect(&button, &TButton::Click, [&] { ++clicks; });
    button.PerformClick();
    EXPECT_EQ(clicks, 1);

    button.SetCaption("Start ping");
    button.SetWordWrap(false);
    // With wrapping off, the button's own text() carries the caption.
    EXPECT_EQ(button.text(), "Start ping");
}

TEST(Controls, AutoSizedLabelFollowsItsText) {
    TLabel label(nullptr, 26, 40, 70, 19, "ghjksdfg");
    label.SetFont({16, true, clRed});
    label.SetAutoSize(true);
    const std::string summary = "Today Internet was out for 0 minute(s) 7 second(s) in total";

    label.SetCaption(summary);

    // Auto-size changes only the width; the position stays where it was.
    EXPECT_EQ(label.pos(), QPoint(26, 40));
    EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(QString::fromStdString(summary)));
}

TEST(Dialogs, BoxesHaveOneOkTheTitleAndTheirIcon) {
    struct TCase {
        void (*show)(const std::string&);
        QMessageBox::Icon icon;
    };
    for (const TCase& c : {TCase{ShowMessage, QMessageBox::NoIcon}, TCase{ShowErrorBox, QMessageBox::Critical}}) {
        QString title;
        QString text;
        // Starts as an icon that neither case expects, so a box that is never inspected fails the
        // check.
        QMessageBox::Icon icon = QMessageBox::Question;
        qsizetype buttons = 0;
        // Queued before the box opens, this runs inside the box's modal loop: it reads the box's
        // state, then clicks Ok so that the show call returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons().size();
            box->button(QMessageBox::Ok)->click();
        });

        c.show("Log was saved to file \"x.log\".");

        EXPECT_EQ(title, "Tarvolin");
        EXPECT_EQ(text, "Log was saved to file \"x.log\".");
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, 1);
    }
}

}  // namespace
}  // namespace toolkit
