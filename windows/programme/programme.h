// The program's parts in one owner, apart from any widget: the library of finished games, the
// exercises' notebook, the library's review in the background, one model of the library's games
// that "Mes parties…" and "Progrès…" both read, the searches (the board's and the exercises'),
// the game's flow and the keeper of the games on disk. main() builds it, then the two windows,
// which are its views: they hand it the person's commands and show what it reports; which window
// shows follows its signals.
//
// The members are declared in the order of their lifetimes: each part outlives the parts built
// after it that use it (the searches outlive the flow that asks them, the library the keeper and
// the review that write to it), and they are destroyed the other way round.
//
// Every command that could drop a game only memory holds (a game whose file could not be written,
// or a finished game neither the library nor a file could take) first passes one gate, which asks
// the person once for each such game: save it elsewhere, drop it, or give up the command. The
// person's answers come through one seam (answers.h) that the windows fill with dialogs and the
// tests with their own answers.
//
// Qt Core and Qt SQL only: tested without a display.
#pragma once

#include "windows/files/keeper.h"
#include "windows/flow/game_flow.h"
#include "windows/flow/reviewing.h"
#include "windows/flow/thinking.h"
#include "windows/library/background_review.h"
#include "windows/library/games_model.h"
#include "windows/library/library.h"
#include "windows/programme/answers.h"
#include "windows/progress/exercise_search.h"
#include "windows/progress/notebook_worker.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class tprogramme : public QObject {
    Q_OBJECT

  public:
    // The library's file, and the size of its review's table; the defaults are the program's.
    // The flow asks its own searches, or, for the tests that drive them by hand, those given.
    explicit tprogramme(QString chemin_bibliotheque = bibliotheque::tbase::cheminParDefaut(),
                        std::size_t octets_revue = trecherche::taille_table_par_defaut,
                        std::optional<tchercheurs> chercheurs = std::nullopt);
    tprogramme(const tprogramme&) = delete;
    tprogramme& operator=(const tprogramme&) = delete;

    bibliotheque::tbibliotheque& bibliotheque() { return bibliotheque_; }
    progres::tcarnetEnFond& carnet() { return carnet_; }
    bibliotheque::trevueDeFond& revueDeFond() { return revue_fond_; }
    // The library's games as "Mes parties…" and "Progrès…" both read them: read when the library
    // opens, then each game recorded, reviewed or deleted here followed by its row.
    bibliotheque::tmodeleParties& parties() { return parties_; }
    // Reads the games again when another connection committed since they were read: another
    // copy of the program may have added or deleted games.
    void actualiserParties();
    tderoulement& flux() { return flux_; }
    const tderoulement& flux() const { return flux_; }
    tgardien& gardien() { return gardien_; }
    // The searches of the board: the computer's move, the hint, the analysis, and the review of
    // the game on the board, off the windows' thread.
    treflexion& rechercheCoup() { return reflexion_; }
    treflexion& rechercheConseil() { return recherche_conseil_; }
    treflexion& rechercheAnalyse() { return analyse_; }
    trevueEnFond& revueDuPlateau() { return revue_; }
    // The exercises' own search, which "Exercices…" asks.
    progres::trechercheExercice& rechercheExercice() { return recherche_exercice_; }

    // The person's answers from now on, or none (every question given up) with nullptr.
    void repondrePar(treponses* reponses) { reponses_ = reponses ? reponses : &sans_reponses_; }
    treponses& reponses() { return *reponses_; }
    // Whether a message box shows now, asked before each of the keeper's messages: those wait
    // until it is closed. Given by the windows; without it, every message is told at once.
    void tenirMessagesPendant(std::function<bool()> une_boite_s_affiche) {
        boite_affichee_ = std::move(une_boite_s_affiche);
    }

    // The commands. Each one that sets a game up passes the gate first.
    void nouvellePartie(); // from the start window's choices, written already
    void recommencer();    // Ctrl+N: the same choices again
    void demonstration();
    void reprendre(); // the game this copy closed last, else the newest interrupted game
    void reprendreInterrompue(qint64 id);
    void supprimerInterrompues(const std::vector<qint64>& ids);
    // "Ouvrir une partie…": asks for the file, then opens it.
    void ouvrir();
    // A file refused is told, and the game on the board stays as it was.
    void ouvrirFichier(const QString& chemin);
    // "Enregistrer la partie…": the game on the board, once a name is chosen.
    void enregistrer();
    // The game that ended last in this copy, else the newest of the library.
    void revoirDerniere();
    // A game of the library, set up to be reviewed as the last finished game is.
    void revoirPartieDeLaBibliotheque(qint64 id);
    // A game read already, with its id when it is the library's (chosen in "Mes parties…").
    void revoirPartieEnregistree(const tpartieEnregistree& partie,
                                 std::optional<qint64> id = std::nullopt);
    // The board is closed: the game stays kept. False when the person gave it up at the gate.
    bool fermerPlateau();
    // The game's end, from the rules, once its result is told: back to the start window, before
    // this returns.
    void finDePartie();
    // Whether the program may end now: the gate.
    bool peutQuitter();
    // "Quitter" from the board: the start window closes, which ends the program.
    void quitter();

    // The gate: true when no game only memory holds stands in the way any more.
    bool laisserPartirLesParties();

    // How often the keeper followed the flow's signal; the tests count its runs.
    int appelsDuGardien() const { return appels_gardien_; }
    // The library's id of the game on the board, when it is one of the library's games.
    std::optional<qint64> idDuPlateau() const;

  signals:
    // The start window should show, or hide as a game is set up from it.
    void departAMontrer();
    void departACacher();
    // The board window should hide: its game is over.
    void plateauACacher();
    // The start window should close, which ends the program.
    void fermetureDemandee();
    // What the start window offers should be looked at again now; departChange only while it
    // shows.
    void departAActualiser();
    void departChange();

  private:
    bibliotheque::tbibliotheque bibliotheque_;
    progres::tcarnetEnFond carnet_;
    bibliotheque::trevueDeFond revue_fond_;
    bibliotheque::tmodeleParties parties_;
    std::optional<qint64> version_parties_; // the library's data_version when they were read
    treflexion reflexion_;
    treflexion recherche_conseil_{tbareme::joueur};
    treflexion analyse_{tbareme::joueur};
    trevueEnFond revue_;
    progres::trechercheExercice recherche_exercice_;
    tderoulement flux_;
    tgardien gardien_;

    treponsesAbsentes sans_reponses_;
    treponses* reponses_ = &sans_reponses_;
    std::function<bool()> boite_affichee_;
    std::vector<QString> a_dire_; // the keeper's messages waiting for a box to close
    int appels_gardien_ = 0;
    // The game on the board when it is one of the library's: set up as the flow's game numero,
    // with that many judgements known from the library, and its review stored since.
    struct tpartieDeLaBibliotheque {
        uint64_t numero = 0;
        qint64 id = 0;
        std::size_t connus = 0;
        bool rangee = false;
    };
    std::optional<tpartieDeLaBibliotheque> de_la_bibliotheque_;
    // The last finished game set up before the library gave it a row: its game number, its record.
    std::optional<std::pair<uint64_t, tpartieEnregistree>> sans_id_;

    void suivreBibliotheque();
    void suivreParties();
    void lireParties();
    void suivrePartie(qint64 id);
    void suivreLeFlux();
    void pauserRevueDeFond();
    void suivreRecherche(bool cherche);
    void commencerPartieChargee(const tpartieEnregistree& partie,
                                std::optional<qint64> id_bibliotheque = std::nullopt);
    void reconnaitre(qint64 id);
    void rangerLaRevueDuPlateau();
    QString cheminDEnregistrement();
    void dire(const QString& texte);
};
