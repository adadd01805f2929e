// The program's data folder (on Linux ~/.local/share/grenalo/) is the program's alone: it is
// created readable by its owner only and every file written there is too, whatever the umask, so
// that another account on the machine reads no game. A file there is never written through a
// symlink: a link planted at one of the program's names would make it rewrite a file elsewhere, so
// every write into the folder asks avantEcriture first, the one place that says whether a name
// there may be written. Qt Core only.
#pragma once

#include <QString>

#include <optional>

namespace bibliotheque {

QString dossierDonnees();

// Creates the folder as the program's own (0700); the reason in French when it cannot.
std::optional<QString> preparerDossier(const QString& dossier);

// Whether that name may be written: nothing, or the reason in French (a symlink or anything but
// a plain file already holds the name). An absent name may be written.
std::optional<QString> avantEcriture(const QString& chemin);

// Creates an absent file as the program's own (0600) without following a link, or takes the
// group's and others' rights from an existing plain file; the reason in French when a link or
// anything but a plain file holds the name.
std::optional<QString> fichierAMoi(const QString& chemin);

// Removes what the program's own writes left when they never finished: only a temporary file of
// one of the names the program makes ("partie-….grenalo.XXXXXX" and the like, the temporary
// pattern of the checked write), older than a minute, whose game no running copy holds by its
// lock. Every other file is the person's.
void nettoyerDossier(const QString& dossier);
// Whether a name is one of those temporary files.
bool estTemporaireAMoi(const QString& nom);

} // namespace bibliotheque
