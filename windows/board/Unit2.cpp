#include "windows/board/Unit2.h"

#include "rules/game.h"
#include "windows/board/analysis_band.h"
#include "windows/board/board_description.h"
#include "windows/board/demonstration_band.h"
#include "windows/board/finished_band.h"
#include "windows/board/history_placement.h"
#include "windows/board/history_window.h"
#include "windows/drawing/board_drawing.h"
#include "windows/drawing/board_keys.h"
#include "windows/drawing/paint_box.h"
#include "windows/drawing/sowing_view.h"
#include "windows/help/about_box.h"
#include "windows/help/rules_window.h"
#include "windows/programme/programme.h"
#include "windows/widgets/fonts.h"
#include "windows/widgets/label.h"
#include "windows/widgets/menu_actions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Off at the first start: each move then shows at once, as the board always drew it.
const char* const cle_semailles = "affichage/semailles_animees";

bool estModificateur(int touche) {
    return touche == Qt::Key_Shift || touche == Qt::Key_Control || touche == Qt::Key_Alt ||
           touche == Qt::Key_Meta || touche == Qt::Key_AltGr;
}

} // namespace

TForm2::TForm2(tprogramme& programme) : programme_(programme), flux_(programme.flux()) {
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
    bande_analyse = new tbandeAnalyse(this);
    bande_analyse->hide();
    disposition->addWidget(bande_analyse);
    bande_demonstration = new tbandeDemonstration(this);
    bande_demonstration->hide();
    disposition->addWidget(bande_demonstration);
    bande_fin = new tbandeFin(this);
    bande_fin->hide();
    disposition->addWidget(bande_fin);
    // A click on the line stops the demonstration, as a click on the board does.
    connect(bande_demonstration, &tbandeDemonstration::clique, this, [this] {
        if (flux_.enDemonstration())
            flux_.jouerCase(std::nullopt);
    });
    menu = creerMenuPlateau(*barre);
    // Escape first leaves the menu bar, which keeps the keyboard after its menu is closed; the
    // next Escape reaches it there, and hides the hint as it does from the board.
    barre->installEventFilter(this);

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

    // The programme says when the game is over: the start window comes back in this one's place.
    connect(&programme_, &tprogramme::plateauACacher, this, &QWidget::hide);
    historique = new thistorique(this);
    // The board's shortcuts work from the list too.
    historique->addActions(actionsDesMenus(*barre));
    connect(historique, &thistorique::coupChoisi, &flux_, &tderoulement::allerAuCoup);
    connect(historique, &thistorique::revueDemandee, &flux_, &tderoulement::revoirPartie);
    connect(historique, &thistorique::arretDemande, &flux_, &tderoulement::arreterRevue);
    // Keys 1 to 6 play from the list as from the board.
    connect(historique, &thistorique::trouTape, this, [this](int colonne) {
        flux_.jouerCase(tcase{colonne, rangee(joueur)});
    });
    connecterMenu();
    suivreLeFlux();
}

void TForm2::connecterMenu() {
    connect(menu.nouvelle_partie, &QAction::triggered, &programme_, &tprogramme::recommencer);
    connect(menu.ouvrir, &QAction::triggered, &programme_, &tprogramme::ouvrir);
    connect(menu.enregistrer, &QAction::triggered, &programme_, &tprogramme::enregistrer);
    connect(menu.annuler, &QAction::triggered, &flux_, &tderoulement::annuler);
    connect(menu.retablir, &QAction::triggered, &flux_, &tderoulement::retablir);
    connect(menu.conseil, &QAction::triggered, &flux_, &tderoulement::demanderConseil);
    connect(menu.fermer, &QAction::triggered, this, [this] {
        if (peutAgir(tcommandePlateau::fermer))
            close();
    });
    // Quitting from here is closing the board, then the start window, which ends the program.
    connect(menu.quitter, &QAction::triggered, this, [this] {
        if (close())
            programme_.quitter();
    });
    connect(menu.historique, &QAction::triggered, this, &TForm2::montrerHistorique);
    connect(menu.analyse, &QAction::toggled, &flux_, &tderoulement::montrerAnalyse);
    connect(menu.revoir, &QAction::triggered, this, &TForm2::revoirPartie);
    menu.semailles->setChecked(QSettings().value(cle_semailles, false).toBool());
    flux_.animerSemailles(menu.semailles->isChecked());
    connect(menu.semailles, &QAction::toggled, this, [this](bool animees) {
        flux_.animerSemailles(animees);
        QSettings().setValue(cle_semailles, animees);
    });
    // From the board, and from the list of moves, where a review is followed.
    PaintBox1->addAction(menu.revoir_coup);
    historique->table->addAction(menu.revoir_coup);
    connect(menu.revoir_coup, &QAction::triggered, &flux_, &tderoulement::revoirCoup);
    connect(menu.regles, &QAction::triggered, this, [this] { montrerRegles(this); });
    connect(menu.a_propos, &QAction::triggered, this, [this] { montrerAPropos(this); });
}

// Each follower reads the game and the flow afresh, only when the change is its part; none
// changes them.
void TForm2::suivreLeFlux() {
    using enum tchangement;
    const auto suivre = [this](tsuiveur s, void (TForm2::*suiveur)(), tchangements quand) {
        connect(&flux_, &tderoulement::changement, this,
                [this, s, suiveur, quand](tchangements quoi) {
                    if (!(quoi & quand))
                        return;
                    ++appels_[std::size_t(s)];
                    (this->*suiveur)();
                });
        (this->*suiveur)();
    };
    suivre(tsuiveur::fenetre, &TForm2::suivreFenetre, phase | partie | fin);
    suivre(tsuiveur::plateau, &TForm2::redessinerPlateau,
           position | conseil | phase | partie | semailles);
    // Each step of a move shown is drawn, and nothing else follows it.
    connect(&flux_, &tderoulement::etapeSemailles, this, &TForm2::redessinerPlateau);
    suivre(tsuiveur::bande_analyse, &TForm2::suivreBandeAnalyse, analyse | phase | partie);
    suivre(tsuiveur::historique, &TForm2::suivreHistorique, position | phase | partie);
    suivre(tsuiveur::revue, &TForm2::suivreRevue, revue | phase | partie);
    suivre(tsuiveur::menus, &TForm2::suivreMenus, position | phase | partie | fin | semailles);
    suivre(tsuiveur::description, &TForm2::suivreDescription, position | conseil | phase | partie);
}

// The rules' repaint: the board and everything that follows the game show the state now.
void TForm2::repeindre() {
    repaint();
    flux_.montrerMaintenant();
}

void TForm2::avantMessage() {
    if (isVisible() && isMinimized())
        montrerNormale();
}

void TForm2::montrerNormale() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

// Showing sets no game up: a game is set up when the start window asks for one, so restoring a
// minimized window, or showing it again, keeps the game on the board.
void TForm2::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        placement_.avantAffichage(*this);
    QWidget::showEvent(event);
}

// A band shown below the board makes the window taller: on a short screen (1366 x 768) it moves
// up as far as needed, so that nothing of it falls off the screen.
void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tplacement::garderSurLEcran(*this);
}

void TForm2::closeEvent(QCloseEvent* event) {
    if (!FormClose())
        return event->ignore();
    event->accept();
}

void TForm2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    if (flux_.enDemonstration() && !estModificateur(event->key()))
        return flux_.jouerCase(std::nullopt); // any key stops it
    if (flux_.montreUnCoup() && !estModificateur(event->key()))
        return flux_.finirSemailles(); // and plays nothing
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return flux_.effacerConseil();
    const std::optional<int> colonne = colonneDeTouche(*event);
    if (!colonne)
        return QWidget::keyPressEvent(event);
    // Exactly as a click on that pit of the row of the player to move, refusals included.
    flux_.jouerCase(tcase{*colonne, rangee(joueur)});
}

bool TForm2::eventFilter(QObject* objet, QEvent* event) {
    if (objet == barre && event->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(event);
        if (touche->key() == Qt::Key_Escape && touche->modifiers() == Qt::NoModifier &&
            QApplication::activePopupWidget() == nullptr)
            flux_.effacerConseil();
    }
    return QWidget::eventFilter(objet, event);
}

void TForm2::montrerPartie() {
    montrerNormale();
    show();
    PaintBox1->setFocus();
}

void TForm2::FormActivate() {
    PaintBox1->repaint();
}

// The game is abandoned; it stays kept.
bool TForm2::FormClose() {
    return programme_.fermerPlateau();
}

// While a move is shown, the board and the score are its step's; the turn and the red pit are the
// game's, already moved.
void TForm2::PaintBox1Paint(tcanevas& canevas) {
    afficher(*Label2, joueur == haut ? "C'est à haut de jouer !" : "C'est à bas de jouer !");
    vue_dessinee_ = {tableau, dernier_joueur, derniere_case, conseilAffiche()};
    tscores montre = score;
    if (const std::optional<tvueSemailles>& s = flux_.semaillesMontrees()) {
        vue_dessinee_ = vueDEtape(vue_dessinee_, s->position, s->etape);
        montre = s->position.score;
    }
    dessinerPlateau(canevas, vue_dessinee_);
    afficher(*Label1,
             QString("Score : haut : %1, bas : %2").arg(montre.score_haut).arg(montre.score_bas));
}

QString TForm2::scoreDessine() const {
    return Label1->text();
}

// Any button counts.
void TForm2::PaintBox1MouseDown(Qt::MouseButton, QPoint point) {
    flux_.jouerCase(caseSousPoint(point));
}

// Placed once as it opens, beside the board where the screen has room for both, else below it,
// clear of the pits, the score and the analysis band.
void TForm2::montrerHistorique() {
    const bool ouverte = historique->isVisible();
    if (!ouverte)
        placerHistoriqueAuPlateau(*this, *historique, *PaintBox1, {Label1, Label2},
                                  bande_analyse->isVisible() ? 0 : bande_analyse->minimumHeight());
    historique->show();
    suivreHistorique();
    suivreRevue();
    historique->raise();
    historique->activateWindow();
}

// The wait cursor while the computer searches; the board frozen while it searches its opening,
// and shown, brought back if minimized, for each new game (once the opening is played, when the
// board was hidden).
void TForm2::suivreFenetre() {
    if (reflechit())
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    setUpdatesEnabled(!flux_.plateauFige());
    bande_demonstration->setVisible(flux_.enDemonstration());
    const std::optional<tscores> resultat = flux_.resultat();
    bande_fin->setVisible(resultat.has_value());
    if (resultat)
        bande_fin->afficher(*resultat);
    if (!flux_.partieSurLePlateau() || flux_.numeroPartie() == partie_montree_ ||
        (flux_.plateauFige() && !isVisible()))
        return;
    partie_montree_ = flux_.numeroPartie();
    montrerPartie();
    // A finished game is set up to be reviewed, in the list of its moves.
    if (flux_.enRevue())
        montrerHistoriqueUneFoisCadre(50);
}

// The list is placed against the board window's frame: a window just shown under X11 has none
// until the window manager frames it, a few events later, so the list opens then (within a
// second, framed or not).
void TForm2::montrerHistoriqueUneFoisCadre(int essais) {
    const bool sans_cadre = frameGeometry() == geometry();
    if (!sans_cadre || essais == 0 || QGuiApplication::platformName() != "xcb")
        return montrerHistorique();
    QTimer::singleShot(20, this, [this, essais, partie = flux_.numeroPartie()] {
        if (flux_.numeroPartie() == partie && flux_.enRevue() && isVisible() &&
            !historique->isVisible())
            montrerHistoriqueUneFoisCadre(essais - 1);
    });
}

void TForm2::redessinerPlateau() {
    PaintBox1->repaint();
}

// Against the computer the analysis waits while it thinks, so that it is never taken for the
// computer's choice.
void TForm2::suivreBandeAnalyse() {
    const bool montree = flux_.analyseMontree();
    bande_analyse->setVisible(montree);
    if (!montree)
        return bande_analyse->attendre("");
    if (flux_.analyseEnAttente())
        return bande_analyse->attendre("L'ordinateur réfléchit.");
    if (const std::optional<tvaleurs_racine> valeurs = analyseAffichee())
        bande_analyse->afficher({joueur, *valeurs, prof_conseil, tableau});
    else
        bande_analyse->attendre(QString("Analyse pour %1 en cours…").arg(nomJoueur(joueur)));
}

// The list's model follows the game's own lists of moves while the list shows; opened again, it
// catches up by what changed meanwhile.
void TForm2::suivreHistorique() {
    if (!flux_.partieSurLePlateau())
        return historique->hide();
    if (!historique->isVisible())
        return;
    historique->modele->suivreRevueDePartieFinie(flux_.enRevue());
    historique->modele->suivrePartie(coupsJoues(), coupsARetablir(), ouvertureJouee(),
                                     mode ? couleur_humain : 0);
    historique->montrerCourant();
}

void TForm2::suivreRevue() {
    if (!historique->isVisible())
        return;
    historique->modele->suivreJugements(flux_.jugements());
    std::optional<int32_t> marge;
    if (const std::optional<tscores> r = flux_.resultat())
        marge = r->score_bas - r->score_haut;
    historique->afficherRevue({peutAgir(tcommandePlateau::revoir), flux_.revueVoulue(),
                               flux_.revueEnCours(), flux_.coupsCourants(), marge, mode,
                               couleur_humain});
}

// The review shows in the list of moves, which opens for it.
void TForm2::revoirPartie() {
    if (!peutAgir(tcommandePlateau::revoir))
        return;
    montrerHistorique();
    flux_.revoirPartie();
}

void TForm2::suivreMenus() {
    const std::pair<tcommandePlateau, QAction*> commandes[] = {
        {tcommandePlateau::nouvelle_partie, menu.nouvelle_partie},
        {tcommandePlateau::ouvrir, menu.ouvrir},
        {tcommandePlateau::enregistrer, menu.enregistrer},
        {tcommandePlateau::annuler, menu.annuler},
        {tcommandePlateau::retablir, menu.retablir},
        {tcommandePlateau::conseil, menu.conseil},
        {tcommandePlateau::fermer, menu.fermer},
    };
    for (const auto& [commande, action] : commandes)
        action->setEnabled(peutAgir(commande));
    menu.analyse->setEnabled(!flux_.enDemonstration());
    menu.revoir->setEnabled(peutAgir(tcommandePlateau::revoir));
    menu.revoir_coup->setEnabled(peutAgir(tcommandePlateau::revoir_coup));
    menu.historique->setEnabled(flux_.partieSurLePlateau());
}

// The opening is not on the board until it is played and forgotten: nothing is said before.
void TForm2::suivreDescription() {
    if (flux_.plateauFige())
        return;
    const QString description =
        decrirePlateau({tableau, score, joueur, dernier_joueur, derniere_case, conseilAffiche()});
    if (description == PaintBox1->accessibleDescription())
        return;
    PaintBox1->setAccessibleDescription(description);
    QAccessibleEvent changement(PaintBox1, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changement);
    emit descriptionChangee(description);
}
