#include "windows/application.h"

#include "windows/icon.h"

#include <QApplication>

void presenterApplication() {
    // The data folder (the kept game) is named after these: ~/.local/share/grenalo on Linux. The
    // organization's name, left empty, would add a folder level; its domain does not.
    QApplication::setOrganizationDomain("grenalo.org");
    QApplication::setApplicationName("grenalo");
    QApplication::setApplicationDisplayName("Grenalo");
    QApplication::setDesktopFileName("org.grenalo.grenalo");
    QApplication::setWindowIcon(iconeGrenalo());
}
