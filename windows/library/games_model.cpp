/*
 * Turns the library's rows into table cells: for each column one value to show and another to sort
 * by, both worked out from the same tligne whenever a view asks. data() gives the sort value under
 * role_tri and the text under the display role, so the two switches must cover the same columns.
 * Each change to the rows runs between Qt's begin and end calls or is followed by dataChanged,
 * which keeps views and proxies in step. The filter reads the rows directly through its source
 * model and copies none.
 */
#include "windows/library/games_model.h"

#include "windows/library/dates.h"

#include <QLocale>

#include <algorithm>
#include <set>

namespace bibliotheque {

namespace {

constexpr const char* aucun = "\u2014";

// The mean loss over the moves judged: a perte of 12 over 15 moves gives 0.8. Without moves there
// is no mean, and the check also keeps the division away from zero.
std::optional<double> perteParCoup(const tbilan& b) {
    if (b.coups <= 0)
        return std::nullopt;
    return double(b.perte) / b.coups;
}

QString texteCommence(const tligne& l) {
    if (!l.contre_ordinateur)
        return "Bas";
    return l.commencer ? "Vous" : "L'ordinateur";
}

QString score(int32_t premier, int32_t second) {
    return QString("%1 à %2").arg(premier).arg(second);
}

// Each column returns one type for all its rows, so that two cells of a column always compare
// alike. The fractions stay unrounded here: 2 of 3 sorts before 67 of 100, though both show as 67
// %.
QVariant valeurDeTri(const tligne& l, int colonne) {
    // A true share lies between 0 and 1, so -1 puts a game with no review, or with no move judged,
    // before them all in ascending order.
    const auto part = [](const std::optional<tbilan>& b) {
        return b && b->coups > 0 ? double(b->meilleurs) / b->coups : -1.0;
    };
    // Two marks below zero: -2 for no review, -1 for a review without moves for that side.
    const auto perte = [](const std::optional<tbilan>& b) {
        return b ? perteParCoup(*b).value_or(-1.0) : -2.0;
    };
    switch (colonne) {
    case tmodeleParties::date:
        return l.terminee.toMSecsSinceEpoch();
    case tmodeleParties::mode:
        return int(l.contre_ordinateur);
    case tmodeleParties::profondeur:
        return l.profondeur;
    case tmodeleParties::difficulte:
        // Between two people the cell shows a dash whatever number the row holds; the fixed -1
        // keeps those games together.
        return l.contre_ordinateur ? l.difficulte : -1;
    case tmodeleParties::commence:
        return texteCommence(l);
    case tmodeleParties::resultat:
        // The margin seen from the bottom side: 26 to 22 gives 4, 22 to 26 gives -4 and a draw 0,
        // so wins of the top side come first in ascending order.
        return l.score.score_bas - l.score.score_haut;
    case tmodeleParties::coups:
        return l.nb_coups;
    case tmodeleParties::meilleurs_bas:
        return part(l.bilan_bas);
    case tmodeleParties::perte_bas:
        return perte(l.bilan_bas);
    case tmodeleParties::meilleurs_haut:
        return part(l.bilan_haut);
    case tmodeleParties::perte_haut:
        return perte(l.bilan_haut);
    default:
        return {};
    }
}

} // namespace

// Against the computer the person's score comes first even when lost, "Perdue 22 à 26"; between
// two people the winner's comes first, so the same scores read "Haut a gagné 26 à 22".
QString texteResultat(const tligne& l) {
    const int32_t b = l.score.score_bas;
    const int32_t h = l.score.score_haut;
    if (l.contre_ordinateur) {
        if (b == h)
            return "Égalité " + score(b, h);
        return (b > h ? "Gagnée " : "Perdue ") + score(b, h);
    }
    if (b == h)
        return "Égalité " + score(b, h);
    return QString(b > h ? "Bas" : "Haut") + " a gagné " + score(std::max(b, h), std::min(b, h));
}

QString texteMeilleurs(const std::optional<tbilan>& b) {
    if (!b || b->coups == 0)
        return aucun;
    // 100.0 makes the division a floating one before rounding: 5 of 8 is 62.5 and shows 63. The
    // last % has no digit after it, so arg() leaves it as it is.
    return QString("%1\u00a0%").arg(qRound(100.0 * b->meilleurs / b->coups));
}

QString textePerte(const std::optional<tbilan>& b) {
    const std::optional<double> p = b ? perteParCoup(*b) : std::nullopt;
    if (!p)
        return aucun;
    return QLocale(QLocale::French).toString(*p, 'f', 1);
}

void tmodeleParties::remplacer(std::vector<tligne> lignes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    endResetModel();
}

// From the last row up, so that the rows still to remove keep their places.
void tmodeleParties::retirer(const std::vector<qint64>& ids) {
    // A set, so that repeated ids do no harm; an id the table does not hold is simply never met.
    const std::set<qint64> a_retirer(ids.begin(), ids.end());
    for (int rang = int(lignes_.size()) - 1; rang >= 0; --rang) {
        if (!a_retirer.count(lignes_[std::size_t(rang)].id))
            continue;
        beginRemoveRows({}, rang, rang);
        lignes_.erase(lignes_.begin() + rang);
        endRemoveRows();
    }
}

void tmodeleParties::mettreAJour(const tligne& l) {
    const auto ici = std::find_if(lignes_.begin(), lignes_.end(),
                                  [&l](const tligne& x) { return x.id == l.id; });
    if (ici != lignes_.end()) {
        *ici = l;
        const int rang = int(ici - lignes_.begin());
        // The whole row is announced, with no list of roles, so that the sort values count as
        // changed along with the texts.
        emit dataChanged(index(rang, 0), index(rang, nb_colonnes_table - 1));
        return;
    }
    // Both bounds are the place the new row will take: with 3 rows, 3 to 3. They must be read
    // before push_back.
    beginInsertRows({}, rowCount(), rowCount());
    lignes_.push_back(l);
    endInsertRows();
}

int tmodeleParties::rowCount(const QModelIndex& parent) const {
    // A table has no rows under a cell; Qt asks with a valid parent to learn this.
    return parent.isValid() ? 0 : int(lignes_.size());
}

int tmodeleParties::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : nb_colonnes_table;
}

QVariant tmodeleParties::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const tligne& l = lignes_[std::size_t(index.row())];
    if (role == role_tri)
        return valeurDeTri(l, index.column());
    if (role == Qt::TextAlignmentRole)
        return index.column() == mode || index.column() == resultat || index.column() == commence
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case date:
        return dateEtHeure(l.terminee);
    case mode:
        return l.contre_ordinateur ? "Contre l'ordinateur" : "Deux personnes";
    case profondeur:
        return l.profondeur;
    case difficulte:
        return l.contre_ordinateur ? QString("%1\u00a0%").arg(l.difficulte) : QString(aucun);
    case commence:
        return texteCommence(l);
    case resultat:
        return texteResultat(l);
    case coups:
        return l.nb_coups;
    case meilleurs_bas:
        return texteMeilleurs(l.bilan_bas);
    case perte_bas:
        return textePerte(l.bilan_bas);
    case meilleurs_haut:
        return texteMeilleurs(l.bilan_haut);
    case perte_haut:
        return textePerte(l.bilan_haut);
    default:
        return {};
    }
}

QVariant tmodeleParties::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // In the order of tcolonne. A title too many would not compile, but a missing one would leave
    // a null pointer at the end.
    static const char* const titres[nb_colonnes_table] = {"Date",
                                                          "Mode",
                                                          "Profondeur",
                                                          "Difficulté",
                                                          "A commencé",
                                                          "Résultat",
                                                          "Coups",
                                                          "Meilleurs coups (bas)",
                                                          "Perte par coup (bas)",
                                                          "Meilleurs coups (haut)",
                                                          "Perte par coup (haut)"};
    return section >= 0 && section < nb_colonnes_table ? QVariant(titres[section]) : QVariant();
}

void tfiltreParties::filtrer(std::optional<bool> contre_ordinateur,
                             std::optional<int32_t> profondeur) {
    contre_ordinateur_ = contre_ordinateur;
    profondeur_ = profondeur;
    invalidateRowsFilter();
}

bool tfiltreParties::filterAcceptsRow(int rang, const QModelIndex& parent) const {
    if (parent.isValid())
        return false;
    // The cast is unchecked: the source model must be a tmodeleParties. rang counts the source's
    // rows, not those left after filtering.
    const auto* modele = static_cast<const tmodeleParties*>(sourceModel());
    const tligne& l = modele->ligne(rang);
    // The test is for an empty optional, not for false: a stored false keeps only the games
    // between two people. Both conditions must hold, so true with 8 keeps the computer games at
    // depth 8.
    return (!contre_ordinateur_ || l.contre_ordinateur == *contre_ordinateur_) &&
           (!profondeur_ || l.profondeur == *profondeur_);
}

} // namespace bibliotheque
