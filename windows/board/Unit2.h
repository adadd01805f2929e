// The board window: it draws the game, sets a new game up when the start window asks for one,
// turns clicks and keys on the pits into moves, and hands the turn to the computer, whose search
// runs off this thread, as does a hint's. Painting never lets waiting events through, and a
// message box, whose own loop does, blocks input to this window while it shows: so moves are taken
// one at a time, and a game ends exactly once. The window plays, takes back and plays again
// through the game's owner (rules/current_game.h) and only reads the state.
//
// The window's state is one phase; what each command may do follows from it (peutAgir), for the
// handlers and the menu's enabled items alike. Every move of either side goes through suivre,
// the one place where a game ends. A hint belongs to the position it was asked for, so it shows
// only while that position is on the board.
//
// Above the board's client area, whose size and controls stay as they were laid out, a menu bar
// holds the game's commands and the help.
#pragma once

#include "rules/current_game.h"
#include "windows/board/board_menu.h"
#include "windows/board/geometry.h"
#include "windows/files/kept_game.h"
#include "windows/widgets/placement.h"
#include "windows/flow/thinking.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class tbandeAnalyse;
class tbandeDemonstration;
class thistorique;
class QMenuBar;
class TForm1;
class tcanevas;
class tsurfaceDessin;

enum class tphase : uint8_t {
    sans_partie,   // no game on the board: not begun, over, or closed
    main_personne, // a person is to move: clicks and keys are moves
    reflexion,     // the computer is searching its answer
    ouverture,     // the computer is searching its opening; the board shows once it is played
    demonstration, // the computer plays both sides; a click or a key stops it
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
    fermer
};

class TForm2 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm2(TForm1& Form1);

    QMenuBar* barre;
    QWidget* zone_client; // the board's area, 1321 x 538, below the menu bar
    tsurfaceDessin* PaintBox1;
    QLabel* Label1;
    QLabel* Label2;
    tmenuPlateau menu;
    thistorique* historique;      // the list of moves, beside the board when asked for
    tbandeAnalyse* bande_analyse; // below the board's area while the analysis is on
    tbandeDemonstration* bande_demonstration; // below the board's area during a demonstration

    // The board window drawn again before this returns.
    void repeindre();
    // The game is over or abandoned: back to the start window.
    void retourDepart();
    // A message is about to be shown: a minimized board comes back first, so that the person sees
    // the board the message speaks of.
    void avantMessage();

    tphase phase() const { return phase_; }
    // Whether the command would act now: its handler does nothing, and its menu item is disabled,
    // exactly when this is false.
    bool peutAgir(tcommandePlateau commande) const;
    // The computer is looking for its move; the person's clicks are not moves meanwhile.
    bool reflechit() const { return reflexion_.enCours(); }
    // The pit a hint advises, once its search has found it, while its position is on the board.
    std::optional<tcase> conseilAffiche() const;
    bool chercheConseil() const { return recherche_conseil_.enCours(); }
    bool analyseEnCours() const { return analyse_.enCours(); }
    // The analysis of the position on the board, as far as it has gone.
    std::optional<tvaleurs_racine> analyseAffichee() const;

    // The least time between two moves of a demonstration, so that a person can follow them; a
    // longer search sets its own pace. Tests set it to zero.
    static inline std::chrono::milliseconds pause_demonstration{1000};
    // Opens a saved game, as "Ouvrir une partie…" does once the person has chosen it: a file
    // refused is told, and the game on the board stays as it was.
    void ouvrirFichier(const QString& chemin);

    // Asks the person for a game file to open, or a name to save under; empty when they give
    // up. Qt's file dialogs; tests answer in their place.
    static std::function<QString(QWidget* parent, bool enregistrer)> demanderFichier;

  signals:
    // The board's spoken description has changed, and assistive technology has been told.
    void descriptionChangee(const QString& description);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

  private:
    // A position with the player to move: what a hint is asked for.
    struct tatrait {
        tjeu jeu;
        int32_t joueur = 0;
        bool operator==(const tatrait&) const = default;
    };
    struct tconseil {
        tatrait pour;
        tcase c;
    };

    TForm1& Form1;
    treflexion reflexion_;
    treflexion recherche_conseil_;
    tplacement placement_;
    tphase phase_ = tphase::sans_partie;
    std::optional<tatrait> conseil_demande_; // the position the hint's search is for
    std::optional<tconseil> conseil_;
    treflexion analyse_;
    std::optional<tatrait> analyse_pour_; // the position the analysis is of
    std::optional<tvaleurs_racine> valeurs_;
    tgardePartie garde_;
    QElapsedTimer depuis_coup_;                  // a demonstration's last move
    QTimer attente_demonstration_;               // until the pause after it is over
    std::optional<tanalyse> reponse_en_attente_; // the demonstration's next move, found early

    static tatrait traitCourant();

    void FormShow();
    void FormActivate();
    void FormClose();
    void PaintBox1Paint(tcanevas& canevas);
    void PaintBox1MouseDown(Qt::MouseButton bouton, QPoint point);

    void montrerPartie();
    void jouerCase(std::optional<tcase> c);
    bool suivre(tsuite suite);
    void lancerTourCPU();
    void jouerReponse(const tanalyse& analyse);
    void jouerOuverture(const tanalyse& analyse);
    void commencerDemonstration();
    void chercherCoupDemonstration();
    void recevoirCoupDemonstration(const tanalyse& analyse);
    void jouerCoupDemonstration();
    void abandonnerPartie();

    void connecterMenu();
    void nouvellePartie();
    void annuler();
    void retablir();
    void demanderConseil();
    void montrerConseil(const tanalyse& analyse);
    void effacerConseil();
    void montrerNormale();
    void montrerHistorique();
    void reprendrePartie();
    void ouvrirPartie(QWidget* depuis);
    void enregistrerPartie();
    void commencerPartieChargee(const tpartieEnregistree& partie);
    // The game kept on disk follows every change of a game that has begun.
    void garderLaPartie();
    void retrouverDepart();
    void suivreAnalyse();
    void recevoirAnalyse(const tvaleurs_racine& valeurs);
    // The position after that many of the game's listed moves, by undo and redo.
    void allerAuCoup(std::size_t nb_coups);
    // The menu's items, the hint's search and the board's spoken description follow the game.
    void actualiser();
};
