// The keeper of the games in the store: the games in progress (rows of the library's file) and
// their claims, the last finished game, which game "Reprendre la partie" means, what the store
// refused and how that is told. The board window only shows what it reports and holds no row,
// claim or path.
//
// One claim rule: a copy of the program takes a game's claim before it resumes, writes or deletes
// it (the library takes it in the write's own transaction), and lets it go only once the writer
// reports that everything asked for that game is done; nothing waits for the writer on the
// windows' thread. So a game that ends here is never offered elsewhere while it is about to be
// removed, and a game deleted or resumed here is never one another copy is playing. The games this
// copy holds are read from memory, which is always as new as their row or newer. A game's end is
// one transaction: the finished game into the library, the game in progress out.
//
// Once given the library, the keeper sends every finished game there, never a demonstration, and
// takes in once what older versions left (the interrupted games' files, whose locks it reads and
// never writes, and the last finished game's file), each file removed only after its row is
// committed. A file an older running copy still holds is left, told, and tried again.
//
// A game that exists only in memory (the library could not take it, nor a file beside it) is
// reported by enMemoireSeulement, so that the windows ask before anything drops it. Each failure is
// told once a game and cause, and every reason is a sentence of its own. Qt Core only: tested
// without a widget, as the flow is.
#pragma once

#include "rules/game_file.h"
#include "windows/files/interrupted_games.h"
#include "windows/files/kept_game.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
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

    // Follows the game on the board, as the flow shows it now: called after each change of the
    // position, the phase, the game set up or its end.
    void suivreFlux(const tderoulement& flux);
    void suivre(const tetatPartie& etat);
    // The games go to that library from now on; it outlives the keeper.
    void rangerDans(bibliotheque::tbibliotheque& bibliotheque);

    // The game of that id, to be set up next, its claim taken first; nothing when another copy
    // holds it or it cannot be read (told).
    std::optional<tpartieEnregistree> reprendre(qint64 id);
    // "Reprendre la partie": the game this copy left last, else the newest one no copy holds.
    std::optional<tpartieEnregistree> reprendreLaDerniere();
    // An opened file's game is set up next: it becomes an interrupted game once played on.
    void avantOuverture(const tpartieEnregistree& partie);

    // The interrupted games this copy may offer, newest first; the unreadable ones are told.
    std::vector<tpartieInterrompue> lister();
    // Every game a first reading finds unreadable is told, in one message.
    void verifierAuDemarrage();
    // Whether "Reprendre la partie" has a game to take; older versions' files are tried again.
    bool peutReprendre();
    // Removes those games, each under its claim; the ones another copy holds are told and stay.
    void supprimer(const std::vector<qint64>& ids);

    // The game that ended last in this copy, else the newest of the library, else the one an older
    // version's last finished game's file holds.
    std::variant<tpartieEnregistree, QString> derniereTerminee();
    bool derniereTermineeExiste();

    // A game only memory holds, the one the person should be asked about first.
    std::optional<tpartieEnMemoire> enMemoireSeulement() const;
    // The person saved that game elsewhere, or chose to drop it: it is not asked about again.
    void laisserEnMemoire();

    const tgardePartie& ecrivain() const { return garde_; }

  signals:
    // A message for the person, whole.
    void message(const QString& texte);
    // What the start window offers may have changed.
    void departChange();

  private:
    // The key of the last finished game among the failures: no game in progress has it.
    static constexpr qint64 terminee = -1;

    bibliotheque::tbibliotheque* bibliotheque_ = nullptr;
    tgardePartie garde_;
    uint64_t numero_ = 0;
    qint64 courant_ = 0;                             // the game on the board, once it has a move
    qint64 ferme_ = 0;                               // the last game that left the board
    qint64 a_reprendre_ = 0;                         // the game being resumed, for the next set-up
    std::optional<tpartieEnregistree> base_;         // an opened game, kept once it changes
    std::optional<tpartieEnregistree> base_a_venir_; // the same, for the next set-up
    uint64_t numero_termine_ = 0;                    // the last finished game sent to the store
    std::optional<tpartieEnregistree> derniere_;     // the last game finished in this copy
    std::map<qint64, QDateTime> premiers_;           // the first move of this copy's games
    std::set<qint64> tenues_;                        // the claims this copy holds
    std::map<qint64, QString> echecs_;               // the games whose last act failed, and why
    std::set<qint64> laisses_;                       // failed games the person was asked about
    std::set<qint64> a_lacher_;   // claims to let go once their game's acts are done
    std::set<qint64> supprimees_; // removals the person asked for
    std::set<qint64> illisibles_; // rows found unreadable in this run
    std::set<QString> anciennes_; // older versions' files being taken in
    std::set<QString> dits_;      // the failures told, one message a game and cause

    void laisserPartie();
    void garderTerminee();
    void bibliothequeOuverte(const QString& message);
    void importerAnciennes();
    void lacherQuandFini(qint64 id);
    void lacher(qint64 id);
    void acteFini(qint64 id, const bibliotheque::tfaitEnCours& fait, bool fin);
    void finFaite(const bibliotheque::tfaitEnCours& fait);
    std::optional<tpartieEnregistree> enMemoire(qint64 id) const;
    bool perdue(qint64 id) const;
    void dire(const QString& cle, const QString& texte);
    void direIllisibles(const std::vector<tpartieIllisible>& illisibles);
    void perdueEnMemoire(const QString& message);
};

// "Ligne 4 : profondeur hors de 0 à 20.": the reader's refusal as a sentence of its own.
QString phraseDErreur(const terreurFichier& erreur);
