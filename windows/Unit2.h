// The board window: it draws the game, sets a new game up each time it opens, turns clicks and
// keys on the pits into moves, and hands the turn to the computer, whose search runs off this
// thread, as does a hint's. Painting never lets waiting events through, and a message box, whose
// own loop does, blocks input to this window while it shows: so moves are taken one at a time, and
// a game ends exactly once. The window plays, takes back and plays again through the game's owner
// (rules/current_game.h) and only reads the state.
//
// Above the board's client area, whose size and controls stay as they were laid out, a menu bar
// holds the game's commands and the help.
#pragma once

#include "rules/current_game.h"
#include "windows/board_menu.h"
#include "windows/geometry.h"
#include "windows/placement.h"
#include "windows/thinking.h"

#include <QWidget>

#include <optional>

class QLabel;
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

    // The board window drawn again before this returns.
    void repeindre();
    // The game is over or abandoned: back to the start window.
    void retourDepart();
    // A message is about to be shown: a minimized board comes back first, so that the person sees
    // the board the message speaks of.
    void avantMessage();
    // The computer is looking for its move; the person's clicks are not moves meanwhile.
    bool reflechit() const { return reflexion_.enCours(); }
    // The pit a hint advises, once its search has found it.
    std::optional<tcase> conseilAffiche() const { return conseil_; }
    bool chercheConseil() const { return recherche_conseil_.enCours(); }

  signals:
    // The board's spoken description has changed, and assistive technology has been told.
    void descriptionChangee(const QString& description);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    TForm1& Form1;
    treflexion reflexion_;
    treflexion recherche_conseil_;
    tplacement placement_;
    bool partie_en_cours_ = false;
    bool ouverture_ = false; // the computer's first move of the game is being searched
    std::optional<tcase> conseil_;

    void FormShow();
    void FormActivate();
    void FormClose();
    void PaintBox1Paint(tcanevas& canevas);
    void PaintBox1MouseDown(Qt::MouseButton bouton, QPoint point);

    void clicDeuxPersonnes(QPoint point);
    void clicContreOrdinateur(QPoint point);
    std::optional<tsuite> jouerEtMontrerClic(QPoint point);
    void lancerTourCPU();
    void jouerReponse(const tanalyse& analyse);
    void jouerOuverture(const tanalyse& analyse);
    void terminer();
    void abandonnerPartie();

    void connecterMenu();
    void nouvellePartie();
    void annuler();
    void retablir();
    void demanderConseil();
    void montrerConseil(const tanalyse& analyse);
    void effacerConseil();
    void montrerNormale();
    // The menu's items and the board's spoken description follow the game.
    void actualiser();
};
