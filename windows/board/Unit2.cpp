#include "windows/board/Unit2.h"

#include "computer/hint.h"
#include "computer/turn.h"
#include "rules/game.h"
#include "rules/move_list.h"
#include "windows/start/Unit1.h"
#include "windows/help/about_box.h"
#include "windows/board/analysis_band.h"
#include "windows/board/board_description.h"
#include "windows/board/board_drawing.h"
#include "windows/board/board_keys.h"
#include "windows/board/demonstration_band.h"
#include "windows/widgets/fonts.h"
#include "windows/files/file_dialog.h"
#include "windows/files/game_files.h"
#include "windows/board/history_placement.h"
#include "windows/board/history_window.h"
#include "windows/widgets/label.h"
#include "windows/board/paint_box.h"
#include "windows/help/rules_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

bool estModificateur(int touche) {
    return touche == Qt::Key_Shift || touche == Qt::Key_Control || touche == Qt::Key_Alt ||
           touche == Qt::Key_Meta || touche == Qt::Key_AltGr;
}

} // namespace

std::function<QString(QWidget*, bool)> TForm2::demanderFichier = choisirFichierPartie;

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
    bande_analyse = new tbandeAnalyse(this);
    bande_analyse->hide();
    disposition->addWidget(bande_analyse);
    bande_demonstration = new tbandeDemonstration(this);
    bande_demonstration->hide();
    disposition->addWidget(bande_demonstration);
    connect(bande_demonstration, &tbandeDemonstration::clique, this, [this] {
        if (phase_ == tphase::demonstration)
            retourDepart();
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

    connect(&Form1, &TForm1::plateauDemande, this, [this] {
        FormShow();
        if (phase_ != tphase::ouverture)
            montrerPartie();
    });
    connect(&Form1, &TForm1::demonstrationDemandee, this, &TForm2::commencerDemonstration);
    connect(&Form1, &TForm1::repriseDemandee, this, &TForm2::reprendrePartie);
    connect(&Form1, &TForm1::ouvertureDemandee, this, [this] { ouvrirPartie(&Form1); });
    Form1.montrerPartieGardee(garde_.existe());
    attente_demonstration_.setSingleShot(true);
    connect(&attente_demonstration_, &QTimer::timeout, this, &TForm2::jouerCoupDemonstration);
    connect(&reflexion_, &treflexion::analyseTrouvee, this, &TForm2::jouerReponse);
    connect(&recherche_conseil_, &treflexion::analyseTrouvee, this, &TForm2::montrerConseil);
    connect(&analyse_, &treflexion::valeursTrouvees, this, &TForm2::recevoirAnalyse);
    historique = new thistorique(this);
    // The board's shortcuts work from the list too.
    historique->addActions(actionsDesMenus(*barre));
    connect(historique, &thistorique::coupChoisi, this, &TForm2::allerAuCoup);
    // Keys 1 to 6 play from the list as from the board.
    connect(historique, &thistorique::trouTape, this, [this](int colonne) {
        jouerCase(tcase{colonne, rangee(joueur)});
    });
    connecterMenu();
    actualiser();
}

void TForm2::connecterMenu() {
    connect(menu.nouvelle_partie, &QAction::triggered, this, &TForm2::nouvellePartie);
    connect(menu.ouvrir, &QAction::triggered, this, [this] { ouvrirPartie(this); });
    connect(menu.enregistrer, &QAction::triggered, this, &TForm2::enregistrerPartie);
    connect(menu.annuler, &QAction::triggered, this, &TForm2::annuler);
    connect(menu.retablir, &QAction::triggered, this, &TForm2::retablir);
    connect(menu.conseil, &QAction::triggered, this, &TForm2::demanderConseil);
    connect(menu.fermer, &QAction::triggered, this, [this] {
        if (peutAgir(tcommandePlateau::fermer))
            close();
    });
    // Quitting from here is closing the board, then the start window, which ends the program.
    connect(menu.quitter, &QAction::triggered, this, [this] {
        close();
        Form1.close();
    });
    connect(menu.historique, &QAction::triggered, this, &TForm2::montrerHistorique);
    connect(menu.analyse, &QAction::toggled, this, &TForm2::actualiser);
    connect(menu.regles, &QAction::triggered, this, [this] { montrerRegles(this); });
    connect(menu.a_propos, &QAction::triggered, this, [this] { montrerAPropos(this); });
}

bool TForm2::peutAgir(tcommandePlateau commande) const {
    switch (commande) {
    case tcommandePlateau::jouer:
        // During a demonstration, a click or a key stops it.
        return phase_ == tphase::main_personne || phase_ == tphase::demonstration;
    case tcommandePlateau::annuler:
        // While the computer thinks, undo stops it and takes the person's move back.
        return (phase_ == tphase::main_personne || phase_ == tphase::reflexion) && peutAnnuler();
    case tcommandePlateau::retablir:
        return phase_ == tphase::main_personne && peutRetablir();
    case tcommandePlateau::conseil:
        return phase_ == tphase::main_personne && !partieFinie(tableau, uint8_t(joueur));
    case tcommandePlateau::nouvelle_partie:
    case tcommandePlateau::ouvrir:
        return true; // a demonstration starts again as one, or gives way to the game opened
    case tcommandePlateau::enregistrer:
        return (phase_ == tphase::main_personne || phase_ == tphase::reflexion) &&
               partieEnCours().has_value();
    case tcommandePlateau::fermer:
        return phase_ != tphase::sans_partie;
    }
    return false;
}

TForm2::tatrait TForm2::traitCourant() {
    return {positionCourante(), joueur};
}

std::optional<tcase> TForm2::conseilAffiche() const {
    if (!conseil_ || conseil_->pour != traitCourant())
        return std::nullopt;
    return conseil_->c;
}

void TForm2::repeindre() {
    repaint();
    actualiser();
}

void TForm2::retourDepart() {
    abandonnerPartie();
    hide();
    retrouverDepart();
}

// The start window offers to resume only while a game is kept.
void TForm2::retrouverDepart() {
    Form1.montrerPartieGardee(garde_.existe());
    Form1.show();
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
    if (phase_ == tphase::demonstration && !estModificateur(event->key()))
        return retourDepart();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return effacerConseil();
    const std::optional<int> colonne = colonneDeTouche(*event);
    if (!colonne)
        return QWidget::keyPressEvent(event);
    // Exactly as a click on that pit of the row of the player to move, refusals included.
    jouerCase(tcase{*colonne, rangee(joueur)});
}

bool TForm2::eventFilter(QObject* objet, QEvent* event) {
    if (objet == barre && event->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(event);
        if (touche->key() == Qt::Key_Escape && touche->modifiers() == Qt::NoModifier &&
            QApplication::activePopupWidget() == nullptr)
            effacerConseil();
    }
    return QWidget::eventFilter(objet, event);
}

// A new game; when the computer opens, the board is shown once its opening is played on it.
void TForm2::FormShow() {
    reflexion_.nouvellePartie();
    recherche_conseil_.nouvellePartie();
    conseil_.reset();
    preparerPartie();
    if (mode && !commencer) {
        phase_ = tphase::ouverture;
        setUpdatesEnabled(false);
        lancerTourCPU();
    } else {
        phase_ = tphase::main_personne;
    }
    actualiser();
}

void TForm2::montrerPartie() {
    montrerNormale();
    show();
    PaintBox1->setFocus();
}

void TForm2::FormActivate() {
    PaintBox1->repaint();
}

void TForm2::FormClose() {
    abandonnerPartie();
    retrouverDepart();
}

void TForm2::abandonnerPartie() {
    attente_demonstration_.stop();
    reponse_en_attente_.reset();
    reflexion_.abandonner();
    recherche_conseil_.abandonner();
    conseil_.reset();
    unsetCursor();
    setUpdatesEnabled(true);
    phase_ = tphase::sans_partie;
    actualiser();
}

void TForm2::PaintBox1Paint(tcanevas& canevas) {
    afficher(*Label2, joueur == haut ? "C'est à haut de jouer !" : "C'est à bas de jouer !");
    dessinerPlateau(canevas, {tableau, dernier_joueur, derniere_case, conseilAffiche()});
    afficher(*Label1,
             QString("Score : haut : %1, bas : %2").arg(score.score_haut).arg(score.score_bas));
}

// Any button counts.
void TForm2::PaintBox1MouseDown(Qt::MouseButton, QPoint point) {
    jouerCase(caseSousPoint(point));
}

// The pit pressed or keyed, if any, for the player to move: refused with the message, or played.
// Against the computer, the person's move is on screen, with the turn label of the top row, while
// the computer thinks.
void TForm2::jouerCase(std::optional<tcase> c) {
    if (!peutAgir(tcommandePlateau::jouer))
        return;
    if (phase_ == tphase::demonstration)
        return retourDepart();
    if (partieFinie(tableau, uint8_t(joueur)))
        return void(suivre(tsuite::sans_graine));
    if (!c || c->rangee != rangee(joueur) || !coupPermis(c->colonne)) {
        fenetres().message("Vous ne pouvez pas jouer là !");
        return;
    }
    if (suivre(jouerCoup(uint8_t(c->colonne))) && mode)
        lancerTourCPU();
    actualiser();
}

// What a move of either side led to: the move on screen, unless the boards repeat, whose message
// comes first; then the end of the game when the move leads there. Every move goes through here.
bool TForm2::suivre(tsuite suite) {
    if (suite != tsuite::coups_repetes)
        PaintBox1->repaint();
    if (suite == tsuite::continue_partie)
        return true;
    // The game is over: it is kept no more, unless it was a demonstration, which never was.
    if (phase_ != tphase::demonstration)
        garde_.oublier();
    phase_ = tphase::sans_partie;
    terminerPartieApres(suite);
    return false;
}

void TForm2::lancerTourCPU() {
    if (phase_ != tphase::ouverture)
        phase_ = tphase::reflexion;
    setCursor(Qt::WaitCursor);
    reflexion_.lancer(positionCourante(), profmax);
}

void TForm2::jouerReponse(const tanalyse& analyse) {
    if (phase_ == tphase::demonstration)
        return recevoirCoupDemonstration(analyse);
    unsetCursor();
    if (phase_ == tphase::ouverture)
        return jouerOuverture(analyse);
    phase_ = tphase::main_personne;
    suivre(jouerChoixCPU(analyse));
    actualiser();
}

// The opening is neither marked nor kept in the history, and the board shows it only once it is
// so: the red number never flashes, and nothing is said of it.
void TForm2::jouerOuverture(const tanalyse& analyse) {
    const tsuite suite = jouerChoixCPU(analyse);
    oublierOuverture();
    phase_ = tphase::main_personne;
    setUpdatesEnabled(true);
    if (!isVisible())
        montrerPartie();
    suivre(suite);
    actualiser();
}

// A demonstration is a game that no one plays: it goes on by itself, one move at a time.
void TForm2::commencerDemonstration() {
    reflexion_.nouvellePartie();
    recherche_conseil_.nouvellePartie();
    conseil_.reset();
    preparerPartie();
    phase_ = tphase::demonstration;
    montrerPartie();
    PaintBox1->repaint();
    depuis_coup_.start();
    chercherCoupDemonstration();
    actualiser();
}

// The computer values the moves of the player to move, for bas on the board turned half a turn.
void TForm2::chercherCoupDemonstration() {
    reflexion_.lancer(positionAAnalyser(positionCourante(), joueur), prof_conseil);
}

void TForm2::recevoirCoupDemonstration(const tanalyse& analyse) {
    reponse_en_attente_ = analyse;
    const auto ecoule = std::chrono::milliseconds(depuis_coup_.elapsed());
    attente_demonstration_.start(
        std::max(pause_demonstration - ecoule, std::chrono::milliseconds(0)));
}

void TForm2::jouerCoupDemonstration() {
    if (phase_ != tphase::demonstration || !reponse_en_attente_)
        return;
    const tanalyse analyse = *std::exchange(reponse_en_attente_, std::nullopt);
    const int colonne = colonneDuJoueur(choisirCoup(analyse, difficulte), joueur);
    depuis_coup_.start();
    if (suivre(jouerCoup(uint8_t(colonne))))
        chercherCoupDemonstration();
    actualiser();
}

void TForm2::reprendrePartie() {
    const std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(cheminPartieGardee());
    if (const QString* erreur = std::get_if<QString>(&lu)) {
        fenetres().message(erreur->toStdString());
        return;
    }
    Form1.hide();
    commencerPartieChargee(std::get<tpartieEnregistree>(lu));
}

// From the start window or the board window; the game on the board stays as it was when the
// person gives up or the file is refused.
void TForm2::ouvrirPartie(QWidget* depuis) {
    if (!peutAgir(tcommandePlateau::ouvrir))
        return;
    const QString chemin = demanderFichier(depuis, false);
    if (!chemin.isEmpty())
        ouvrirFichier(chemin);
}

void TForm2::ouvrirFichier(const QString& chemin) {
    if (!peutAgir(tcommandePlateau::ouvrir))
        return;
    const std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(chemin);
    if (const QString* erreur = std::get_if<QString>(&lu)) {
        fenetres().message(erreur->toStdString());
        return;
    }
    Form1.hide();
    commencerPartieChargee(std::get<tpartieEnregistree>(lu));
}

void TForm2::enregistrerPartie() {
    if (!peutAgir(tcommandePlateau::enregistrer))
        return;
    const std::optional<tpartieEnregistree> partie = partieEnCours();
    const QString chemin = demanderFichier(this, true);
    if (chemin.isEmpty())
        return;
    if (const std::optional<QString> erreur = ecrireFichierPartie(avecExtension(chemin), *partie))
        fenetres().message(erreur->toStdString());
}

// The game as it was, on the board at once; when the computer was to move, it thinks again.
void TForm2::commencerPartieChargee(const tpartieEnregistree& partie) {
    abandonnerPartie();
    reflexion_.nouvellePartie();
    recherche_conseil_.nouvellePartie();
    chargerPartie(partie);
    phase_ = tphase::main_personne;
    montrerPartie();
    PaintBox1->repaint();
    if (mode && joueur == couleur_cpu)
        lancerTourCPU();
    actualiser();
}

void TForm2::garderLaPartie() {
    if (phase_ != tphase::main_personne && phase_ != tphase::reflexion)
        return;
    const std::optional<tpartieEnregistree> partie = partieEnCours();
    // A new game replaces the kept one only once its first move is played.
    if (partie && (partie->ouverture || !partie->coups.empty() || !partie->a_retablir.empty()))
        garde_.garder(*partie);
}

// Beside the board where the screen has room for both, else where it hides the least of it.
void TForm2::montrerHistorique() {
    if (!historique->isVisible()) {
        historique->afficher(
            {listeDesCoups(), ouvertureJouee(), coupsJoues().size(), mode ? couleur_humain : 0});
        placerHistoriqueAuPlateau(*this, *historique, *PaintBox1, {Label1, Label2});
    }
    historique->show();
    actualiser();
    historique->raise();
    historique->activateWindow();
}

void TForm2::allerAuCoup(std::size_t nb_coups) {
    while (coupsJoues().size() > nb_coups && peutAgir(tcommandePlateau::annuler))
        annuler();
    while (coupsJoues().size() < nb_coups && peutAgir(tcommandePlateau::retablir))
        retablir();
}

// The same start button pressed again; a demonstration starts again.
void TForm2::nouvellePartie() {
    if (phase_ == tphase::demonstration) {
        abandonnerPartie();
        reprendreLesMemesChoix();
        return commencerDemonstration();
    }
    const bool visible = isVisible();
    abandonnerPartie();
    reprendreLesMemesChoix();
    FormShow();
    if (visible || phase_ != tphase::ouverture)
        montrerPartie();
    PaintBox1->repaint();
}

// While the computer thinks, its search is stopped and the person's move taken back.
void TForm2::annuler() {
    if (!peutAgir(tcommandePlateau::annuler))
        return;
    reflexion_.abandonner();
    unsetCursor();
    annulerTour();
    phase_ = tphase::main_personne;
    PaintBox1->repaint();
    actualiser();
}

// Against the computer, a person's move played again without the answer it had is answered anew.
void TForm2::retablir() {
    if (!peutAgir(tcommandePlateau::retablir))
        return;
    if (suivre(retablirTour()) && mode && joueur == couleur_cpu)
        lancerTourCPU();
    actualiser();
}

void TForm2::demanderConseil() {
    if (!peutAgir(tcommandePlateau::conseil))
        return;
    conseil_.reset();
    conseil_demande_ = traitCourant();
    // The analysis has finished the hint's depth: the hint is its best move, so the two agree.
    if (const std::optional<tvaleurs_racine> v = analyseAffichee();
        v && v->complete && v->profondeur == prof_conseil)
        return montrerConseil(v->analyse);
    recherche_conseil_.lancer(positionAAnalyser(positionCourante(), joueur), prof_conseil);
    actualiser();
}

// The hint belongs to the position it was asked for, which may be gone by now.
void TForm2::montrerConseil(const tanalyse& analyse) {
    const tatrait pour = *conseil_demande_;
    conseil_ = tconseil{pour, tcase{colonneConseillee(analyse, pour.joueur), rangee(pour.joueur)}};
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

std::optional<tvaleurs_racine> TForm2::analyseAffichee() const {
    if (!valeurs_ || analyse_pour_ != traitCourant())
        return std::nullopt;
    return valeurs_;
}

// The analysis runs while it is on and a person is to move, on the position on the board; a new
// position starts it again. Against the computer it is hidden while the computer thinks, so that
// it is never taken for the computer's choice; a demonstration shows none.
void TForm2::suivreAnalyse() {
    const bool montree = menu.analyse->isChecked() && phase_ != tphase::sans_partie &&
                         phase_ != tphase::demonstration;
    bande_analyse->setVisible(montree);
    if (!montree || phase_ != tphase::main_personne) {
        analyse_.abandonner();
        analyse_pour_.reset();
        valeurs_.reset();
        bande_analyse->attendre(montree ? "L'ordinateur réfléchit." : "");
        return;
    }
    if (analyse_pour_ != traitCourant()) {
        analyse_pour_ = traitCourant();
        valeurs_.reset();
        analyse_.lancerTout(positionAAnalyser(positionCourante(), joueur), prof_conseil,
                            joueur == haut ? ttete_de_ligne::premier : ttete_de_ligne::dernier);
    }
    if (valeurs_)
        bande_analyse->afficher({joueur, *valeurs_, prof_conseil, tableau});
    else
        bande_analyse->attendre(
            QString("Analyse pour %1 en cours…").arg(joueur == haut ? "haut" : "bas"));
}

void TForm2::recevoirAnalyse(const tvaleurs_racine& valeurs) {
    valeurs_ = valeurs;
    // A hint still searching the depth the analysis has just finished takes its answer.
    if (valeurs.complete && valeurs.profondeur == prof_conseil && chercheConseil() &&
        conseil_demande_ == analyse_pour_) {
        recherche_conseil_.abandonner();
        return montrerConseil(valeurs.analyse);
    }
    actualiser();
}

void TForm2::actualiser() {
    // A hint searched for a position that has left the board is of no use any more.
    if (recherche_conseil_.enCours() && conseil_demande_ != traitCourant())
        recherche_conseil_.abandonner();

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
    menu.analyse->setEnabled(phase_ != tphase::demonstration);
    bande_demonstration->setVisible(phase_ == tphase::demonstration);
    suivreAnalyse();
    garderLaPartie();
    menu.historique->setEnabled(phase_ != tphase::sans_partie);
    if (phase_ == tphase::sans_partie)
        historique->hide();
    else if (historique->isVisible())
        historique->afficher(
            {listeDesCoups(), ouvertureJouee(), coupsJoues().size(), mode ? couleur_humain : 0});

    // The opening is not on the board until it is played and forgotten: nothing is said before.
    if (phase_ == tphase::ouverture)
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
