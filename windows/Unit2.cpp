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

namespace {

bool contient(const tcoups& coups, int colonne) {
    for (int i = 0; i < coups.nb_coups; ++i)
        if (coups.coups[i] == colonne)
            return true;
    return false;
}

} // namespace

TForm2::TForm2(TForm1& form1) : Form1(form1) {
    setWindowTitle("Grenalo");
    setFont(policeTahoma(11));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Only the start window's closing ends the program: closing this one shows the start window
    // first. This window still keeps the program running while it is the only one shown, so that
    // answering a message box then does not end it.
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

// A game starts from nothing: the computer's opening move, when it makes one, is searched from
// scores of 0 and an empty history, not from what the last game left.
void TForm2::FormShow() {
    reflexion_.nouvellePartie();
    videTableau(tableau);
    score = {};
    derniere_case = -1;
    coups_.clear();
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
    if (jouerEtMontrerClic(point) && partieFinie(tableau, uint8_t(joueur)))
        terminer();
}

void TForm2::clicContreOrdinateur(QPoint point) {
    if (partieFinie(tableau, uint8_t(couleur_humain)))
        return terminer();
    // The person's move and the computer's turn label are on screen while it thinks.
    if (jouerEtMontrerClic(point))
        lancerTourCPU();
}

// The clicked move played, recorded and shown; false when it was refused or repeated the boards,
// which ended the game.
bool TForm2::jouerEtMontrerClic(QPoint point) {
    if (!jouerClic(point))
        return false;
    if (repetition()) {
        terminer();
        return false;
    }
    PaintBox1->repaint();
    return true;
}

// The move of the player to move, from the pit under the point; refused with a message when there
// is no pit there, when it is on the other row, or when the rules do not allow it.
bool TForm2::jouerClic(QPoint point) {
    const std::optional<tcase> c = caseSousPoint(point);
    const tjeu position = positionCourante();
    if (!c || c->rangee != rangee(joueur) ||
        !contient(coupsPossibles(position, joueur), c->colonne)) {
        fenetres().message("Vous ne pouvez pas jouer là !");
        return false;
    }
    const tjeu apres = jouer(position, joueur, uint8_t(c->colonne)).jeu;
    tableau = apres.tableau;
    score = apres.score;
    dernier_joueur = joueur;
    joueur = adversaire(joueur);
    derniere_case = c->colonne;
    coups_.push_back(tableau);
    return true;
}

void TForm2::lancerTourCPU() {
    if (!commencerTourCPU())
        return; // the computer had no seed: the game is over
    setCursor(Qt::WaitCursor);
    reflexion_.lancer(positionCourante(), profmax);
}

void TForm2::jouerReponse(const tanalyse& analyse) {
    unsetCursor();
    const uint8_t coup = choisirCoup(analyse, difficulte);
    if (ouverture_)
        return jouerOuverture(coup);
    jouerCoupCPU(coup);
    if (!partie_en_cours_)
        return; // the move repeated the boards, which ended the game
    if (partieFinie(tableau, uint8_t(joueur)))
        terminer();
}

// The opening move is neither highlighted nor kept in the history; the board is shown only once
// it is so, so that the red number never flashes.
void TForm2::jouerOuverture(uint8_t coup) {
    ouverture_ = false;
    setUpdatesEnabled(false);
    jouerCoupCPU(coup);
    derniere_case = -1;
    coups_.clear();
    setUpdatesEnabled(true);
    repeindre();
}

void TForm2::terminer() {
    terminerPartie();
}
