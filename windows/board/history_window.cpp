#include "windows/board/history_window.h"

#include "windows/board/analysis_band.h"
#include "windows/board/board_keys.h"
#include "windows/board/game_curve.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int nb_colonnes_table = 7;

QString scores(const tscores& s) {
    return QString("haut %1, bas %2").arg(s.score_haut).arg(s.score_bas);
}

// The row before any move, or the computer's opening, which is not a move the list can go back
// over.
QStringList ligneDeDepart(const tlisteAffichee& liste) {
    if (liste.ouverture)
        return {"0", "haut (ouverture)", QString::number(*liste.ouverture + 1), "0", scores({})};
    return {"", "début de la partie", "", "", scores({})};
}

// The loss in seeds; where a value is a row emptied, the two values in words.
QString texteDePerte(const tjugement& j) {
    if (j.perte() == 0 || (!valeurDeFin(j.joue) && !valeurDeFin(j.meilleur)))
        return QString::number(j.perte());
    return QString("%1 au lieu de %2").arg(texteDeValeur(j.joue), texteDeValeur(j.meilleur));
}

QString trous(const tcoups& colonnes) {
    QStringList t;
    for (int i = 0; i < colonnes.nb_coups; ++i)
        t << QString::number(colonnes.coups[i] + 1);
    if (t.size() == 1)
        return "trou " + t.front();
    const QString dernier = t.takeLast();
    return "trous " + t.join(", ") + " ou " + dernier;
}

// "Meilleur : trou 4, +3", then the move played.
QString bulleDeJugement(const tjugement& j, int colonne_jouee) {
    return QString("Meilleur\u00a0: %1, %2\nJoué\u00a0: trou %3, %4")
        .arg(trous(j.meilleurs), texteDeValeur(j.meilleur))
        .arg(colonne_jouee + 1)
        .arg(texteDeValeur(j.joue));
}

QString pluriel(int32_t n, const char* singulier, const char* pluriel) {
    return QString("%1 %2").arg(n).arg(n > 1 ? pluriel : singulier);
}

QString ligneDeBilan(const QString& qui, const tbilan& b) {
    QString texte = QString("%1\u00a0: %2 sur %3, %4.")
                        .arg(qui, pluriel(b.meilleurs, "meilleur coup", "meilleurs coups"))
                        .arg(b.coups)
                        .arg(pluriel(b.perte, "graine perdue", "graines perdues"));
    if (b.hors_compte > 0)
        texte += QString(" %1 sur une rangée vidée, à part.")
                     .arg(pluriel(b.hors_compte, "coup jugé", "coups jugés"));
    return texte;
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
    table->setColumnCount(nb_colonnes_table);
    table->setHorizontalHeaderLabels(
        {"Coup", "Joueur", "Trou", "Prises", "Score après", "Perte", "Note"});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAccessibleName("Coups de la partie");
    bouton_revoir = new QPushButton("Revoir la partie", this);
    bouton_revoir->setToolTip("Compare chaque coup joué au meilleur coup, à la profondeur de la "
                              "partie.");
    progres = new QProgressBar(this);
    progres->setAccessibleName("Revue");
    bouton_arreter = new QPushButton("Arrêter", this);
    bouton_arreter->setAccessibleName("Arrêter la revue");
    courbe = new tcourbePartie(this);
    bilan = new QLabel(this);
    bilan->setWordWrap(true);
    bilan->setAccessibleName("Bilan de la revue");
    auto* ligne_progres = new QHBoxLayout;
    ligne_progres->addWidget(progres, 1);
    ligne_progres->addWidget(bouton_arreter);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(bouton_revoir);
    disposition->addLayout(ligne_progres);
    disposition->addWidget(courbe, 2);
    disposition->addWidget(bilan);
    disposition->addWidget(table, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{progres, bouton_arreter, courbe, bilan})
        w->hide();
    connect(bouton_revoir, &QPushButton::clicked, this, &thistorique::revueDemandee);
    connect(bouton_arreter, &QPushButton::clicked, this, &thistorique::arretDemande);
    connect(courbe, &tcourbePartie::coupClique, this, &thistorique::choisirDepuisCourbe);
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
    // A row's judgement is the move's of the same index, the opening first.
    const std::size_t decalage = liste.ouverture ? 1 : 0;
    std::size_t memes_jugements = 0;
    while (memes_jugements < liste.jugements.size() &&
           memes_jugements < affichee_.jugements.size() &&
           liste.jugements[memes_jugements] == affichee_.jugements[memes_jugements])
        ++memes_jugements;
    const bool jugements_egaux = liste.jugements.size() == affichee_.jugements.size() &&
                                 memes_jugements == liste.jugements.size();
    const auto memeCoup = [](const tligneCoup& a, const tligneCoup& b) {
        return a.qui == b.qui && a.colonne == b.colonne && a.prises == b.prises &&
               a.score_apres == b.score_apres;
    };
    std::size_t i = 0;
    while (i < liste.coups.size() && i < affichee_.coups.size() &&
           memeCoup(liste.coups[i], affichee_.coups[i]))
        ++i;
    std::size_t gardees = i + 1; // the start's row and the moves alike
    if (!jugements_egaux)        // the row of judgement k is k + 1 - decalage
        gardees = std::min(gardees, memes_jugements + 1 - decalage);
    return gardees;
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
    const int decalage = liste.ouverture ? 1 : 0;
    const int k = r - 1 + decalage; // the move's index among the judged, the opening first
    QString perte, marque, bulle;
    if (k >= 0 && std::size_t(k) < liste.jugements.size()) {
        const tjugement& j = liste.jugements[std::size_t(k)];
        perte = texteDePerte(j);
        marque = texteMarque(marqueDe(j));
        const int colonne = r == 0 ? *liste.ouverture : liste.coups[std::size_t(r - 1)].colonne;
        bulle = bulleDeJugement(j, colonne);
    }
    table->setItem(r, 5, new QTableWidgetItem(perte));
    table->setItem(r, 6, new QTableWidgetItem(marque));
    for (int col = 5; col < nb_colonnes_table; ++col)
        table->item(r, col)->setData(Qt::UserRole, bulle);
    mettreEnForme(r);
}

// The current row in bold; the moves taken back, to play again, in grey italics.
void thistorique::mettreEnForme(int r) {
    const bool a_retablir = r > courante_;
    for (int col = 0; col < nb_colonnes_table; ++col) {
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
        QString bulle = cellule->data(Qt::UserRole).toString();
        if (a_retablir)
            bulle =
                bulle.isEmpty() ? "Coup annulé, à rétablir" : "Coup annulé, à rétablir\n" + bulle;
        cellule->setToolTip(bulle);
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

void thistorique::choisirDepuisCourbe(std::size_t numero) {
    // The curve numbers the moves as the list's rows do: the opening is row 0, else move 1 is.
    for (int ligne = std::min(int(numero), table->rowCount() - 1); ligne >= 0; --ligne)
        if (choisissables_[std::size_t(ligne)])
            return choisir(ligne);
}

// The button while no review is asked for; the progress while one runs, the curve and the summary
// once moves are judged.
void thistorique::afficherRevue(const trevueAffichee& revue) {
    const std::vector<tjugement>& jugements = affichee_.jugements;
    // Never during a demonstration, where no one plays.
    bouton_revoir->setVisible(!revue.voulue && revue.possible);
    const int faits = int(std::min(jugements.size(), revue.courants));
    progres->setVisible(revue.voulue);
    progres->setRange(0, std::max(int(revue.courants), 1));
    progres->setValue(revue.courants == 0 ? 1 : faits);
    progres->setFormat(QString("Revue\u00a0: %1 coups sur %2").arg(faits).arg(revue.courants));
    bouton_arreter->setVisible(revue.voulue);
    bouton_arreter->setEnabled(revue.en_cours);
    const bool montree = !jugements.empty();
    if (montree && !courbe->isVisible())
        agrandirPourLaCourbe();
    courbe->setVisible(montree);
    bilan->setVisible(montree);
    if (!montree)
        return;
    courbe->afficher({revue.coups, jugements, revue.courants, affichee_.ouverture.has_value()});
    const std::vector<tjugement> jusquAuCourant(jugements.begin(), jugements.begin() + faits);
    const auto ligne = [&](int32_t qui, const QString& nom) {
        return ligneDeBilan(nom, ::bilan(revue.coups, jusquAuCourant, qui));
    };
    if (revue.contre_ordinateur) {
        const int32_t cpu = adversaire(revue.couleur_humain);
        bilan->setText(
            ligne(revue.couleur_humain, QString("Vous (%1)").arg(nomJoueur(revue.couleur_humain))) +
            "\n" + ligne(cpu, QString("Ordinateur (%1)").arg(nomJoueur(cpu))));
    } else {
        bilan->setText(ligne(bas, "Bas") + "\n" + ligne(haut, "Haut"));
    }
}

// The curve and the summary take room from the rows: the window grows to keep a dozen in view,
// as far as the screen allows.
void thistorique::agrandirPourLaCourbe() {
    constexpr int hauteur_avec_courbe = 760;
    if (height() >= hauteur_avec_courbe)
        return;
    const QRect ecran = screen()->availableGeometry();
    const int hauteur = std::min(hauteur_avec_courbe, ecran.height() - 40);
    resize(width(), std::max(height(), hauteur));
    if (isVisible() && frameGeometry().bottom() > ecran.bottom())
        move(x(), std::max(ecran.top(), y() - (frameGeometry().bottom() - ecran.bottom())));
}
