// The flow of a game on the board, apart from any widget: which phase it is in and what each
// command may do then, the person's moves, the computer's turn and opening, the demonstration and
// its pace, the hint and the analysis tied to the positions they were asked for, every way a game
// starts (new, resumed, opened, a demonstration) through one set-up, and the one place a game
// ends. The board window hands it clicks, keys and menu commands and shows what it reports.
//
// Every command changes the game through the game's owner (rules/current_game.h) and then emits
// `changement` once, however many moves it took back or played, with what it changed: the board,
// the kept game, the analysis band, the list of moves, the menus and the spoken description follow
// that one signal, each only when its part changed (an analysis depth touches the band alone). A
// command that must show the board at once (before a message, or as the game ends) asks for it
// through the rules' repaint, and the signal is emitted there too. A command run inside another
// (an answer delivered while a message box of the outer one shows) adds to the outer one's signal.
//
// A finished game stays on the board to be reviewed: its moves go back and forth, and no click
// plays. The review of the game on the board (each move's loss against the best move) runs off
// this thread behind treviseur while it is asked for, waits while the computer thinks, and
// searches only the moves it has not judged yet; its bookkeeping is trevuePlateau's.
//
// The searches run off this thread behind tchercheur; an answer is taken only in the phase that
// asked for it and only for the request it answers (trechercheLiee), so one that comes late,
// twice, or for a position that has gone is dropped.
//
// A move can be shown slowly (tsemailles), each of its steps on the board in turn, as it is played
// when the person wants it so, or again on demand. The game has moved already; what the move leads
// to waits for the showing to end: the signal (so the list, the band, the spoken description and
// the kept game follow the board once it is whole; only the menus follow at once), the end of the
// game and its messages, the computer's answer found meanwhile, a demonstration's next move. A
// click or a key ends the showing at once and plays nothing; any other command ends it first,
// then acts.
#pragma once

#include "computer/analysis.h"
#include "rules/board.h"
#include "rules/current_game.h"
#include "windows/flow/board_review.h"
#include "windows/flow/reviewer.h"
#include "windows/flow/searcher.h"
#include "windows/flow/sowing_show.h"

#include <QElapsedTimer>
#include <QFlags>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

enum class tphase : uint8_t {
    sans_partie,   // no game on the board: not begun, over, or closed
    main_personne, // a person is to move: clicks and keys are moves
    reflexion,     // the computer is searching its answer
    ouverture,     // the computer is searching its opening; the board shows once it is played
    demonstration, // the computer plays both sides; a click or a key stops it
    revue,         // a finished game, shown to be reviewed: no click plays, moves go back and forth
};

// What a change touched, so that each follower of the flow does only its part.
enum class tchangement : uint16_t {
    position = 1 << 0, // the board, the moves played and to redo, the player to move
    phase = 1 << 1,
    conseil = 1 << 2,
    analyse = 1 << 3,
    revue = 1 << 4,  // the review: asked for, running, its moves and judgements
    partie = 1 << 5, // a game set up
    fin = 1 << 6,    // the game on the board ended
    // A move is shown slowly: the menus follow the game now, the rest once the showing is over,
    // when the game's own board is drawn again.
    semailles = 1 << 7,
};
Q_DECLARE_FLAGS(tchangements, tchangement)
Q_DECLARE_OPERATORS_FOR_FLAGS(tchangements)
inline constexpr tchangements tout_change =
    tchangement::position | tchangement::phase | tchangement::conseil | tchangement::analyse |
    tchangement::revue | tchangement::partie | tchangement::fin | tchangement::semailles;

// What the person can ask of the board window.
enum class tcommandePlateau : uint8_t {
    jouer,
    nouvelle_partie,
    ouvrir,
    enregistrer,
    annuler,
    retablir,
    conseil,
    fermer,
    revoir,      // the review of the game on the board
    revoir_coup, // the last move played, or the move on the board in a review, shown slowly
};

// The three searches of a board: the computer's move (its answer, its opening, a demonstration's
// move), the hint, and the analysis.
struct tchercheurs {
    tchercheur& coup;
    tchercheur& conseil;
    tchercheur& analyse;
    treviseur& revue;
};

class tderoulement : public QObject {
    Q_OBJECT

  public:
    explicit tderoulement(tchercheurs chercheurs, QObject* parent = nullptr);
    ~tderoulement() override;
    tderoulement(const tderoulement&) = delete;
    tderoulement& operator=(const tderoulement&) = delete;

    // The least time between two moves of a demonstration, so that a person can follow them; a
    // longer search sets its own pace. Tests set it to zero.
    static inline std::chrono::milliseconds pause_demonstration{1000};

    // Starting a game. The settings are the start window's, or the file's; a recorded game that
    // is finished is set up to be reviewed.
    void commencerPartie(); // a new game; when the computer opens, it searches its opening first
    void commencerDemonstration();
    void commencerPartieChargee(const tpartieEnregistree& partie);
    // A game of the library, with the judgements of its first moves the library holds, made the
    // same way at the game's depth: its review searches none of them again.
    void commencerPartieChargee(const tpartieEnregistree& partie,
                                const std::vector<tjugement>& connus);
    // The same choices again: a new game like the last one, or a demonstration again.
    void recommencer();
    // The game is closed or over: every search stops, the game's state stays as it is.
    void abandonner();

    // The person's commands; each does nothing when peutAgir says it may not act.
    void jouerCase(std::optional<tcase> c); // a click or a key on a pit, or beside every pit
    void annuler();
    void retablir();
    void allerAuCoup(std::size_t nb_coups); // by undo and redo, as one command
    void demanderConseil();
    void effacerConseil();
    void montrerAnalyse(bool montree);
    // The review of the game on the board, until stopped or another game is set up; the moves
    // judged stay known when it is stopped.
    void revoirPartie();
    void arreterRevue();
    // Each move played on the board shown slowly as it is played, or at once; off until asked.
    void animerSemailles(bool animees) { semailles_animees_ = animees; }
    bool semaillesAnimees() const { return semailles_animees_; }
    // The move that led to the board, shown slowly whatever semaillesAnimees says; the board is
    // left as it was. The computer's opening when no move followed it.
    void revoirCoup();
    // A click or a key while a move is shown: the showing ends at once and nothing is played.
    void finirSemailles();
    bool montreUnCoup() const { return semailles_.enCours(); }
    // The computer's answer has come while the person's move is shown, and waits for its end.
    bool reponseRetenue() const { return reponse_retenue_.has_value(); }
    // The board of the step shown and that step, while a move is shown.
    const std::optional<tvueSemailles>& semaillesMontrees() const { return semailles_.vue(); }
    // The pace of the showing, for the tests that wait on it.
    const tsemailles& semailles() const { return semailles_; }

    tphase phase() const { return phase_; }
    // What the windows show follows from the phase through these, so that no window tests it.
    // Each question is asked of the phase here and only here.
    bool partieSurLePlateau() const { return phase_ != tphase::sans_partie; }
    bool enDemonstration() const { return phase_ == tphase::demonstration; }
    // The board stays frozen while the computer searches its opening: it shows once played.
    bool plateauFige() const { return phase_ == tphase::ouverture; }
    // A person plays the game on the board, or waits for the computer's answer to their move: it
    // is a game to keep.
    bool partieDUnePersonne() const {
        return phase_ == tphase::main_personne || phase_ == tphase::reflexion;
    }
    // A person may act on the game now: undo, save, review; a finished game reviewed included.
    bool personnePeutAgir() const { return partieDUnePersonne() || phase_ == tphase::revue; }
    // Nothing searches the computer's move and the board is a person's to read: the analysis and
    // the review run, moves are redone.
    bool plateauAuRepos() const {
        return phase_ == tphase::main_personne || phase_ == tphase::revue;
    }
    // The game on the board is one that people play or review, not a demonstration.
    bool partieARevoir() const {
        return phase_ != tphase::sans_partie && phase_ != tphase::demonstration;
    }
    // The analysis is shown but waits while the computer thinks.
    bool analyseEnAttente() const { return analyseMontree() && !plateauAuRepos(); }
    // Whether the command would act now: it does nothing, and its menu item is disabled, exactly
    // when this is false.
    bool peutAgir(tcommandePlateau commande) const;
    // The computer is searching its answer or its opening.
    bool reflechit() const { return phase_ == tphase::reflexion || phase_ == tphase::ouverture; }
    // The pit a hint advises, once its search has found it, while its position is on the board.
    std::optional<tcase> conseilAffiche() const;
    bool chercheConseil() const { return bool(conseil_demande_); }
    bool analyseMontree() const;
    bool analyseEnCours() const { return bool(analyse_demandee_); }
    // The analysis of the position on the board, as far as it has gone.
    std::optional<tvaleurs_racine> analyseAffichee() const;
    // The game on the board, or the last one, is or was a demonstration.
    bool demonstration() const { return installee_.demonstration; }
    // The game set up last ended here by a move: its result is announced, or is being. A game
    // opened finished, to be reviewed, did not.
    bool finieEnJouant() const { return installee_.finie_en_jouant; }
    // A finished game is on the board to be reviewed.
    bool enRevue() const { return phase_ == tphase::revue; }
    // The last game that ended while a person played it (never a demonstration), as its record.
    const std::optional<tpartieEnregistree>& derniereTerminee() const { return derniere_terminee_; }
    // The finished game's result, its seeds left collected, while it is reviewed.
    std::optional<tscores> resultat() const;
    // The review: asked for, and running. The moves of the game, the opening first and the moves
    // to redo last; the review judges them up to the one on the board (the first coupsCourants()
    // of them), and the judgements of the first ones are known, those of moves to redo included
    // when they were judged before being taken back.
    bool revueVoulue() const { return revue_.voulue(); }
    bool revueEnCours() const { return revue_.enCours(); }
    const std::vector<tcoupAJuger>& coupsDeLaRevue() const { return revue_.coups(); }
    std::size_t coupsCourants() const { return revue_.courants(); }
    const std::vector<tjugement>& jugements() const { return revue_.jugements(); }
    // Counts the games set up, so that a follower can tell a new game from the same one.
    uint64_t numeroPartie() const { return installee_.numero; }

    // The board must show the state now: the signal is emitted at once, naming the position and
    // whatever else the command changed until then.
    void montrerMaintenant();

  signals:
    // The game changed: what changed is said, so that a follower skips what is not its part.
    void changement(tchangements quoi);
    // One more step of the move shown is on semaillesMontrees(): only the board follows it.
    void etapeSemailles();

  private:
    // A position with the player to move: what a hint or an analysis is asked for.
    struct tatrait {
        tjeu jeu;
        int32_t joueur = 0;
        bool operator==(const tatrait&) const = default;
    };
    // A search asked for: its number, the position it is for, and the phase that asked.
    struct tdemande {
        tchercheur::tnumero numero = 0;
        tatrait pour;
        tphase phase = tphase::sans_partie;
    };
    // The one request of a searcher that the flow waits for, tied to its position: the
    // computer's move, the hint and the analysis each keep one. An answer counts only while its
    // request stands, and only for its number.
    class trechercheLiee {
      public:
        explicit trechercheLiee(tchercheur& chercheur) : chercheur_(chercheur) {}
        tchercheur& chercheur() { return chercheur_; }
        const std::optional<tdemande>& demande() const { return demande_; }
        explicit operator bool() const { return demande_.has_value(); }
        void attendre(tchercheur::tnumero numero, const tatrait& pour, tphase phase) {
            demande_ = tdemande{numero, pour, phase};
        }
        bool attend(tchercheur::tnumero numero) const {
            return demande_ && demande_->numero == numero;
        }
        // The request answered: no longer waited for.
        tdemande prendre() { return *std::exchange(demande_, std::nullopt); }
        // The search stopped, whether or not one was waited for; says whether one was.
        bool arreter() {
            chercheur_.abandonner();
            return std::exchange(demande_, std::nullopt).has_value();
        }

      private:
        tchercheur& chercheur_;
        std::optional<tdemande> demande_;
    };
    struct tconseil {
        tatrait pour;
        tcase c;
    };
    // One command from its start to its end: the signal is emitted when the outermost ends.
    class tcommande {
      public:
        explicit tcommande(tderoulement& d) : d_(d) { ++d_.commandes_en_cours_; }
        ~tcommande();
        tcommande(const tcommande&) = delete;
        tcommande& operator=(const tcommande&) = delete;

      private:
        tderoulement& d_;
    };

    // The game set up last, which stays the one these speak of once it has left the board.
    struct tinstallee {
        uint64_t numero = 0; // counts the games set up
        bool demonstration = false;
        bool finie_en_jouant = false;
    };

    tchercheurs chercheurs_;
    tphase phase_ = tphase::sans_partie;
    tinstallee installee_;
    bool analyse_voulue_ = false;
    int commandes_en_cours_ = 0;
    tchangements change_;

    trechercheLiee coup_; // the computer's move being searched
    trechercheLiee conseil_demande_;
    std::optional<tconseil> conseil_;
    trechercheLiee analyse_demandee_;
    std::optional<tatrait> analyse_pour_; // the position the analysis is of
    std::optional<tvaleurs_racine> valeurs_;

    std::optional<tpartieEnregistree> derniere_terminee_;
    std::optional<tscores> resultat_; // of the game reviewed
    trevuePlateau revue_;

    QElapsedTimer depuis_coup_;                  // a demonstration's last move
    QTimer attente_demonstration_;               // until the pause after it is over
    std::optional<tanalyse> reponse_en_attente_; // the demonstration's next move, found early

    tsemailles semailles_;
    bool semailles_animees_ = false;
    std::optional<tanalyse> reponse_retenue_; // the computer's answer, found while a move shows
    std::optional<tsuite> fin_differee_;      // the move shown ended the game

    static tatrait traitCourant();

    void marquerChange(tchangements quoi) { change_ |= quoi; }
    void changerPhase(tphase phase);
    void emettreSiChange();

    void installer(const tpartieEnregistree* partie, bool demonstration,
                   const std::vector<tjugement>& connus = {});
    void montrerSiAnime();
    void conclureSemailles();
    void apresSemailles();
    void arreterTout();
    bool partieContinueApres(tsuite suite);
    void lancerCoupCPU(const tjeu& position, int32_t prof);
    void lancerTourCPU();
    void recevoirCoup(tchercheur::tnumero numero, const tanalyse& analyse);
    void jouerReponse(const tanalyse& analyse);
    void jouerOuverture(const tanalyse& analyse);
    void chercherCoupDemonstration();
    void recevoirCoupDemonstration(const tanalyse& analyse);
    void jouerCoupDemonstration();
    void annulerUnTour();
    void retablirUnTour();
    void recevoirConseil(tchercheur::tnumero numero, const tanalyse& analyse);
    void montrerConseil(const tatrait& pour, const tanalyse& analyse);
    void recevoirValeurs(tchercheur::tnumero numero, const tvaleurs_racine& valeurs);
    // The searches that belong to a position follow the position on the board.
    void accorderRecherches();
    void accorderAnalyse();
    void recevoirJugements(treviseur::tnumero numero, const std::vector<tjugement>& faits,
                           std::size_t total);
    void accorderRevue(tchangements quoi);
};
