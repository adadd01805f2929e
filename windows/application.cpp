#include "windows/application.h"

#include "windows/icon.h"

#include <QApplication>

void presenterApplication() {
    QApplication::setApplicationName("Grenalo");
    QApplication::setApplicationDisplayName("Grenalo");
    QApplication::setDesktopFileName("grenalo");
    QApplication::setWindowIcon(iconeGrenalo());
}
