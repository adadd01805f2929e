// The moves of the game, listed in a window of its own beside the board: each move's number, who
// played which pit, what it took and the scores after it; the move the board shows is the current
// row, and the moves taken back that can be played again follow it, greyed. Choosing a row asks
// the board window to go there by undo and redo; the list never changes the game itself. It is a
// plain table, which screen readers read cell by cell, as wide as its columns. A tool window of
// the board window, it stays above it; the keys that play a pit play from it too, instead of the
// table's search by first letter.
#pragma once

#include "rules/move_list.h"

#include <QWidget>

#include <optional>
#include <vector>

class QTableWidget;

struct tlisteAffichee {
    std::vector<tligneCoup> coups;
    std::optional<int> ouverture; // the column the computer opened with, if it did
    std::size_t nb_joues = 0;     // the moves on the board, the others are to play again
    int32_t couleur_choisie = 0;  // only the rows after which this player is to move can be
                                  // chosen; 0: every row
};

class thistorique : public QWidget {
    Q_OBJECT

  public:
    explicit thistorique(QWidget* parent);

    QTableWidget* table;

    void afficher(const tlisteAffichee& liste);

  signals:
    // The position after this many of the listed moves (0: before the first) was chosen.
    void coupChoisi(std::size_t nb_coups);
    // A key that plays a pit (1 to 6) was pressed in the list: the column, 0 to 5.
    void trouTape(int colonne);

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
    void ajusterLargeur();
};
