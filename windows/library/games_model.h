// The table of finished games as Qt's views read it: one row a game of the library, the texts
// worked out from the library's columns, and beside each text a value to sort by (a date sorts as
// a date, a result by its margin, a game not yet reviewed before every reviewed one). The filter
// by mode and depth is a proxy over it, so the rows are read from the library once per opening.
#pragma once

#include "windows/library/database.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

namespace bibliotheque {

class tmodeleParties : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum tcolonne {
        date,
        mode,
        profondeur,
        difficulte,
        commence,
        resultat,
        coups,
        meilleurs_bas,
        perte_bas,
        meilleurs_haut,
        perte_haut,
        nb_colonnes_table
    };
    // The value a column sorts by.
    static constexpr int role_tri = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void remplacer(std::vector<tligne> lignes);
    void retirer(const std::vector<qint64>& ids);
    // A game recorded or reviewed: its row changed in place, or added.
    void mettreAJour(const tligne& l);
    const tligne& ligne(int rang) const { return lignes_[std::size_t(rang)]; }
    const std::vector<tligne>& lignes() const { return lignes_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<tligne> lignes_;
};

// "Gagnée 26 à 22" against the computer (the person's side), "Bas a gagné 26 à 22" between two
// people.
QString texteResultat(const tligne& l);
// "62 %" of best moves; "0,8" seeds lost a move counted in seeds; "—" before the review.
QString texteMeilleurs(const std::optional<tbilan>& b);
QString textePerte(const std::optional<tbilan>& b);

class tfiltreParties : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Nothing: every mode, every depth.
    void filtrer(std::optional<bool> contre_ordinateur, std::optional<int32_t> profondeur);

  protected:
    bool filterAcceptsRow(int rang, const QModelIndex& parent) const override;

  private:
    std::optional<bool> contre_ordinateur_;
    std::optional<int32_t> profondeur_;
};

} // namespace bibliotheque
