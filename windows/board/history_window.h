// The moves of the game, listed in a window of its own beside the board: each move's number, who
// played which pit, what it took and the scores after it; the move the board shows is the current
// row, and the moves taken back that can be played again follow it, greyed. Choosing a row asks
// the board window to go there by undo and redo; the list never changes the game itself. It is a
// plain table, which screen readers read cell by cell, as wide as its columns.
//
// Once the game is reviewed, each move's row also gives its loss against the best move and a mark
// by the size of that loss, the best move in a tooltip; above the table, the review's progress,
// the curve of the game and each player's summary. A click on the curve chooses a row as a click
// in the table does.
//
// A tool window of
// the board window, it stays above it; the keys that play a pit play from it too, instead of the
// table's search by first letter.
#pragma once

#include "computer/review.h"
#include "rules/move_list.h"

#include <QWidget>

#include <optional>
#include <vector>

class QTableWidget;

struct tlisteAffichee {
    std::vector<tligneCoup> coups;
    std::optional<int> ouverture;     // the column the computer opened with, if it did
    std::size_t nb_joues = 0;         // the moves on the board, the others are to play again
    int32_t couleur_choisie = 0;      // only the rows after which this player is to move can be
                                      // chosen; 0: every row
    std::vector<tjugement> jugements; // of the first moves, the opening first when there is one
};

// The review as the window shows it above the list.
struct trevueAffichee {
    bool possible = false; // the game can be reviewed now
    bool voulue = false;
    bool en_cours = false;
    std::vector<tcoupAJuger> coups; // every move, the opening first, the moves to redo last
    std::size_t courants = 0;       // of which on the board: the review judges these
    bool contre_ordinateur = false;
    int32_t couleur_humain = bas;
};

class QLabel;
class QProgressBar;
class QPushButton;
class tcourbePartie;

class thistorique : public QWidget {
    Q_OBJECT

  public:
    explicit thistorique(QWidget* parent);

    QTableWidget* table;
    QPushButton* bouton_revoir;
    QProgressBar* progres;
    QPushButton* bouton_arreter;
    tcourbePartie* courbe;
    QLabel* bilan;

    void afficher(const tlisteAffichee& liste);
    void afficherRevue(const trevueAffichee& revue);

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
    std::vector<bool> choisissables_;
    tlisteAffichee affichee_; // what the rows show
    int courante_ = 0;

    std::size_t lignesInchangees(const tlisteAffichee& liste) const;
    void remplirLigne(int r, const tlisteAffichee& liste);
    void mettreEnForme(int r);

    void choisir(int ligne);
    // The row of the curve's move, or the nearest row before it that can be chosen.
    void choisirDepuisCourbe(std::size_t numero);
    void ajusterLargeur();
    void agrandirPourLaCourbe();
};
