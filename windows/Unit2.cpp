#include "windows/Unit2.h"

#include "computer/turn.h"
#include "rules/game.h"
#include "windows/Unit1.h"
#include "windows/board_drawing.h"
#include "windows/fonts.h"
#include "windows/geometry.h"
#include "windows/label.h"
#include "windows/paint_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShowEvent>

TForm2::TForm2(TForm1& form1) : Form1(form1) {
    setWindowTitle("Grenalo");
    setFont(policeTahoma(11));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Closing this window shows the start window (FormClose); only closing the start window ends
    // the program.
    setFixedSize(1321, 538);

    PaintBox1 = new tsurfaceDessin(this);
    PaintBox1->setGeometry(48, 69, 1241, 421);
    PaintBox1->surPeinture = [this](tcanevas& c) { PaintBox1Paint(c); };
    PaintBox1->surSourisEnfoncee = [this](Qt::MouseButton b, QPoint p) {
        PaintBox1MouseDown(b, p);
    };

    Label1 = creerEtiquette(this, {488, 30}, "Score : haut : 0, bas : 0", policeComic(24));
    Label2 = creerEtiquette(this, {872, 30}, "Label2", policeTahoma(19));

    connect(&Form1, &TForm1::plateauDemande, this, [this] { show(); });
    connect(&reflexion_, &treflexion::analyseTrouvee, this, &TForm2::jouerReponse);
}

void TForm2::repeindre() {
    repaint();
}

void TForm2::retourDepart() {
    abandonnerPartie();
    hide();
    Form1.show();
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

void TForm2::FormShow() {
    reflexion_.nouvellePartie();
    preparerPartie();
    partie_en_cours_ = true;
    ouverture_ = mode && !commencer;
    if (ouverture_)
        lancerTourCPU();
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
    unsetCursor();
    partie_en_cours_ = false;
    ouverture_ = false;
}

void TForm2::PaintBox1Paint(tcanevas& canevas) {
    afficher(*Label2, joueur == haut ? "C'est à haut de jouer !" : "C'est à bas de jouer !");
    dessinerPlateau(canevas, {tableau, dernier_joueur, derniere_case});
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
    const tsuite suite = jouerCoup(uint8_t(c->colonne));
    if (suite == tsuite::coups_repetes)
        terminerPartieApres(suite);
    else
        PaintBox1->repaint();
    return suite;
}

void TForm2::lancerTourCPU() {
    if (!commencerTourCPU())
        return; // the computer had no seed: the game is over
    setCursor(Qt::WaitCursor);
    reflexion_.lancer(positionCourante(), profmax);
}

void TForm2::jouerReponse(const tanalyse& analyse) {
    unsetCursor();
    if (ouverture_)
        return jouerOuverture(analyse);
    if (finirTourCPU(analyse) == tsuite::sans_graine)
        terminer();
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
