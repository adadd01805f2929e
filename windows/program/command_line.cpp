/*
 * Turns the arguments into a decision taken before any window exists. lireLigneDeCommande only
 * parses and returns a tcommande, printing nothing; repondreAvantLesFenetres calls it under a
 * temporary QCoreApplication, prints the text if there is one to print, and converts the result
 * into a tdepart. An exit status in that tdepart tells main to stop, and its absence to open the
 * windows.
 */
#include "windows/program/command_line.h"

#include "windows/program/application.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Qt's own options, as QGuiApplication and QApplication read them, with one dash or two. They are
// hidden from the help: they belong to every Qt program, not to the game.
const char* const options_qt_a_valeur[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "name",
    "style",           "stylesheet",         "qmljsdebugger"};
const char* const options_qt_seules[] = {"reverse", "widgetcount", "nograb", "dograb"};

void accepterOptionsDeQt(QCommandLineParser& lecteur) {
    for (const char* nom : options_qt_a_valeur) {
        // Naming a value makes the option consume the next argument: in "-platform offscreen", the
        // second word would otherwise be taken for a game file.
        QCommandLineOption option(nom, QString(), "valeur");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        lecteur.addOption(option);
    }
    for (const char* nom : options_qt_seules) {
        QCommandLineOption option(nom);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        lecteur.addOption(option);
    }
}

// Rebuilt from the length of the name, not from what was typed: x gives -x, and foo gives --foo
// even if it came with one dash.
QString commeTapee(const QString& nom) {
    return (nom.size() == 1 ? "-" : "--") + nom;
}

QString faute(const QCommandLineParser& lecteur) {
    const QStringList inconnues = lecteur.unknownOptionNames();
    if (!inconnues.isEmpty())
        return "option inconnue\u00a0: " + commeTapee(inconnues.first());
    return lecteur.errorText(); // a value missing after an option
}

tcommande refuser(const QString& raison, const QCommandLineParser& lecteur) {
    return {tcommande::refus, "grenalo\u00a0: " + raison + "\n\n" + lecteur.helpText()};
}

} // namespace

tcommande lireLigneDeCommande(const QStringList& arguments) {
    QCommandLineParser lecteur;
    // Without this, -demo would be read as the four short options d, e, m and o.
    lecteur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    lecteur.setApplicationDescription(
        "Grenalo, jeu de semailles sur deux rangées de six trous\u00a0: à deux sur le même écran, "
        "ou contre l'ordinateur.\nSans option, le jeu s'ouvre\u00a0; avec un fichier, il ouvre "
        "la partie enregistrée qu'il contient. Les options de Qt (-platform, -style, …) sont "
        "acceptées.");
    lecteur.addPositionalArgument("fichier", "Une partie enregistrée (.grenalo) à ouvrir.",
                                  "[fichier]");
    const QCommandLineOption aide({"h", "help"}, "Affiche cette aide et quitte.");
    const QCommandLineOption version({"v", "version"}, "Affiche la version et quitte.");
    const QCommandLineOption demonstration(
        "demo", "Ouvre une démonstration\u00a0: l'ordinateur joue les deux rangées.");
    lecteur.addOption(demonstration);
    lecteur.addOption(aide);
    lecteur.addOption(version);
    accepterOptionsDeQt(lecteur);

    // parse reports a fault by returning false, where process would print and exit by itself.
    if (!lecteur.parse(arguments))
        return refuser(faute(lecteur), lecteur);
    // Tested before the files, so --help with two files still prints the help; an unknown option
    // has already been refused above.
    if (lecteur.isSet(aide))
        return {tcommande::aide, lecteur.helpText()};
    if (lecteur.isSet(version))
        return {tcommande::version, QStringLiteral("grenalo " GRENALO_VERSION "\n")};
    const QStringList fichiers = lecteur.positionalArguments();
    if (fichiers.size() > 1)
        return refuser("un seul fichier à la fois (lu\u00a0: " + fichiers.join(", ") + ")",
                       lecteur);
    if (!fichiers.isEmpty() && lecteur.isSet(demonstration))
        return refuser("une démonstration n'ouvre pas de fichier", lecteur);
    if (!fichiers.isEmpty())
        return {tcommande::ouvrir, fichiers.first()};
    if (lecteur.isSet(demonstration))
        return {tcommande::demonstration, {}};
    return {tcommande::jouer, {}};
}

tdepart repondreAvantLesFenetres(int& argc, char** argv) {
    const QCoreApplication noyau(argc, argv);
    // Not repeated in main: the environment and the default QLocale outlast this temporary
    // application, unlike the translator, which it owns.
    formatsFrancais();
    traduireQt();
    const tcommande demande = lireLigneDeCommande(QCoreApplication::arguments());
    switch (demande.genre) {
    case tcommande::jouer:
        return {};
    case tcommande::demonstration:
        return {std::nullopt, true, {}};
    case tcommande::ouvrir:
        return {std::nullopt, false, demande.texte};
    case tcommande::aide:
    case tcommande::version:
        std::fputs(demande.texte.toUtf8().constData(), stdout);
        // A status of 0 is still a status: main tests whether there is one, not its value.
        return {0, false, {}};
    case tcommande::refus:
        std::fputs(demande.texte.toUtf8().constData(), stderr);
        return {2, false, {}};
    }
    return {2, false, {}};
}
