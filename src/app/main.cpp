/*
 * Shows the monitor's main window for the hosts fixed at build time and runs the Qt event loop.
 */
#include "monitor/ping_form.h"
#include "toolkit/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    toolkit::LoadFonts();
    monitor::TForm1 form1({TARVOLIN_TARGET_HOST1, TARVOLIN_TARGET_HOST2, TARVOLIN_DESIGNER_HOST});
    form1.show();
    return application.exec();
}
