// The moves of the game, listed in a window of its own beside the board: each move's number, who
// played which pit, what it took and the scores after it; the move the board shows is the current
// row, and the moves taken back that can be played again follow it, greyed. Choosing a row asks
// the board window to go there by undo and redo; the list never changes the game itself. It is a
// plain table over the moves' model (move_model.h), which screen readers read cell by cell.
//
// Once the game is reviewed, each move's row also gives its loss against the best move and a mark
// by the size of that loss, the best move in a tooltip; above the table, the review's progress,
// the curve of the game and each player's summary. A click on the curve chooses a row as a click
// in the table does.
//
// The window is sized once, from what its columns can hold, and is placed once when it opens
// (history_placement.h): a review filling in never widens or moves it. A tool window of the board
// window, it stays above it; the keys that play a pit play from it too, instead of the table's
// search by first letter.
#pragma once

class QKeyEvent;

#include "windows/board/move_model.h"

#include <QWidget>

#include <optional>

// The review as the window shows it above the list.
struct trevueAffichee {
    bool possible = false; // the game can be reviewed now
    bool voulue = false;
    bool en_cours = false;
    std::size_t courants =
        0; // the moves on the board, the opening included: the review judges these
    // A finished game: the summary counts every move, and the curve ends on its result (bas's
    // seeds less haut's).
    std::optional<int32_t> resultat;
    bool contre_ordinateur = false;
    int32_t couleur_humain = bas;
};

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class tcourbePartie;

class thistorique : public QWidget {
    Q_OBJECT

  public:
    explicit thistorique(QWidget* parent);

    tmodeleCoups* modele;
    QTableView* table;
    QPushButton* bouton_revoir;
    QProgressBar* progres;
    QPushButton* bouton_arreter;
    tcourbePartie* courbe;
    QLabel* bilan;

    // The current row selected and in view, once the model follows the game.
    void montrerCourant();
    void afficherRevue(const trevueAffichee& revue);
    // Lays the review's part beside the table rather than above it, for a window placed wide.
    void disposerEnLargeur(bool en_largeur);
    // The width the columns need, the frame and a scroll bar included.
    int largeurDeLaTable() const;

  signals:
    // The position after this many of the listed moves (0: before the first) was chosen.
    void coupChoisi(std::size_t nb_coups);
    // A key that plays a pit (1 to 6) was pressed in the list: the column, 0 to 5.
    void trouTape(int colonne);
    void revueDemandee();
    void arretDemande();

  protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

  private:
    QBoxLayout* disposition_;
    trevueAffichee revue_;

    void fixerLesColonnes();
    // Where the arrows, Début and Fin take the board; false for another key.
    bool aLaLigneDeTouche(const QKeyEvent& touche);
    void choisir(int ligne);
    // The row of the curve's move, or the nearest row before it that can be chosen.
    void choisirDepuisCourbe(std::size_t numero);
    void afficherBilan();
    void defilerVersLeCourant();

    bool defilement_prevu_ = false;
};

// "Revue : 23 coups sur 61", and after the review was stopped, how far it went.
QString texteDeProgres(std::size_t faits, std::size_t total, bool arretee);
// "Vous (bas) : meilleur coup 37 fois sur 47 ; perte totale : 23 graines."
QString ligneDeBilan(const QString& qui, const tmodeleCoups::tsomme& s);
