#include "windows/board/history_window.h"
#include "windows/widgets/label.h"

#include "windows/board/game_curve.h"
#include "windows/drawing/board_keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QString pluriel(std::size_t n, const char* singulier, const char* pluriel) {
    return QString("%1 %2").arg(n).arg(n > 1 ? pluriel : singulier);
}

// The widest text each column can hold: its numbers' digits, the start's row, the scores.
const char* const plus_larges[tmodeleCoups::nb_colonnes_modele] = {
    "8888", "début de la partie", "8", "88", "haut 88, bas 88", "88", "??"};

} // namespace

QString texteDeProgres(std::size_t faits, std::size_t total, bool arretee) {
    return QString("%1\u00a0: %2 sur %3")
        .arg(arretee ? "Revue arrêtée" : "Revue", pluriel(faits, "coup", "coups"))
        .arg(total);
}

QString ligneDeBilan(const QString& qui, const tmodeleCoups::tsomme& s) {
    return QString("%1\u00a0: meilleur coup %2 fois sur %3\u00a0; perte totale\u00a0: %4.")
        .arg(qui)
        .arg(s.meilleurs)
        .arg(s.coups)
        .arg(pluriel(std::size_t(s.perte), "graine", "graines"));
}

thistorique::thistorique(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle("Historique des coups");
    setAccessibleName("Historique des coups");
    modele = new tmodeleCoups(this);
    table = new QTableView(this);
    table->setModel(modele);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    table->setAccessibleName("Coups de la partie");
    // Every row is one line high, so that the view never measures the rows' contents.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    fixerLesColonnes();
    bouton_revoir = new QPushButton("Revoir la partie", this);
    bouton_revoir->setToolTip("Compare chaque coup joué au meilleur coup, à la profondeur de la "
                              "partie.");
    progres = new QProgressBar(this);
    progres->setAccessibleName("Revue");
    bouton_arreter = new QPushButton("Arrêter", this);
    bouton_arreter->setAccessibleName("Arrêter la revue");
    courbe = new tcourbePartie(this);
    courbe->suivre(*modele);
    bilan = nouvelleEtiquette(this);
    bilan->setWordWrap(true);
    bilan->setAccessibleName("Bilan de la revue");
    auto* ligne_progres = new QHBoxLayout;
    ligne_progres->addWidget(progres, 1);
    ligne_progres->addWidget(bouton_arreter);
    auto* revue = new QVBoxLayout;
    revue->addWidget(bouton_revoir);
    revue->addLayout(ligne_progres);
    revue->addWidget(courbe, 1);
    revue->addWidget(bilan);
    disposition_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    disposition_->addLayout(revue, 2);
    disposition_->addWidget(table, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{progres, bouton_arreter, courbe, bilan})
        w->hide();
    connect(bouton_revoir, &QPushButton::clicked, this, &thistorique::revueDemandee);
    connect(bouton_arreter, &QPushButton::clicked, this, &thistorique::arretDemande);
    connect(courbe, &tcourbePartie::coupClique, this, &thistorique::choisirDepuisCourbe);
    table->installEventFilter(this);
    connect(table, &QTableView::clicked, this, [this](const QModelIndex& i) { choisir(i.row()); });
    connect(table, &QTableView::activated, this,
            [this](const QModelIndex& i) { choisir(i.row()); });
    const QMargins marges = disposition_->contentsMargins();
    resize(largeurDeLaTable() + marges.left() + marges.right(), 480);
}

// From what the columns can hold, never from the rows: a long game or a review filling in never
// makes them wider.
void thistorique::fixerLesColonnes() {
    QHeaderView& entete = *table->horizontalHeader();
    entete.setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics lettres(table->font());
    QFont gras = table->font();
    gras.setBold(true);
    const QFontMetrics lettres_grasses(gras); // the current row is bold
    const QFontMetrics titres(entete.font());
    const int marge = 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    for (int c = 0; c < tmodeleCoups::nb_colonnes_modele; ++c) {
        const QString titre = modele->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int largeur = std::max(lettres_grasses.horizontalAdvance(plus_larges[c]),
                                     titres.horizontalAdvance(titre) + 4);
        entete.resizeSection(c, largeur + marge);
    }
}

int thistorique::largeurDeLaTable() const {
    int largeur = table->frameWidth() * 2 + table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < tmodeleCoups::nb_colonnes_modele; ++c)
        largeur += table->columnWidth(c);
    return largeur;
}

// Below the board, the window is wide and low: the curve gives up height for its width.
void thistorique::disposerEnLargeur(bool en_largeur) {
    disposition_->setDirection(en_largeur ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
    courbe->setMinimumHeight(en_largeur ? 90 : 180);
    table->setMinimumWidth(en_largeur ? largeurDeLaTable() : 0);
    table->setMaximumWidth(en_largeur ? largeurDeLaTable() : QWIDGETSIZE_MAX);
}

void thistorique::montrerCourant() {
    const QSignalBlocker silence(table);
    const QModelIndex courant = modele->index(modele->ligneCourante(), 0);
    if (table->currentIndex().row() != courant.row())
        table->setCurrentIndex(courant);
    table->selectRow(courant.row());
    defilerVersLeCourant();
}

// Once the window has laid itself out: the table's height changes as the window opens, or as the
// curve and the summary appear above it.
void thistorique::defilerVersLeCourant() {
    table->scrollTo(modele->index(modele->ligneCourante(), 0));
    if (std::exchange(defilement_prevu_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        defilement_prevu_ = false;
        table->scrollTo(modele->index(modele->ligneCourante(), 0));
    });
}

bool thistorique::eventFilter(QObject* objet, QEvent* event) {
    if (objet == table && event->type() == QEvent::KeyPress) {
        const auto& touche = static_cast<const QKeyEvent&>(*event);
        if (const std::optional<int> colonne = colonneDeTouche(touche)) {
            emit trouTape(*colonne);
            return true;
        }
        if (aLaLigneDeTouche(touche))
            return true;
    }
    return QWidget::eventFilter(objet, event);
}

// The arrows, Début and Fin go to the next row that can be chosen, the board with them as a click
// takes it: the highlight never stands on a row the board is not at.
bool thistorique::aLaLigneDeTouche(const QKeyEvent& touche) {
    if (touche.modifiers() != Qt::NoModifier && touche.modifiers() != Qt::KeypadModifier)
        return false;
    const int courante = modele->ligneCourante();
    const int derniere = modele->rowCount() - 1;
    int depuis = 0, pas = 0;
    switch (touche.key()) {
    case Qt::Key_Up:
        depuis = courante - 1, pas = -1;
        break;
    case Qt::Key_Down:
        depuis = courante + 1, pas = 1;
        break;
    case Qt::Key_Home:
        depuis = 0, pas = 1;
        break;
    case Qt::Key_End:
        depuis = derniere, pas = -1;
        break;
    default:
        return false;
    }
    for (int ligne = depuis; ligne >= 0 && ligne <= derniere; ligne += pas)
        if (modele->choisissable(ligne)) {
            if (ligne != courante)
                choisir(ligne);
            break;
        }
    return true;
}

void thistorique::choisir(int ligne) {
    if (!modele->choisissable(ligne))
        return;
    emit coupChoisi(std::size_t(ligne));
}

void thistorique::choisirDepuisCourbe(std::size_t numero) {
    // The curve numbers the moves as the list's rows do: the opening is row 0, else move 1 is.
    for (int ligne = std::min(int(numero), modele->rowCount() - 1); ligne >= 0; --ligne)
        if (modele->choisissable(ligne))
            return choisir(ligne);
}

// The button while no review is asked for; the progress while one runs, and how far it went once
// stopped; the curve and the summary once moves are judged.
void thistorique::afficherRevue(const trevueAffichee& revue) {
    revue_ = revue;
    const std::size_t juges = std::size_t(modele->coupsJuges());
    const std::size_t faits = std::min(juges, revue.courants);
    // Never during a demonstration, where no one plays.
    bouton_revoir->setVisible(!revue.voulue && revue.possible);
    const bool arretee = !revue.voulue && faits > 0 && faits < revue.courants;
    progres->setVisible(revue.voulue || arretee);
    progres->setRange(0, std::max(int(revue.courants), 1));
    progres->setValue(revue.courants == 0 ? 1 : int(faits));
    progres->setFormat(texteDeProgres(faits, revue.courants, arretee));
    bouton_arreter->setVisible(revue.voulue);
    bouton_arreter->setEnabled(revue.en_cours);
    const bool montree = juges > 0;
    if (montree != courbe->isVisible())
        defilerVersLeCourant();
    courbe->setVisible(montree);
    bilan->setVisible(montree);
    courbe->fixerResultat(revue.resultat);
    if (montree)
        afficherBilan();
}

// A finished game's summary counts every move, wherever the board is; a game that goes on, the
// moves up to the one on the board.
void thistorique::afficherBilan() {
    std::optional<int> jusqua;
    if (!revue_.resultat)
        jusqua = modele->ligneCourante();
    const auto ligne = [&](int32_t qui, const QString& nom) {
        return ligneDeBilan(nom, modele->somme(qui, jusqua));
    };
    if (revue_.contre_ordinateur) {
        const int32_t cpu = adversaire(revue_.couleur_humain);
        bilan->setText(ligne(revue_.couleur_humain,
                             QString("Vous (%1)").arg(nomJoueur(revue_.couleur_humain))) +
                       "\n" + ligne(cpu, QString("Ordinateur (%1)").arg(nomJoueur(cpu))));
    } else {
        bilan->setText(ligne(bas, "Bas") + "\n" + ligne(haut, "Haut"));
    }
}
