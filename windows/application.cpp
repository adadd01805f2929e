/*
 * Sets the application's names and icon, and installs Qt's own French texts from Qt's translations
 * folder or a given one, which needs the application object to exist.
 */
#include "windows/application.h"

#include "windows/icon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void presenterApplication() {
    QApplication::setApplicationName("Grenalo");
    QApplication::setApplicationDisplayName("Grenalo");
    QApplication::setDesktopFileName("org.grenalo.grenalo");
    QApplication::setWindowIcon(iconeGrenalo());
}

QTranslator* traduireQt() {
    return traduireQt(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QTranslator* traduireQt(const QString& dossier) {
    // Qt keeps only a pointer to an installed translator, so the application owns it; one that
    // fails to load or install is deleted and null returned.
    auto* traduction = new QTranslator(QCoreApplication::instance());
    if (traduction->load("qtbase_fr", dossier) && QCoreApplication::installTranslator(traduction))
        return traduction;
    delete traduction;
    return nullptr;
}
