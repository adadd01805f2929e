// The board window: it draws the game and takes the person's clicks, keys and menu commands,
// which it hands to the game's flow (windows/flow/game_flow.h); the flow plays, and the window
// follows the one signal the flow emits after every change: the board drawn again, the kept game,
// the analysis band, the list of moves, the menu's enabled items and the board's spoken
// description, each in a small function of its own that runs only when the signal names its part.
// Painting never lets waiting events through, and a message box, whose own loop does, blocks input
// to this window while it shows: so moves are taken one at a time, and a game ends exactly once.
//
// The wait cursor and the board frozen while the computer searches its opening follow from the
// flow's phase alone. Above the board's client area, whose size and controls stay as they were
// laid out, a menu bar holds the game's commands and the help.
#pragma once

#include "rules/current_game.h"
#include "windows/board/board_menu.h"
#include "windows/drawing/geometry.h"
#include "windows/files/keeper.h"
#include "windows/flow/game_flow.h"
#include "windows/flow/reviewing.h"
#include "windows/flow/thinking.h"
#include "windows/widgets/placement.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class tbandeAnalyse;
class tdialogueInterrompues;
class tbandeDemonstration;
class tbandeFin;
class thistorique;
class QMenuBar;
class TForm1;
class tcanevas;
class tsurfaceDessin;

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
    thistorique* historique;                  // the list of moves, beside the board when asked for
    tbandeAnalyse* bande_analyse;             // below the board's area while the analysis is on
    tdialogueInterrompues* interrompues;      // "Parties interrompues", over the start window
    tbandeDemonstration* bande_demonstration; // below the board's area during a demonstration
    tbandeFin* bande_fin;                     // below the board's area while a finished game is
                                              // reviewed

    // The board window drawn again before this returns.
    void repeindre();
    // The game is over or abandoned: back to the start window.
    void retourDepart();
    // A message is about to be shown: a minimized board comes back first, so that the person sees
    // the board the message speaks of.
    void avantMessage();

    tderoulement& flux() { return flux_; }
    tphase phase() const { return flux_.phase(); }
    bool peutAgir(tcommandePlateau commande) const { return flux_.peutAgir(commande); }
    bool reflechit() const { return flux_.reflechit(); }
    std::optional<tcase> conseilAffiche() const { return flux_.conseilAffiche(); }
    bool chercheConseil() const { return flux_.chercheConseil(); }
    bool analyseEnCours() const { return flux_.analyseEnCours(); }
    std::optional<tvaleurs_racine> analyseAffichee() const { return flux_.analyseAffichee(); }

    // Opens a saved game, as "Ouvrir une partie…" does once the person has chosen it: a file
    // refused is told, and the game on the board stays as it was.
    void ouvrirFichier(const QString& chemin);

    // Asks the person for a game file to open, or a name to save under; empty when they give
    // up. Qt's file dialogs; tests answer in their place.
    static std::function<QString(QWidget* parent, bool enregistrer)> demanderFichier;
    // Asks whether to replace a file that the save dialog did not ask about: the extension was
    // added after it. Tests answer in the person's place.
    static std::function<bool(QWidget* parent, const QString& chemin)> confirmerRemplacement;
    // Asks what to do with a game that only memory holds before it could be dropped. Tests
    // answer in the person's place.
    enum class tchoixPerte : uint8_t { enregistrer, abandonner, annuler };
    static std::function<tchoixPerte(QWidget* parent, const QString& question)> demanderSiGarder;

    // The followers of the flow's signal, each run only for the changes that are its part; the
    // tests count their runs.
    enum class tsuiveur : uint8_t {
        fenetre,
        plateau,
        garde,
        bande_analyse,
        historique,
        revue,
        menus,
        description,
    };
    static constexpr std::size_t nb_suiveurs = 8;
    int appelsDuSuiveur(tsuiveur s) const { return appels_[std::size_t(s)]; }

  signals:
    // The board's spoken description has changed, and assistive technology has been told.
    void descriptionChangee(const QString& description);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

  private:
    TForm1& Form1;
    tplacement placement_;
    // The searches outlive the flow that asks them.
    treflexion reflexion_;
    treflexion recherche_conseil_{tbareme::joueur};
    treflexion analyse_{tbareme::joueur};
    trevueEnFond revue_;
    tderoulement flux_{{reflexion_, recherche_conseil_, analyse_, revue_}};
    tgardien gardien_;            // the games on disk
    uint64_t partie_montree_ = 0; // the last game the window was shown for
    std::vector<QString> a_dire_; // the keeper's messages waiting for a box to close
    std::array<int, nb_suiveurs> appels_{};

    // Sets up a new game from the start window's choices (the flow's).
    void FormShow();
    void FormActivate();
    void FormClose();
    void PaintBox1Paint(tcanevas& canevas);
    void PaintBox1MouseDown(Qt::MouseButton bouton, QPoint point);

    void connecterMenu();
    void suivreLeFlux();
    void montrerPartie();
    void montrerNormale();
    void montrerHistorique();
    void montrerHistoriqueUneFoisCadre(int essais);
    void revoirPartie();
    void revoirDernierePartie();
    void revoirPartieChoisie(const tpartieEnregistree& partie);
    void pauserRevueDeFond();
    void reprendrePartie();
    void reprendreInterrompue(qint64 id);
    void montrerPartiesInterrompues();
    void supprimerInterrompues(const std::vector<qint64>& ids);
    void actualiserDepart();
    void ouvrirPartie(QWidget* depuis);
    void enregistrerPartie();
    QString cheminDEnregistrement();
    bool garderOuAbandonner();
    void retrouverDepart();
    void dire(const QString& texte);

    // What follows every change of the game.
    void suivreFenetre();
    void redessinerPlateau();
    void garderLaPartie();
    void suivreBandeAnalyse();
    void suivreHistorique();
    void suivreRevue();
    void suivreMenus();
    void suivreDescription();
};
