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
//
// The window is a view of the programme (windows/programme/programme.h), which owns the flow, its
// searches and the keeper: the commands that set a game up, open, save or close go to it, and the
// window hides when it says.
#pragma once

#include "rules/current_game.h"
#include "windows/board/board_menu.h"
#include "windows/drawing/board_drawing.h"
#include "windows/drawing/geometry.h"
#include "windows/flow/game_flow.h"
#include "windows/widgets/placement.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class tbandeAnalyse;
class tbandeDemonstration;
class tbandeFin;
class thistorique;
class QMenuBar;
class tcanevas;
class tprogramme;
class tsurfaceDessin;

class TForm2 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm2(tprogramme& programme);

    QMenuBar* barre;
    QWidget* zone_client; // the board's area, 1321 x 538, below the menu bar
    tsurfaceDessin* PaintBox1;
    QLabel* Label1;
    QLabel* Label2;
    tmenuPlateau menu;
    thistorique* historique;                  // the list of moves, beside the board when asked for
    tbandeAnalyse* bande_analyse;             // below the board's area while the analysis is on
    tbandeDemonstration* bande_demonstration; // below the board's area during a demonstration
    tbandeFin* bande_fin;                     // below the board's area while a finished game is
                                              // reviewed

    // The board window drawn again before this returns.
    void repeindre();
    // A message is about to be shown: a minimized board comes back first, so that the person sees
    // the board the message speaks of.
    void avantMessage();

    // The programme's flow, which the window shows.
    tderoulement& flux() { return flux_; }
    tphase phase() const { return flux_.phase(); }
    bool peutAgir(tcommandePlateau commande) const { return flux_.peutAgir(commande); }
    bool reflechit() const { return flux_.reflechit(); }
    std::optional<tcase> conseilAffiche() const { return flux_.conseilAffiche(); }
    bool chercheConseil() const { return flux_.chercheConseil(); }
    bool analyseEnCours() const { return flux_.analyseEnCours(); }
    std::optional<tvaleurs_racine> analyseAffichee() const { return flux_.analyseAffichee(); }

    // The followers of the flow's signal, each run only for the changes that are its part; the
    // tests count their runs.
    enum class tsuiveur : uint8_t {
        fenetre,
        plateau,
        bande_analyse,
        historique,
        revue,
        menus,
        description,
    };
    static constexpr std::size_t nb_suiveurs = 7;
    int appelsDuSuiveur(tsuiveur s) const { return appels_[std::size_t(s)]; }
    // The board as the paint handler drew it last, for the tests that follow a move shown.
    const tvuePlateau& vueDessinee() const { return vue_dessinee_; }
    QString scoreDessine() const;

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
    tprogramme& programme_;
    tderoulement& flux_;
    tplacement placement_;
    uint64_t partie_montree_ = 0; // the last game the window was shown for
    std::array<int, nb_suiveurs> appels_{};
    tvuePlateau vue_dessinee_;

    void FormActivate();
    // The board is closed: back to the start window, the game kept; false when the person gave
    // it up.
    bool FormClose();
    void PaintBox1Paint(tcanevas& canevas);
    void PaintBox1MouseDown(Qt::MouseButton bouton, QPoint point);

    void connecterMenu();
    void suivreLeFlux();
    void montrerPartie();
    void montrerNormale();
    void montrerHistorique();
    void montrerHistoriqueUneFoisCadre(int essais);
    void revoirPartie();

    // What follows every change of the game.
    void suivreFenetre();
    void redessinerPlateau();
    void suivreBandeAnalyse();
    void suivreHistorique();
    void suivreRevue();
    void suivreMenus();
    void suivreDescription();
};
