#include "windows/program/application.h"

#include "windows/icon/icon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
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

void formatsFrancais() {
    // What Qt's system locale reads on Linux, LC_ALL winning over the others; before any QLocale
    // is made, since making one reads the system's locale.
    qunsetenv("LC_ALL");
    for (const char* categorie : {"LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MEASUREMENT",
                                  "LC_COLLATE", "LC_MESSAGES", "LANG"})
        qputenv(categorie, "fr_FR.UTF-8");
    qputenv("LANGUAGE", "fr");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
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
