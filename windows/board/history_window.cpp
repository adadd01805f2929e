#include "windows/board/history_window.h"

#include "windows/board/board_keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString nomJoueur(int32_t qui) {
    return qui == haut ? "haut" : "bas";
}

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

void thistorique::afficher(const tlisteAffichee& liste) {
    const QSignalBlocker silence(table);
    std::vector<QStringList> lignes{ligneDeDepart(liste)};
    // Before the first listed move the person is always to move: they start, or the computer
    // has opened.
    choisissables_ = {true};
    for (std::size_t i = 0; i < liste.coups.size(); ++i) {
        lignes.push_back(ligneDeCoup(i + 1, liste.coups[i]));
        choisissables_.push_back(liste.couleur_choisie == 0 ||
                                 liste.coups[i].qui != liste.couleur_choisie);
    }
    table->setRowCount(int(lignes.size()));
    const int courante = int(liste.nb_joues);
    for (int r = 0; r < int(lignes.size()); ++r) {
        const bool a_retablir = r > courante;
        for (int col = 0; col < 5; ++col) {
            auto* cellule = new QTableWidgetItem(lignes[size_t(r)][col]);
            Qt::ItemFlags drapeaux = Qt::ItemIsEnabled;
            if (choisissables_[size_t(r)])
                drapeaux |= Qt::ItemIsSelectable;
            cellule->setFlags(drapeaux);
            QFont police = cellule->font();
            police.setBold(r == courante);
            police.setItalic(a_retablir);
            cellule->setFont(police);
            if (a_retablir) {
                cellule->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
                cellule->setToolTip("Coup annulé, à rétablir");
            }
            table->setItem(r, col, cellule);
        }
    }
    table->resizeColumnsToContents();
    table->setCurrentCell(courante, 0);
    table->selectRow(courante);
    ajusterLargeur();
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
