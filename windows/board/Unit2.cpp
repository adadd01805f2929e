#include "windows/board/Unit2.h"

#include "rules/game.h"
#include "windows/board/analysis_band.h"
#include "windows/board/board_description.h"
#include "windows/board/board_drawing.h"
#include "windows/board/board_keys.h"
#include "windows/board/demonstration_band.h"
#include "windows/board/finished_band.h"
#include "windows/board/history_placement.h"
#include "windows/board/history_window.h"
#include "windows/board/paint_box.h"
#include "windows/files/file_dialog.h"
#include "windows/files/game_files.h"
#include "windows/help/about_box.h"
#include "windows/help/rules_window.h"
#include "windows/program/message_box.h"
#include "windows/start/Unit1.h"
#include "windows/start/interrupted_dialog.h"
#include "windows/widgets/fonts.h"
#include "windows/widgets/label.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QShowEvent>
#include <QTimer>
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

std::function<bool(QWidget*, const QString&)> TForm2::confirmerRemplacement =
    [](QWidget* parent, const QString& chemin) {
        QMessageBox boite(QMessageBox::NoIcon, "Grenalo",
                          QString("«\u00a0%1\u00a0» existe déjà. Voulez-vous le remplacer\u00a0?")
                              .arg(QFileInfo(chemin).fileName()),
                          QMessageBox::Yes | QMessageBox::No, parent);
        boite.setDefaultButton(QMessageBox::No);
        mettreEnFormeBoite(boite);
        return boite.exec() == QMessageBox::Yes;
    };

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

    connect(&Form1, &TForm1::plateauDemande, this, &TForm2::FormShow);
    connect(&Form1, &TForm1::demonstrationDemandee, &flux_, &tderoulement::commencerDemonstration);
    connect(&Form1, &TForm1::repriseDemandee, this, &TForm2::reprendrePartie);
    connect(&Form1, &TForm1::partiesInterrompuesDemandees, this,
            &TForm2::montrerPartiesInterrompues);
    connect(&Form1, &TForm1::ouvertureDemandee, this, [this] { ouvrirPartie(&Form1); });
    connect(&Form1, &TForm1::derniereDemandee, this, &TForm2::revoirDernierePartie);
    connect(&garde_, &tgardePartie::echec, this, &TForm2::annoncerEchecDeGarde);
    interrompues = new tdialogueInterrompues(&Form1);
    connect(interrompues, &tdialogueInterrompues::repriseChoisie, this,
            &TForm2::reprendreInterrompue);
    connect(interrompues, &tdialogueInterrompues::suppressionChoisie, this,
            &TForm2::supprimerInterrompue);
    interrompues_.nettoyer();
    actualiserDepart();
    // Told once the program runs, when the windows can show a message.
    QTimer::singleShot(0, this, &TForm2::direAbimees);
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
    connect(menu.nouvelle_partie, &QAction::triggered, &flux_, &tderoulement::recommencer);
    connect(menu.ouvrir, &QAction::triggered, this, [this] { ouvrirPartie(this); });
    connect(menu.enregistrer, &QAction::triggered, this, &TForm2::enregistrerPartie);
    connect(menu.annuler, &QAction::triggered, &flux_, &tderoulement::annuler);
    connect(menu.retablir, &QAction::triggered, &flux_, &tderoulement::retablir);
    connect(menu.conseil, &QAction::triggered, &flux_, &tderoulement::demanderConseil);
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
    connect(menu.analyse, &QAction::toggled, &flux_, &tderoulement::montrerAnalyse);
    connect(menu.revoir, &QAction::triggered, this, &TForm2::revoirPartie);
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
    suivre(tsuiveur::plateau, &TForm2::redessinerPlateau, position | conseil | phase | partie);
    suivre(tsuiveur::garde, &TForm2::garderLaPartie, position | phase | partie | fin);
    suivre(tsuiveur::bande_analyse, &TForm2::suivreBandeAnalyse, analyse | phase | partie);
    suivre(tsuiveur::historique, &TForm2::suivreHistorique, position | phase | partie);
    suivre(tsuiveur::revue, &TForm2::suivreRevue, revue | phase | partie);
    suivre(tsuiveur::menus, &TForm2::suivreMenus, position | phase | partie | fin);
    suivre(tsuiveur::description, &TForm2::suivreDescription, position | conseil | phase | partie);
}

// The rules' repaint: the board and everything that follows the game show the state now.
void TForm2::repeindre() {
    repaint();
    flux_.montrerMaintenant();
}

void TForm2::retourDepart() {
    flux_.abandonner();
    hide();
    retrouverDepart();
}

void TForm2::retrouverDepart() {
    actualiserDepart();
    Form1.show();
    direAbimees();
}

// The start window offers to resume only while an interrupted game can be. The games on disk are
// read once every write asked for is done.
void TForm2::actualiserDepart() {
    garde_.attendre();
    const bool une_partie = !interrompues_.lister(abimees_a_dire_).empty();
    Form1.montrerPartieGardee(une_partie);
    Form1.montrerDerniereTerminee(flux_.derniereTerminee() ||
                                  QFileInfo::exists(cheminDernierePartie()));
}

// A kept game that cannot be read is told of in words about the game, not its file.
void TForm2::direAbimees() {
    for (const tpartieAbimee& a : std::exchange(abimees_a_dire_, {})) {
        QString nom = nommerPartieInterrompue(a.dernier_coup);
        nom[0] = nom[0].toUpper();
        const QString ou =
            a.erreur.ligne > 0 ? QString("ligne %1\u00a0: ").arg(a.erreur.ligne) : QString();
        fenetres().message(QString("%1 est abîmée et ne peut pas être reprise (%2%3). Elle a été "
                                   "mise de côté dans le dossier des parties.")
                               .arg(nom, ou, QString::fromStdString(a.erreur.texte))
                               .toStdString());
    }
}

// Once a run for each cause and each kind of game: the game goes on, and the person knows how to
// keep it.
void TForm2::annoncerEchecDeGarde(const QString& chemin, const QString& raison) {
    const bool terminee = chemin == cheminDernierePartie();
    if (!echecs_annonces_.insert((terminee ? "terminee " : "en cours ") + raison).second)
        return;
    if (terminee)
        return fenetres().message(
            ("La partie terminée ne peut pas être gardée sur le disque\u00a0: " + raison +
             " Elle reste à revoir tant que Grenalo est ouvert («\u00a0Revoir la dernière "
             "partie\u00a0»), et Ctrl+S l'enregistre ailleurs.")
                .toStdString());
    fenetres().message(("La partie en cours ne peut plus être gardée sur le disque\u00a0: " +
                        raison + " Pour ne pas la perdre, enregistrez-la ailleurs (Ctrl+S).")
                           .toStdString());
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
    if (flux_.enDemonstration() && !estModificateur(event->key()))
        return flux_.jouerCase(std::nullopt); // any key stops it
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

// A new game from the start window's choices; when the computer opens, the board shows once its
// opening is played.
void TForm2::FormShow() {
    flux_.commencerPartie();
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
void TForm2::FormClose() {
    flux_.abandonner();
    retrouverDepart();
}

void TForm2::PaintBox1Paint(tcanevas& canevas) {
    afficher(*Label2, joueur == haut ? "C'est à haut de jouer !" : "C'est à bas de jouer !");
    dessinerPlateau(canevas, {tableau, dernier_joueur, derniere_case, conseilAffiche()});
    afficher(*Label1,
             QString("Score : haut : %1, bas : %2").arg(score.score_haut).arg(score.score_bas));
}

// Any button counts.
void TForm2::PaintBox1MouseDown(Qt::MouseButton, QPoint point) {
    flux_.jouerCase(caseSousPoint(point));
}

// The game this copy closed last, else the newest interrupted game.
void TForm2::reprendrePartie() {
    if (const QString chemin = cheminAReprendre(); !chemin.isEmpty())
        reprendreInterrompue(chemin);
    direAbimees();
}

QString TForm2::cheminAReprendre() {
    garde_.attendre();
    for (const QString& c : {chemin_courant_, chemin_ferme_})
        if (!c.isEmpty() && QFileInfo::exists(c))
            return c;
    const std::vector<tpartieInterrompue> parties = interrompues_.lister(abimees_a_dire_);
    return parties.empty() ? QString() : parties.front().chemin;
}

// From its file as the last write left it; a game another copy holds is never taken.
void TForm2::reprendreInterrompue(const QString& chemin) {
    garde_.attendre();
    std::optional<tpartieAbimee> abimee;
    const std::optional<tpartieInterrompue> p =
        interrompues_.tenueAilleurs(chemin) ? std::nullopt : interrompues_.lire(chemin, abimee);
    if (!p || !interrompues_.tenir(chemin)) {
        if (abimee)
            abimees_a_dire_.push_back(*abimee);
        interrompues_.lacher(chemin);
        actualiserDepart();
        return direAbimees();
    }
    Form1.hide();
    chemin_a_reprendre_ = chemin;
    garde_.connaitre(chemin, p->partie);
    flux_.commencerPartieChargee(p->partie);
}

void TForm2::montrerPartiesInterrompues() {
    garde_.attendre();
    interrompues->afficher(interrompues_.lister(abimees_a_dire_));
    interrompues->open();
    direAbimees();
}

void TForm2::supprimerInterrompue(const QString& chemin) {
    if (!interrompues_.supprimer(chemin))
        fenetres().message("Cette partie est ouverte dans une autre fenêtre de Grenalo\u00a0: elle "
                           "n'a pas été supprimée.");
    for (QString* c : {&chemin_courant_, &chemin_ferme_})
        if (*c == chemin)
            c->clear();
    interrompues->afficher(interrompues_.lister(abimees_a_dire_));
    actualiserDepart();
    direAbimees();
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

// The game as it was, on the board at once; when the computer was to move, it thinks again.
void TForm2::ouvrirFichier(const QString& chemin) {
    if (!peutAgir(tcommandePlateau::ouvrir))
        return;
    const std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(chemin);
    if (const QString* erreur = std::get_if<QString>(&lu)) {
        fenetres().message(erreur->toStdString());
        return;
    }
    Form1.hide();
    flux_.commencerPartieChargee(std::get<tpartieEnregistree>(lu));
}

// The game written is the one on the board once a name is chosen: the computer may have played,
// or ended the game, while the dialog was open.
void TForm2::enregistrerPartie() {
    if (!peutAgir(tcommandePlateau::enregistrer))
        return;
    const QString choisi = demanderFichier(this, true);
    if (choisi.isEmpty())
        return;
    const QString chemin = avecExtension(choisi);
    if (chemin != choisi && QFileInfo::exists(chemin) && !confirmerRemplacement(this, chemin))
        return;
    // A game that ended meanwhile is saved finished, as it is kept to be reviewed.
    const std::optional<tpartieEnregistree> partie =
        flux_.finieEnJouant() ? flux_.derniereTerminee() : partieJouee();
    if (!partie)
        return;
    if (const std::optional<QString> erreur = ecrireFichierPartie(chemin, *partie))
        fenetres().message(erreur->toStdString());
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

// Each game is kept in a file of its own from its first move (the computer's opening counts),
// and its file is removed once its result is announced; a demonstration never is kept.
void TForm2::garderLaPartie() {
    if (flux_.numeroPartie() != partie_gardee_) {
        partie_gardee_ = flux_.numeroPartie();
        laisserPartie();
        chemin_courant_ = std::exchange(chemin_a_reprendre_, QString());
    }
    if (flux_.demonstration())
        return;
    if (flux_.finieEnJouant()) {
        if (flux_.derniereTerminee() && derniere_gardee_ != flux_.numeroPartie()) {
            derniere_gardee_ = flux_.numeroPartie();
            garde_.garder(cheminDernierePartie(), *flux_.derniereTerminee());
        }
        if (chemin_courant_.isEmpty())
            return;
        garde_.supprimer(chemin_courant_);
        if (chemin_courant_ != chemin_ferme_)
            interrompues_.lacher(chemin_courant_);
        chemin_courant_.clear();
        return;
    }
    if (!flux_.partieDUnePersonne())
        return;
    const std::optional<tpartieEnregistree> partie = partieEnCours();
    if (!partie || (!partie->ouverture && partie->coups.empty() && partie->a_retablir.empty()))
        return;
    if (chemin_courant_.isEmpty()) {
        chemin_courant_ = tpartiesInterrompues::nouveauChemin();
        interrompues_.tenir(chemin_courant_);
    }
    garde_.garder(chemin_courant_, *partie);
}

// The unfinished game that leaves the board stays held, as the last one closed, until another
// leaves it.
void TForm2::laisserPartie() {
    if (chemin_courant_.isEmpty())
        return;
    if (!chemin_ferme_.isEmpty() && chemin_ferme_ != chemin_courant_)
        interrompues_.lacher(chemin_ferme_);
    chemin_ferme_ = std::exchange(chemin_courant_, QString());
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

// From the start window: the last finished game, from its file, which another copy may have
// written since; the one this copy finished when the file cannot be read (its write failed).
void TForm2::revoirDernierePartie() {
    garde_.attendre();
    std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(cheminDernierePartie());
    if (std::holds_alternative<QString>(lu) && flux_.derniereTerminee())
        lu = *flux_.derniereTerminee();
    if (const QString* erreur = std::get_if<QString>(&lu)) {
        fenetres().message(erreur->toStdString());
        return actualiserDepart();
    }
    Form1.hide();
    flux_.commencerPartieChargee(std::get<tpartieEnregistree>(lu));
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
