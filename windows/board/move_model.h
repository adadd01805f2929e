// The moves of the game on the board and their judgements, as one table that the list of moves,
// the curve, the summary and the screen reader all read. Row 0 is the start of the game, or the
// computer's opening; then one row a move, the moves taken back (to play again) after the move on
// the board. It is fed from the game's own lists of moves played and to redo and from the review's
// judgements, and changes in place: a move played or taken back inserts or removes its rows, a
// move undone or redone restyles the rows between the old current row and the new one, a judged
// move changes its row alone. No change rebuilds what it did not touch, so that following a long
// game costs the window's thread what changed, not the game's length.
//
// The judgements are the review's, the opening's first when there is one; they always cover the
// first moves, so the judged rows are the first ones. The model keeps them, so that the moves and
// the judgements can come in either order.
#pragma once

#include "computer/review.h"
#include "rules/state.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

class tmodeleCoups : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum tcolonne : int {
        col_coup,
        col_joueur,
        col_trou,
        col_prises,
        col_score,
        col_perte,
        col_note,
        nb_colonnes_modele
    };

    // One row: a move of the game (or the opening), what it took, and its judgement once known.
    struct tligne {
        int32_t qui = 0;
        uint8_t colonne = 0;
        tjeu avant;
        int32_t prises = 0;
        tscores apres{};
        std::optional<tjugement> jugement;
    };

    // A player's judged moves summed up.
    struct tsomme {
        int32_t coups = 0;
        int32_t meilleurs = 0; // of which a best move
        int32_t perte = 0;     // in seeds
    };

    explicit tmodeleCoups(QObject* parent = nullptr);

    // The game as its owner keeps it: the moves played, oldest first; the moves taken back, the
    // next to play again last; the opening's column; and the player whose turns can be chosen (0:
    // every row).
    void suivrePartie(const std::vector<tcoupJoue>& joues, const std::vector<tcoupJoue>& a_retablir,
                      std::optional<uint8_t> ouverture, int32_t couleur_choisie);
    void suivreJugements(const std::vector<tjugement>& jugements);
    // A finished game under review: the rows after the current one are the game's next moves,
    // not moves taken back.
    void suivreRevueDePartieFinie(bool revue);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Row 0 is the opening's.
    bool avecOuverture() const { return ouverture_.has_value(); }
    // The row of the position on the board.
    int ligneCourante() const { return int(nb_joues_); }
    // Rows that a choice can go to: against the computer, only those after which the person is to
    // move.
    bool choisissable(int ligne) const;
    // The move of the row: the opening for row 0 when there is one, else nothing for row 0.
    const tligne* ligneDeCoup(int ligne) const;
    // The moves judged, the first ones of the game, the opening first.
    int coupsJuges() const { return nb_juges_; }
    int nbCoups() const { return int(lignes_.size()); }
    const tligne& coupNumero(int i) const { return lignes_[std::size_t(i)]; }
    // The row of the game's i-th move, the opening first: its number in the "Coup" column.
    int ligneDuCoup(int i) const { return i + (ouverture_ ? 0 : 1); }
    // A player's judged moves up to the row (included), or all of them.
    tsomme somme(int32_t qui, std::optional<int> jusqua = std::nullopt) const;
    // The mark of a judged row.
    static tmarque marqueDeLigne(const tligne& l);

  private:
    std::vector<tligne> lignes_; // the moves, the opening first when there is one
    std::optional<uint8_t> ouverture_;
    int32_t couleur_choisie_ = 0;
    std::size_t nb_joues_ = 0;         // the moves on the board, the opening apart
    std::vector<tjugement> jugements_; // the review's, which rows take as they come
    int nb_juges_ = 0;
    bool revue_ = false;

    int coupDeLigne(int ligne) const { return ligne - (ouverture_ ? 0 : 1); }
    void changerLignes(int premiere, int derniere);
};

// The texts of a judgement, as the list writes them.
QString texteDeBulle(const tjugement& j, int colonne_jouee);
