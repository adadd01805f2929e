/*
 * Turns a game's moves into the rows of a Qt table and adds up each player's judged moves.
 * suivrePartie compares the moves it is given with the rows held in lignes_ and changes only the
 * tail that differs, while suivreJugements lays a review's judgements over the same rows by index.
 * The view reads that state through data, flags and headerData, and somme totals it. Moves are
 * indexed from 0, but a game without an opening has an extra first row for its start, so
 * ligneDuCoup and coupDeLigne convert between the two. nb_juges_ bounds the judged moves, which
 * form a prefix of lignes_.
 */
#include "windows/board/move_model.h"

#include "rules/move.h"
#include "rules/perft.h"
#include "windows/board/analysis_band.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace {

int32_t scoreDe(const tscores& s, int32_t qui) {
    return qui == haut ? s.score_haut : s.score_bas;
}

// Plays the move again from the position before it to learn the scores after it. The captures are
// the player's own gain: a score going from 10 to 13 gives 3. The row starts without a judgement.
tmodeleCoups::tligne ligneDe(int32_t qui, uint8_t colonne, const tjeu& avant) {
    const tjeu apres = jouer(avant, qui, colonne).jeu;
    return {qui,         colonne,     avant, scoreDe(apres.score, qui) - scoreDe(avant.score, qui),
            apres.score, std::nullopt};
}

// The position before the move counts too: the same player may choose the same pit after a
// different course of play.
bool memeCoup(const tmodeleCoups::tligne& l, int32_t qui, uint8_t colonne, const tjeu& avant) {
    return l.qui == qui && l.colonne == colonne && l.avant == avant;
}

QString scores(const tscores& s) {
    return QString("haut %1, bas %2").arg(s.score_haut).arg(s.score_bas);
}

// Columns count from 0 and pits from 1, so columns 0, 2 and 4 give "trous 1, 3 ou 5". At least one
// column is required, because takeLast needs a list that is not empty.
QString trous(const tcoups& colonnes) {
    QStringList t;
    for (int i = 0; i < colonnes.nb_coups; ++i)
        t << QString::number(colonnes.coups[i] + 1);
    if (t.size() == 1)
        return "trou " + t.front();
    const QString dernier = t.takeLast();
    return "trous " + t.join(", ") + " ou " + dernier;
}

} // namespace

// "Meilleur : trou 4 (+3)", then the move played.
QString texteDeBulle(const tjugement& j, int colonne_jouee) {
    return QString("Meilleur\u00a0: %1 (%2)\nJoué\u00a0: trou %3 (%4)")
        .arg(trous(j.meilleurs), texteDeValeur(j.meilleur))
        .arg(colonne_jouee + 1)
        .arg(texteDeValeur(j.joue));
}

tmodeleCoups::tmodeleCoups(QObject* parent) : QAbstractTableModel(parent) {}

tmarque tmodeleCoups::marqueDeLigne(const tligne& l) {
    return l.jugement ? marqueDe(*l.jugement) : tmarque::aucune;
}

// The rows before the first move that differs stay; the others are removed and inserted again.
void tmodeleCoups::suivreRevueDePartieFinie(bool revue) {
    if (revue == revue_)
        return;
    revue_ = revue;
    // Only the tooltip's wording in data depends on revue_, so the other roles need no refresh. An
    // empty table has no last row to name in the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ToolTipRole});
}

void tmodeleCoups::suivrePartie(const std::vector<tcoupJoue>& joues,
                                const std::vector<tcoupJoue>& a_retablir,
                                std::optional<uint8_t> ouverture, int32_t couleur_choisie) {
    // A change of opening shifts the link between moves and rows, and a change of colour alters
    // which rows can be chosen, so both start the model afresh. The opening gets its row here
    // because joues does not hold it.
    if (ouverture != ouverture_ || couleur_choisie != couleur_choisie_) {
        beginResetModel();
        lignes_.clear();
        jugements_.clear();
        nb_juges_ = 0;
        ouverture_ = ouverture;
        couleur_choisie_ = couleur_choisie;
        if (ouverture_)
            lignes_.push_back(ligneDe(haut, *ouverture_, positionDepart()));
        endResetModel();
    }
    const std::size_t depart = ouverture_ ? 1 : 0;
    const std::size_t nb = depart + joues.size() + a_retablir.size();
    // Puts both lists in playing order. The last move of a_retablir is the next to replay: with
    // three moves in joues, no opening and {x, y} in a_retablir, index 3 gives y and index 4 gives
    // x.
    const auto coup = [&](std::size_t i) -> const tcoupJoue& {
        i -= depart;
        return i < joues.size() ? joues[i] : a_retablir[a_retablir.size() - 1 - (i - joues.size())];
    };
    // An undo or redo only shifts the boundary between the two lists, so the whole sequence
    // matches here: no row is removed or inserted, and the judgements stay in place.
    std::size_t communs = depart;
    while (
        communs < nb && communs < lignes_.size() &&
        memeCoup(lignes_[communs], coup(communs).qui, coup(communs).colonne, coup(communs).avant))
        ++communs;
    if (communs < lignes_.size()) {
        beginRemoveRows({}, ligneDuCoup(int(communs)), ligneDuCoup(int(lignes_.size()) - 1));
        lignes_.resize(communs);
        // Judgements went with the removed rows, so the count must shrink too, or somme would read
        // past the end of lignes_.
        nb_juges_ = std::min(nb_juges_, int(communs));
        endRemoveRows();
    }
    // Read before nb_joues_ changes, to know afterwards which rows lose or gain the bold and
    // italic looks.
    const int ancienne = ligneCourante();
    nb_joues_ = joues.size();
    if (communs < nb) {
        beginInsertRows({}, ligneDuCoup(int(communs)), ligneDuCoup(int(nb) - 1));
        for (std::size_t i = communs; i < nb; ++i) {
            lignes_.push_back(ligneDe(coup(i).qui, coup(i).colonne, coup(i).avant));
            // Judgements can be more numerous than the rows when they arrive; the surplus waits in
            // jugements_ and is attached here. The test against nb_juges_ lets a row be judged
            // only if all those before it are, which keeps the prefix whole.
            if (i < jugements_.size() && std::size_t(nb_juges_) == i) {
                lignes_.back().jugement = jugements_[i];
                ++nb_juges_;
            }
        }
        endInsertRows();
    }
    // The old current row and the new one, and the rows between, change their looks.
    const int fin = std::min(std::max(ancienne, ligneCourante()), rowCount() - 1);
    // Going back from row 5 to row 2 refreshes rows 2 to 5; if only four rows remain, the range
    // stops at row 3.
    if (ancienne != ligneCourante() && std::min(ancienne, ligneCourante()) <= fin)
        changerLignes(std::min(ancienne, ligneCourante()), fin);
}

// Only the rows whose judgement differs change.
void tmodeleCoups::suivreJugements(const std::vector<tjugement>& jugements) {
    jugements_ = jugements;
    const std::size_t nb = std::min(jugements.size(), lignes_.size());
    int premiere = -1, derniere = -1;
    for (std::size_t i = 0; i < lignes_.size(); ++i) {
        std::optional<tjugement> j;
        // Moves beyond the end of the list keep an empty j, so a shorter list clears the
        // judgements they had.
        if (i < nb)
            j = jugements[i];
        if (lignes_[i].jugement == j)
            continue;
        lignes_[i].jugement = j;
        if (premiere < 0)
            premiere = int(i);
        derniere = int(i);
    }
    nb_juges_ = int(nb);
    // One signal spans the first to the last changed row, and only the loss and mark columns. When
    // a review adds one judgement, a single row is redrawn.
    if (premiere >= 0)
        emit dataChanged(index(ligneDuCoup(premiere), col_perte),
                         index(ligneDuCoup(derniere), nb_colonnes_modele - 1));
}

void tmodeleCoups::changerLignes(int premiere, int derniere) {
    emit dataChanged(index(premiere, 0), index(derniere, nb_colonnes_modele - 1));
}

int tmodeleCoups::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent has no children. Three listed moves make four rows
    // without an opening, the start's row included, and three rows with one.
    return parent.isValid() ? 0 : int(lignes_.size()) + (ouverture_ ? 0 : 1);
}

int tmodeleCoups::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : nb_colonnes_modele;
}

// Gives null for the start's row and for a row out of range; data relies on this to recognise the
// start.
const tmodeleCoups::tligne* tmodeleCoups::ligneDeCoup(int ligne) const {
    const int i = coupDeLigne(ligne);
    return i >= 0 && i < int(lignes_.size()) ? &lignes_[std::size_t(i)] : nullptr;
}

// Before the first listed move the person is always to move: they start, or the computer has
// opened.
bool tmodeleCoups::choisissable(int ligne) const {
    // A row stands for the position after its move, so the person is to move there when the other
    // player made that move. With colour 0 every existing row can be chosen.
    if (ligne == 0 || couleur_choisie_ == 0)
        return ligne >= 0 && ligne < rowCount();
    const tligne* l = ligneDeCoup(ligne);
    return l && l->qui != couleur_choisie_;
}

Qt::ItemFlags tmodeleCoups::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return choisissable(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

QVariant tmodeleCoups::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == col_note)
        return QString("?! imprécision, ? erreur, ?? gaffe");
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The titles must stay in the order of the column constants, which index them.
    static const char* const titres[] = {"Coup",        "Joueur", "Trou",  "Prises",
                                         "Score après", "Perte",  "Marque"};
    return section >= 0 && section < nb_colonnes_modele ? QString(titres[section]) : QVariant();
}

QVariant tmodeleCoups::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int r = index.row();
    const tligne* l = ligneDeCoup(r);
    const bool a_retablir = r > ligneCourante();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case col_coup:
            return l ? QString::number(r) : QString();
        case col_joueur:
            if (!l)
                return QString("début de la partie");
            return r == 0 ? QString("haut (ouverture)") : QString(nomJoueur(l->qui));
        case col_trou:
            return l ? QString::number(l->colonne + 1) : QString();
        case col_prises:
            return l ? QString::number(l->prises) : QString();
        case col_score:
            return scores(l ? l->apres : tscores{});
        case col_perte:
            // An unjudged move leaves the cell empty, so that it differs from a judged loss of 0.
            return l && l->jugement ? QString::number(l->jugement->perte()) : QString();
        case col_note:
            return l ? QString(texteMarque(marqueDeLigne(*l))) : QString();
        }
        return {};
    case Qt::ToolTipRole: {
        QString bulle;
        if (l && l->jugement && index.column() >= col_perte)
            bulle = texteDeBulle(*l->jugement, l->colonne);
        if (a_retablir) {
            const QString suite = revue_ ? "Coup suivant" : "Coup annulé, à rétablir";
            bulle = bulle.isEmpty() ? suite : suite + "\n" + bulle;
        }
        return bulle.isEmpty() ? QVariant() : QVariant(bulle);
    }
    case Qt::FontRole: {
        // The current row in bold; the moves taken back, to play again, in italics.
        if (r != ligneCourante() && !a_retablir)
            return {};
        QFont police;
        police.setBold(r == ligneCourante());
        police.setItalic(a_retablir);
        return police;
    }
    case Qt::ForegroundRole:
        if (a_retablir)
            return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == col_coup || index.column() == col_trou ||
            index.column() == col_prises || index.column() == col_perte)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    return {};
}

tmodeleCoups::tsomme tmodeleCoups::somme(int32_t qui, std::optional<int> jusqua) const {
    tsomme s;
    // jusqua is a row, turned into an exclusive end among the moves. Without an opening, row 5 is
    // move index 4 and gives 5, cut to 3 if only three moves are judged; the start's row gives 0,
    // hence an empty sum.
    const int fin = std::min(nb_juges_, jusqua ? coupDeLigne(*jusqua) + 1 : nb_juges_);
    for (int i = 0; i < fin; ++i) {
        const tligne& l = lignes_[std::size_t(i)];
        if (l.qui != qui || !l.jugement)
            continue;
        ++s.coups;
        // A loss of 0 counts as a best move, even when several were equally good: losses of 0, 2
        // and 3 give three moves, one best and a total of 5.
        if (l.jugement->perte() == 0)
            ++s.meilleurs;
        s.perte += l.jugement->perte();
    }
    return s;
}
