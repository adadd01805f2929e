// grenalo's command line, read before any window exists so that --help and --version answer where
// there is no display. One argument names a saved game to open, as a file manager passes it; an
// unknown option or a second file is refused with the usage on standard error. Qt's own options
// (-platform, -style, ...) are accepted and left in place: QApplication, built afterwards from the
// same arguments, acts on them as usual.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct tcommande {
    enum tgenre { jouer, demonstration, ouvrir, aide, version, refus };
    tgenre genre = jouer;
    QString texte; // what to print: the help, the version line, or the fault and the usage;
                   // the file's path to open
};

// Reads the arguments, the program's path first. Needs no application object; the usage names the
// program from QCoreApplication::arguments() when one exists.
tcommande lireLigneDeCommande(const QStringList& arguments);

// What the program does once the command line is read: exit at once with a status, or open its
// windows, starting a demonstration when asked.
struct tdepart {
    std::optional<int> statut;
    bool demonstration = false;
    QString fichier; // a saved game to open over the start window
};

// Prints the help, the version or the fault, and gives the exit status (0, or 2 for a fault);
// no status when the game should start. Reads the arguments under a short-lived QCoreApplication,
// which needs no display and is gone before the QApplication is built; Qt's French is installed
// on it first, since Qt writes the usage's headings.
tdepart repondreAvantLesFenetres(int& argc, char** argv);
