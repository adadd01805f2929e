// The keeper of the games on disk: the kept game's writer, the interrupted games and their locks,
// the last finished game, which game "Reprendre la partie" means, what the disk refused and how
// that is told. The board window only shows what it reports and holds no file, lock or path.
//
// One lock rule: a copy of the program takes a game's lock before it reads, writes or removes
// its file, and lets it go only once the writer reports that everything asked for that file is
// done; nothing waits for the writer on the windows' thread. So a game that ends here is never
// offered elsewhere while its file is about to be removed, and a game deleted or resumed here is
// never one another copy is playing. The games this copy holds are read from memory, which is
// always as new as their file or newer.
//
// Once given the library of finished games, the keeper sends every finished game there, never a
// demonstration, and takes the last finished game's file of an older version in once; the library
// removes that file only after its row is committed. A game that ends here leaves the interrupted
// games only once the library has committed it or written it beside itself. Without a library (the
// keeper's own tests), the last finished game is kept in that file.
//
// A game that exists only in memory (its file could not be written, or the last finished game
// could not be) is reported by enMemoireSeulement, so that the windows ask before anything drops
// it. Each failure is told once a game and cause, and every reason is a sentence of its own.
// Qt Core only: tested without a widget, as the flow is.
#pragma once

#include "rules/game_file.h"
#include "windows/files/interrupted_games.h"
#include "windows/files/kept_game.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <set>
#include <variant>
#include <vector>

class tderoulement;
namespace bibliotheque {
class tbibliotheque;
}

// What the keeper needs to know of the game on the board after every change.
struct tetatPartie {
    uint64_t numero = 0;        // counts the games set up
    bool demonstration = false; // never kept
    bool terminee = false;      // its result is announced, or is being
    bool d_une_personne = false;
    std::optional<tpartieEnregistree> partie;            // as a file records it
    std::optional<tpartieEnregistree> derniere_terminee; // the last game a person finished
};

// A game that only this copy's memory holds now.
struct tpartieEnMemoire {
    bool terminee = false;
    tpartieEnregistree partie;
};

class tgardien : public QObject {
    Q_OBJECT

  public:
    // Clears what earlier runs' unfinished writes left.
    tgardien();
    tgardien(const tgardien&) = delete;
    tgardien& operator=(const tgardien&) = delete;

    // Follows the game on the board, as the flow shows it now: the board window calls it after
    // each change of the position, the phase, the game set up or its end.
    void suivreFlux(const tderoulement& flux);
    void suivre(const tetatPartie& etat);
    // Finished games go to that library from now on; it outlives the keeper.
    void rangerDans(bibliotheque::tbibliotheque& bibliotheque);

    // The game a file names, to be set up next, its lock taken first; nothing when another copy
    // holds it or it cannot be read (told).
    std::optional<tpartieEnregistree> reprendre(const QString& chemin);
    // "Reprendre la partie": the game this copy left last, else the newest one no copy holds.
    std::optional<tpartieEnregistree> reprendreLaDerniere();
    // An opened file's game is set up next: it becomes an interrupted game once played on.
    void avantOuverture(const tpartieEnregistree& partie);

    // The interrupted games this copy may offer, newest first; the unreadable ones are told.
    std::vector<tpartieInterrompue> lister();
    // Every game a first reading finds unreadable is told, in one message.
    void verifierAuDemarrage();
    // Whether "Reprendre la partie" has a game to take, without reading them.
    bool peutReprendre() const;
    // Removes those games, each under its lock; the ones another copy holds are told and stay.
    void supprimer(const QStringList& chemins);

    // The game that ended last in this copy, else the newest of the library, else the one the
    // last finished game's file holds.
    std::variant<tpartieEnregistree, QString> derniereTerminee();
    bool derniereTermineeExiste();

    // A game only memory holds, the one the person should be asked about first.
    std::optional<tpartieEnMemoire> enMemoireSeulement() const;
    // The person saved that game elsewhere, or chose to drop it: it is not asked about again.
    void laisserEnMemoire();

    tgardePartie& ecrivain() { return garde_; }

  signals:
    // A message for the person, whole.
    void message(const QString& texte);
    // What the start window offers may have changed.
    void departChange();

  private:
    bibliotheque::tbibliotheque* bibliotheque_ = nullptr;
    tpartiesInterrompues interrompues_;
    tgardePartie garde_;
    uint64_t numero_ = 0;
    QString chemin_courant_;     // the file of the game on the board, once it has a move
    QString chemin_ferme_;       // the file of the last game that left the board
    QString chemin_a_reprendre_; // the file of the game being resumed, for the next set-up
    std::optional<tpartieEnregistree> base_;         // an opened game, kept once it changes
    std::optional<tpartieEnregistree> base_a_venir_; // the same, for the next set-up
    uint64_t numero_termine_ = 0;                    // the last finished game sent to disk
    std::optional<tpartieEnregistree> derniere_;     // the last game finished in this copy
    std::map<QString, QString> echecs_;              // the files whose last act failed, and why
    std::set<QString> laisses_;                      // failed files the person was asked about
    std::set<QString> a_lacher_;     // locks to drop once their file's acts are done
    std::set<QString> en_rangement_; // finished games' files waiting for the library to hold them
    std::set<QString> supprimees_;   // removals the person asked for
    std::set<QString> illisibles_;   // found unreadable in this run
    std::set<QString> dits_;         // the failures told, one message a file and cause

    void laisserPartie();
    bool garderTerminee(const QString& chemin_interrompu);
    void retirerTerminee(const QString& chemin);
    void bibliothequeOuverte(const QString& message);
    void lacherQuandFini(const QString& chemin);
    void acteFini(const QString& chemin, const std::optional<QString>& raison);
    std::optional<tpartieEnregistree> enMemoire(const QString& chemin) const;
    bool perdue(const QString& chemin) const;
    void dire(const QString& cle, const QString& texte);
    void direIllisibles(const std::vector<tpartieIllisible>& illisibles);
};

// "Ligne 4 : profondeur hors de 0 à 20.": the reader's refusal as a sentence of its own.
QString phraseDErreur(const terreurFichier& erreur);
