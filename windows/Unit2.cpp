#include "windows/Unit2.h"

#include "computer/hint.h"
#include "computer/turn.h"
#include "rules/game.h"
#include "windows/Unit1.h"
#include "windows/about_box.h"
#include "windows/board_description.h"
#include "windows/board_drawing.h"
#include "windows/board_keys.h"
#include "windows/fonts.h"
#include "windows/label.h"
#include "windows/paint_box.h"
#include "windows/rules_window.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

TForm2::TForm2(TForm1& form1) : Form1(form1) {
    setWindowTitle("Grenalo");
    setFont(policeTahoma(11));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The window is as large as the board's area and the menu bar above it, and no larger.
    // Closing it shows the start window (FormClose); only closing the start window ends the
    // program.
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    barre = new QMenuBar(this);
    disposition->setMenuBar(barre);
    zone_client = new QWidget(this);
    zone_client->setFixedSize(1321, 538);
    disposition->addWidget(zone_client);
    menu = creerMenuPlateau(*barre);

    PaintBox1 = new tsurfaceDessin(zone_client);
    PaintBox1->setGeometry(48, 69, 1241, 421);
    PaintBox1->surPeinture = [this](tcanevas& c) { PaintBox1Paint(c); };
    PaintBox1->surSourisEnfoncee = [this](Qt::MouseButton b, QPoint p) {
        PaintBox1MouseDown(b, p);
    };
    // Keys 1 to 6 play the pits: with a screen reader, the board is heard and played from here.
    PaintBox1->setFocusPolicy(Qt::StrongFocus);
    PaintBox1->setAccessibleName("Plateau");

    Label1 = creerEtiquette(zone_client, {488, 30}, "Score : haut : 0, bas : 0", policeComic(24));
    Label2 = creerEtiquette(zone_client, {872, 30}, "Label2", policeTahoma(19));
    Label1->setAccessibleName("Score");
    Label2->setAccessibleName("Tour");
    barre->setAccessibleName("Menu");

    connect(&Form1, &TForm1::plateauDemande, this, [this] {
        montrerNormale();
        show();
    });
    connect(&reflexion_, &treflexion::analyseTrouvee, this, &TForm2::jouerReponse);
    connect(&recherche_conseil_, &treflexion::analyseTrouvee, this, &TForm2::montrerConseil);
    connecterMenu();
    actualiser();
}

void TForm2::connecterMenu() {
    connect(menu.nouvelle_partie, &QAction::triggered, this, &TForm2::nouvellePartie);
    connect(menu.annuler, &QAction::triggered, this, &TForm2::annuler);
    connect(menu.retablir, &QAction::triggered, this, &TForm2::retablir);
    connect(menu.conseil, &QAction::triggered, this, &TForm2::demanderConseil);
    connect(menu.fermer, &QAction::triggered, this, &QWidget::close);
    connect(menu.regles, &QAction::triggered, this, [this] { montrerRegles(this); });
    connect(menu.a_propos, &QAction::triggered, this, [this] { montrerAPropos(this); });
}

void TForm2::repeindre() {
    repaint();
    actualiser();
}

void TForm2::retourDepart() {
    abandonnerPartie();
    hide();
    Form1.show();
}

void TForm2::avantMessage() {
    if (isVisible() && isMinimized())
        montrerNormale();
}

void TForm2::montrerNormale() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

// Restoring a minimized window is a spontaneous show, not a new game.
void TForm2::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        placement_.avantAffichage(*this);
        FormShow();
    }
    QWidget::showEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return effacerConseil();
    const std::optional<int> colonne = colonneDeTouche(*event);
    if (!colonne)
        return QWidget::keyPressEvent(event);
    // Exactly as a click on that pit of the row of the player to move, refusals included.
    PaintBox1MouseDown(Qt::LeftButton, centreDeCase({*colonne, rangee(joueur)}));
}

void TForm2::FormShow() {
    reflexion_.nouvellePartie();
    recherche_conseil_.nouvellePartie();
    conseil_.reset();
    preparerPartie();
    partie_en_cours_ = true;
    ouverture_ = mode && !commencer;
    if (ouverture_)
        lancerTourCPU();
    PaintBox1->setFocus();
    actualiser();
}

void TForm2::FormActivate() {
    PaintBox1->repaint();
}

void TForm2::FormClose() {
    abandonnerPartie();
    Form1.show();
}

void TForm2::abandonnerPartie() {
    reflexion_.abandonner();
    recherche_conseil_.abandonner();
    conseil_.reset();
    unsetCursor();
    partie_en_cours_ = false;
    ouverture_ = false;
    actualiser();
}

void TForm2::PaintBox1Paint(tcanevas& canevas) {
    afficher(*Label2, joueur == haut ? "C'est à haut de jouer !" : "C'est à bas de jouer !");
    dessinerPlateau(canevas, {tableau, dernier_joueur, derniere_case, conseil_});
    afficher(*Label1,
             QString("Score : haut : %1, bas : %2").arg(score.score_haut).arg(score.score_bas));
}

// Any button counts.
void TForm2::PaintBox1MouseDown(Qt::MouseButton, QPoint point) {
    if (!partie_en_cours_ || reflechit())
        return;
    if (mode)
        clicContreOrdinateur(point);
    else
        clicDeuxPersonnes(point);
}

void TForm2::clicDeuxPersonnes(QPoint point) {
    if (partieFinie(tableau, uint8_t(joueur)))
        return terminer();
    if (jouerEtMontrerClic(point) == tsuite::sans_graine)
        terminer();
}

// When the person's move leaves the computer without a seed, the computer's turn ends the game.
void TForm2::clicContreOrdinateur(QPoint point) {
    if (partieFinie(tableau, uint8_t(couleur_humain)))
        return terminer();
    const std::optional<tsuite> suite = jouerEtMontrerClic(point);
    if (suite && *suite != tsuite::coups_repetes)
        lancerTourCPU();
}

// The clicked move played and on screen (against the computer, with the turn label of the top row
// while it thinks); a repetition ends the game at once. Nothing when the click was refused.
std::optional<tsuite> TForm2::jouerEtMontrerClic(QPoint point) {
    const std::optional<tcase> c = caseSousPoint(point);
    if (!c || c->rangee != rangee(joueur) || !coupPermis(c->colonne)) {
        fenetres().message("Vous ne pouvez pas jouer là !");
        return std::nullopt;
    }
    effacerConseil();
    const tsuite suite = jouerCoup(uint8_t(c->colonne));
    if (suite == tsuite::coups_repetes)
        terminerPartieApres(suite);
    else
        PaintBox1->repaint();
    actualiser();
    return suite;
}

void TForm2::lancerTourCPU() {
    if (!commencerTourCPU())
        return; // the computer had no seed: the game is over
    setCursor(Qt::WaitCursor);
    reflexion_.lancer(positionCourante(), profmax);
    actualiser();
}

void TForm2::jouerReponse(const tanalyse& analyse) {
    unsetCursor();
    if (ouverture_)
        return jouerOuverture(analyse);
    if (finirTourCPU(analyse) == tsuite::sans_graine)
        terminer();
    actualiser();
}

// The opening move is neither highlighted nor kept in the history; the board is shown only once
// it is so, so that the red number never flashes.
void TForm2::jouerOuverture(const tanalyse& analyse) {
    ouverture_ = false;
    setUpdatesEnabled(false);
    finirTourCPU(analyse);
    oublierOuverture();
    setUpdatesEnabled(true);
    repeindre();
}

void TForm2::terminer() {
    terminerPartie();
}

// The same start button pressed again.
void TForm2::nouvellePartie() {
    abandonnerPartie();
    reprendreLesMemesChoix();
    montrerNormale();
    FormShow();
    PaintBox1->repaint();
}

// While the computer thinks, its search is stopped and the person's move taken back.
void TForm2::annuler() {
    if (!partie_en_cours_ || ouverture_ || !peutAnnuler())
        return;
    reflexion_.abandonner();
    unsetCursor();
    effacerConseil();
    annulerTour();
    PaintBox1->repaint();
    actualiser();
}

// Against the computer, a person's move played again without the answer it had is answered anew.
void TForm2::retablir() {
    if (!partie_en_cours_ || reflechit() || !peutRetablir())
        return;
    effacerConseil();
    const tsuite suite = retablirTour();
    if (suite == tsuite::coups_repetes)
        return terminerPartieApres(suite);
    PaintBox1->repaint();
    if (mode && joueur == couleur_cpu)
        lancerTourCPU();
    else if (suite == tsuite::sans_graine)
        terminer();
    actualiser();
}

void TForm2::demanderConseil() {
    if (!partie_en_cours_ || reflechit() || partieFinie(tableau, uint8_t(joueur)))
        return;
    effacerConseil();
    recherche_conseil_.lancer(positionAAnalyser(positionCourante(), joueur), prof_conseil);
    actualiser();
}

// Every move, undo, redo, new game, Escape and closing cancels a hint first, so a result that
// arrives is always for the position on the board.
void TForm2::montrerConseil(const tanalyse& analyse) {
    conseil_ = tcase{colonneConseillee(analyse, joueur), rangee(joueur)};
    PaintBox1->repaint();
    actualiser();
}

void TForm2::effacerConseil() {
    recherche_conseil_.abandonner();
    if (!conseil_)
        return;
    conseil_.reset();
    PaintBox1->repaint();
    actualiser();
}

void TForm2::actualiser() {
    const bool libre = partie_en_cours_ && !reflechit();
    menu.annuler->setEnabled(partie_en_cours_ && !ouverture_ && peutAnnuler());
    menu.retablir->setEnabled(libre && peutRetablir());
    menu.conseil->setEnabled(libre && !partieFinie(tableau, uint8_t(joueur)));

    const QString description =
        decrirePlateau({tableau, score, joueur, dernier_joueur, derniere_case, conseil_});
    if (description == PaintBox1->accessibleDescription())
        return;
    PaintBox1->setAccessibleDescription(description);
    QAccessibleEvent changement(PaintBox1, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changement);
    emit descriptionChangee(description);
}
