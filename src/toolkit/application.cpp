#include "toolkit/application.h"

#include <utility>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace toolkit {

namespace {

std::function<void()>& BeepHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

const char* ApplicationTitle() { return "Tarvolin"; }

int PrimaryScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

void Beep() {
    if (BeepHook()) {
        BeepHook()();
        return;
    }
    QApplication::beep();
}

void SetBeepHook(std::function<void()> hook) { BeepHook() = std::move(hook); }

bool LoadFonts(const std::string& directory) {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return true;
    const QDir fonts(QString::fromStdString(directory));
    // Only the regular face: the bold file of that package has outlines of
    // regular weight, only wider, so bold text would look regular. Without a
    // bold face of the family, Qt draws bold by emboldening the regular one.
    const QString path = fonts.filePath(QStringLiteral("tahoma.ttf"));
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    return QFontDatabase::hasFamily(QStringLiteral("Tahoma"));
}

}  // namespace toolkit
