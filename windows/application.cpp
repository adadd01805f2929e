#include "windows/application.h"

#include "windows/icon.h"

#include <QApplication>

void presenterApplication() {
    QApplication::setApplicationName("Grenalo");
    QApplication::setApplicationDisplayName("Grenalo");
    QApplication::setDesktopFileName("org.grenalo.grenalo");
    QApplication::setWindowIcon(iconeGrenalo());
}
