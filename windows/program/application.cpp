#include "windows/program/application.h"

#include "windows/program/icon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void presenterApplication() {
    // The data folder (the kept game) is named after these: ~/.local/share/grenalo on Linux. The
    // organization's name, left empty, would add a folder level; its domain does not.
    QApplication::setOrganizationDomain("grenalo.org");
    QApplication::setApplicationName("grenalo");
    QApplication::setApplicationDisplayName("Grenalo");
    QApplication::setDesktopFileName("org.grenalo.grenalo");
    QApplication::setWindowIcon(iconeGrenalo());
}

QTranslator* traduireQt() {
    return traduireQt(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QTranslator* traduireQt(const QString& dossier) {
    auto* traduction = new QTranslator(QCoreApplication::instance());
    if (traduction->load("qtbase_fr", dossier) && QCoreApplication::installTranslator(traduction))
        return traduction;
    delete traduction;
    return nullptr;
}
