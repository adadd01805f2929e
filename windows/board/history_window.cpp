#include "windows/board/history_window.h"

#include "windows/board/board_keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QString scores(const tscores& s) {
    return QString("haut %1, bas %2").arg(s.score_haut).arg(s.score_bas);
}

// The row before any move, or the computer's opening, which is not a move the list can go back
// over.
QStringList ligneDeDepart(const tlisteAffichee& liste) {
    if (liste.ouverture)
        return {"", "haut (ouverture)", QString::number(*liste.ouverture + 1), "0", scores({})};
    return {"", "début de la partie", "", "", scores({})};
}

QStringList ligneDeCoup(std::size_t numero, const tligneCoup& c) {
    return {QString::number(numero), nomJoueur(c.qui), QString::number(c.colonne + 1),
            QString::number(c.prises), scores(c.score_apres)};
}

} // namespace

thistorique::thistorique(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle("Historique des coups");
    setAccessibleName("Historique des coups");
    table = new QTableWidget(this);
    table->setColumnCount(5);
    table->setHorizontalHeaderLabels({"Coup", "Joueur", "Trou", "Prises", "Score après"});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAccessibleName("Coups de la partie");
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(table);
    table->installEventFilter(this);
    resize(300, 480);
    connect(table, &QTableWidget::cellClicked, this, [this](int ligne, int) { choisir(ligne); });
    connect(table, &QTableWidget::cellActivated, this, [this](int ligne, int) { choisir(ligne); });
}

// Going back or forth through a long game changes a few rows' looks, not the rows: only the rows
// after the first move that differs are made again, and only the rows between the old current row
// and the new one change their looks, so that a choice costs the same whatever the distance.
void thistorique::afficher(const tlisteAffichee& liste) {
    const QSignalBlocker silence(table);
    const std::size_t gardees = lignesInchangees(liste);
    const int ancienne = std::exchange(courante_, int(liste.nb_joues));
    const int nb_lignes = int(liste.coups.size()) + 1;
    table->setRowCount(nb_lignes);
    choisissables_.resize(std::size_t(nb_lignes));
    for (int r = int(gardees); r < nb_lignes; ++r)
        remplirLigne(r, liste);
    for (int r = std::min(ancienne, courante_); r <= std::max(ancienne, courante_); ++r)
        if (r < int(gardees))
            mettreEnForme(r);
    affichee_ = liste;
    if (gardees < std::size_t(nb_lignes)) {
        table->resizeColumnsToContents();
        ajusterLargeur();
    }
    table->setCurrentCell(courante_, 0);
    table->selectRow(courante_);
}

// The rows before the first one whose text or choosability would change; the move taken back or
// played again keeps its row.
std::size_t thistorique::lignesInchangees(const tlisteAffichee& liste) const {
    if (liste.ouverture != affichee_.ouverture ||
        liste.couleur_choisie != affichee_.couleur_choisie || table->rowCount() == 0)
        return 0;
    const auto memeCoup = [](const tligneCoup& a, const tligneCoup& b) {
        return a.qui == b.qui && a.colonne == b.colonne && a.prises == b.prises &&
               a.score_apres == b.score_apres;
    };
    std::size_t i = 0;
    while (i < liste.coups.size() && i < affichee_.coups.size() &&
           memeCoup(liste.coups[i], affichee_.coups[i]))
        ++i;
    return i + 1; // the start's row and the moves alike
}

void thistorique::remplirLigne(int r, const tlisteAffichee& liste) {
    const QStringList textes = r == 0
                                   ? ligneDeDepart(liste)
                                   : ligneDeCoup(std::size_t(r), liste.coups[std::size_t(r - 1)]);
    // Before the first listed move the person is always to move: they start, or the computer
    // has opened.
    choisissables_[std::size_t(r)] = r == 0 || liste.couleur_choisie == 0 ||
                                     liste.coups[std::size_t(r - 1)].qui != liste.couleur_choisie;
    for (int col = 0; col < 5; ++col)
        table->setItem(r, col, new QTableWidgetItem(textes[col]));
    mettreEnForme(r);
}

// The current row in bold; the moves taken back, to play again, in grey italics.
void thistorique::mettreEnForme(int r) {
    const bool a_retablir = r > courante_;
    for (int col = 0; col < 5; ++col) {
        QTableWidgetItem* cellule = table->item(r, col);
        Qt::ItemFlags drapeaux = Qt::ItemIsEnabled;
        if (choisissables_[std::size_t(r)])
            drapeaux |= Qt::ItemIsSelectable;
        cellule->setFlags(drapeaux);
        QFont police = table->font();
        police.setBold(r == courante_);
        police.setItalic(a_retablir);
        cellule->setFont(police);
        cellule->setForeground(
            palette().color(a_retablir ? QPalette::Disabled : QPalette::Active, QPalette::Text));
        cellule->setToolTip(a_retablir ? "Coup annulé, à rétablir" : QString());
    }
}

// As wide as the columns, the frame and a vertical scroll bar, which a long game needs.
void thistorique::ajusterLargeur() {
    int largeur = table->frameWidth() * 2 + table->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < table->columnCount(); ++col)
        largeur += table->columnWidth(col);
    const QMargins marges = layout()->contentsMargins();
    resize(largeur + marges.left() + marges.right(), height());
}

bool thistorique::eventFilter(QObject* objet, QEvent* event) {
    if (objet == table && event->type() == QEvent::KeyPress) {
        if (const std::optional<int> colonne =
                colonneDeTouche(static_cast<const QKeyEvent&>(*event))) {
            emit trouTape(*colonne);
            return true;
        }
    }
    return QWidget::eventFilter(objet, event);
}

void thistorique::choisir(int ligne) {
    if (ligne < 0 || size_t(ligne) >= choisissables_.size() || !choisissables_[size_t(ligne)])
        return;
    emit coupChoisi(std::size_t(ligne));
}
