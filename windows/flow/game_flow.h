// The flow of a game on the board, apart from any widget: which phase it is in and what each
// command may do then, the person's moves, the computer's turn and opening, the demonstration and
// its pace, the hint and the analysis tied to the positions they were asked for, every way a game
// starts (new, resumed, opened, a demonstration) through one set-up, and the one place a game
// ends. The board window hands it clicks, keys and menu commands and shows what it reports.
//
// Every command changes the game through the game's owner (rules/current_game.h) and then emits
// `changement` once, however many moves it took back or played: the board, the kept game, the
// analysis band, the list of moves, the menus and the spoken description follow that one signal.
// A command that must show the board at once (before a message, or as the game ends) asks for it
// through the rules' repaint, and the signal is emitted there too.
//
// A finished game stays on the board to be reviewed: its moves go back and forth, and no click
// plays. The review of the game on the board (each move's loss against the best move) runs off
// this thread behind treviseur while it is asked for, waits while the computer thinks, and
// searches only the moves it has not judged yet.
//
// The searches run off this thread behind tchercheur; an answer is taken only in the phase that
// asked for it and only for the request it answers, so one that comes late, twice, or for a
// position that has gone is dropped.
#pragma once

#include "computer/analysis.h"
#include "rules/board.h"
#include "rules/current_game.h"
#include "windows/flow/reviewer.h"
#include "windows/flow/searcher.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

enum class tphase : uint8_t {
    sans_partie,   // no game on the board: not begun, over, or closed
    main_personne, // a person is to move: clicks and keys are moves
    reflexion,     // the computer is searching its answer
    ouverture,     // the computer is searching its opening; the board shows once it is played
    demonstration, // the computer plays both sides; a click or a key stops it
    revue,         // a finished game, shown to be reviewed: no click plays, moves go back and forth
};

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
    revoir, // the review of the game on the board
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

    tphase phase() const { return phase_; }
    // What the windows show follows from the phase through these, so that no window tests it.
    bool partieSurLePlateau() const { return phase_ != tphase::sans_partie; }
    bool enDemonstration() const { return phase_ == tphase::demonstration; }
    // The board stays frozen while the computer searches its opening: it shows once played.
    bool plateauFige() const { return phase_ == tphase::ouverture; }
    // A person plays the game on the board, or waits for the computer's answer to their move: it
    // is a game to keep.
    bool partieDUnePersonne() const {
        return phase_ == tphase::main_personne || phase_ == tphase::reflexion;
    }
    // The analysis is shown but waits while the computer thinks.
    bool analyseEnAttente() const {
        return analyseMontree() && phase_ != tphase::main_personne && phase_ != tphase::revue;
    }
    // Whether the command would act now: it does nothing, and its menu item is disabled, exactly
    // when this is false.
    bool peutAgir(tcommandePlateau commande) const;
    // The computer is searching its answer or its opening.
    bool reflechit() const { return phase_ == tphase::reflexion || phase_ == tphase::ouverture; }
    // The pit a hint advises, once its search has found it, while its position is on the board.
    std::optional<tcase> conseilAffiche() const;
    bool chercheConseil() const { return conseil_demande_.has_value(); }
    bool analyseMontree() const;
    bool analyseEnCours() const { return analyse_demandee_.has_value(); }
    // The analysis of the position on the board, as far as it has gone.
    std::optional<tvaleurs_racine> analyseAffichee() const;
    // The game on the board, or the last one, is or was a demonstration.
    bool demonstration() const { return demonstration_; }
    // The game on the board has ended: its result is announced, or is being.
    bool terminee() const { return terminee_; }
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
    bool revueVoulue() const { return revue_voulue_; }
    bool revueEnCours() const { return revue_demandee_.has_value(); }
    const std::vector<tcoupAJuger>& coupsDeLaRevue() const { return coups_revue_; }
    std::size_t coupsCourants() const { return coups_courants_; }
    const std::vector<tjugement>& jugements() const { return jugements_; }
    // Counts the games set up, so that a follower can tell a new game from the same one.
    uint64_t numeroPartie() const { return numero_partie_; }

    // The board must show the state now: the signal is emitted at once if anything changed.
    void montrerMaintenant();

  signals:
    // The game changed: the position, the phase, the hint or the analysis.
    void changement();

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

    tchercheurs chercheurs_;
    tphase phase_ = tphase::sans_partie;
    bool demonstration_ = false;
    bool terminee_ = false;
    bool analyse_voulue_ = false;
    uint64_t numero_partie_ = 0;
    int commandes_en_cours_ = 0;
    bool change_ = false;

    std::optional<tdemande> coup_demande_; // the computer's move being searched
    std::optional<tdemande> conseil_demande_;
    std::optional<tconseil> conseil_;
    std::optional<tdemande> analyse_demandee_;
    std::optional<tatrait> analyse_pour_; // the position the analysis is of
    std::optional<tvaleurs_racine> valeurs_;

    std::optional<tpartieEnregistree> derniere_terminee_;
    std::optional<tscores> resultat_; // of the game reviewed
    bool revue_voulue_ = false;
    std::optional<treviseur::tnumero> revue_demandee_;
    std::size_t revue_jusqua_ = 0;         // the moves the running review judges
    std::vector<tcoupAJuger> coups_revue_; // the game's moves, the moves to redo included
    std::size_t coups_courants_ = 0;       // of which on the board
    std::vector<tjugement> jugements_;     // of the first of them

    QElapsedTimer depuis_coup_;                  // a demonstration's last move
    QTimer attente_demonstration_;               // until the pause after it is over
    std::optional<tanalyse> reponse_en_attente_; // the demonstration's next move, found early

    static tatrait traitCourant();

    void marquerChange() { change_ = true; }
    void emettreSiChange();

    void installer(const tpartieEnregistree* partie, bool demonstration);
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
    void accorderRevue();
    void arreterRevueEnCours();
};
