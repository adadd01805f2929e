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
#include "windows/files/game_files.h"
#include "windows/help/about_box.h"
#include "windows/help/rules_window.h"
#include "windows/start/Unit1.h"
#include "windows/start/interrupted_dialog.h"
#include "windows/widgets/file_dialog.h"
#include "windows/widgets/fonts.h"
#include "windows/widgets/label.h"
#include "windows/widgets/menu_actions.h"
#include "windows/widgets/message_box.h"

#include <QAbstractButton>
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
#include <QPushButton>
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

std::function<TForm2::tchoixPerte(QWidget*, const QString&)> TForm2::demanderSiGarder =
    [](QWidget* parent, const QString& question) {
        QMessageBox boite(QMessageBox::NoIcon, "Grenalo", question, QMessageBox::NoButton, parent);
        QAbstractButton* enregistrer = boite.addButton("Enregistrer…", QMessageBox::AcceptRole);
        QAbstractButton* abandonner =
            boite.addButton("Ne pas enregistrer", QMessageBox::DestructiveRole);
        QAbstractButton* annuler = boite.addButton("Annuler", QMessageBox::RejectRole);
        boite.setDefaultButton(qobject_cast<QPushButton*>(enregistrer));
        boite.setEscapeButton(annuler);
        mettreEnFormeBoite(boite);
        boite.exec();
        if (boite.clickedButton() == enregistrer)
            return tchoixPerte::enregistrer;
        return boite.clickedButton() == abandonner ? tchoixPerte::abandonner : tchoixPerte::annuler;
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
    connect(&Form1, &TForm1::demonstrationDemandee, this, [this] {
        if (!garderOuAbandonner())
            return Form1.show();
        flux_.commencerDemonstration();
    });
    connect(&Form1, &TForm1::repriseDemandee, this, &TForm2::reprendrePartie);
    connect(&Form1, &TForm1::partiesInterrompuesDemandees, this,
            &TForm2::montrerPartiesInterrompues);
    connect(&Form1, &TForm1::ouvertureDemandee, this, [this] { ouvrirPartie(&Form1); });
    connect(&Form1, &TForm1::derniereDemandee, this, &TForm2::revoirDernierePartie);
    connect(&Form1, &TForm1::partieARevoir, this, &TForm2::revoirPartieChoisie);
    connect(&Form1, &TForm1::aDire, this, &TForm2::dire);
    gardien_.rangerDans(Form1.bibliotheque());
    pauserRevueDeFond();
    // What earlier runs left unreadable is told once the program runs, when the windows can show
    // a message, but the start window knows it at once.
    {
        QStringList au_demarrage;
        const QMetaObject::Connection retenue = connect(
            &gardien_, &tgardien::message, this, [&](const QString& t) { au_demarrage << t; });
        gardien_.verifierAuDemarrage();
        disconnect(retenue);
        QTimer::singleShot(0, this, [this, au_demarrage] {
            for (const QString& t : au_demarrage)
                dire(t);
        });
    }
    connect(&gardien_, &tgardien::message, this, &TForm2::dire);
    // Looked at while the start window shows, and whenever it shows: not after every write.
    connect(&gardien_, &tgardien::departChange, this, [this] {
        if (Form1.isVisible())
            actualiserDepart();
    });
    // Another copy may free a game at any time: looked at whenever the start window shows.
    connect(&Form1, &TForm1::departMontre, this, &TForm2::actualiserDepart);
    Form1.avantFermeture = [this] { return garderOuAbandonner(); };
    interrompues = new tdialogueInterrompues(&Form1);
    connect(interrompues, &tdialogueInterrompues::repriseChoisie, this,
            &TForm2::reprendreInterrompue);
    connect(interrompues, &tdialogueInterrompues::suppressionChoisie, this,
            &TForm2::supprimerInterrompues);
    actualiserDepart();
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
    connect(menu.nouvelle_partie, &QAction::triggered, this, [this] {
        if (peutAgir(tcommandePlateau::nouvelle_partie) && garderOuAbandonner())
            flux_.recommencer();
    });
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
        if (close())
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
}

// The start window offers to resume only while an interrupted game can be.
void TForm2::actualiserDepart() {
    Form1.montrerPartieGardee(gardien_.peutReprendre());
    Form1.montrerDerniereTerminee(gardien_.derniereTermineeExiste());
}

// The keeper's failures come from the writer at any moment: never over another box, such as the
// result's, but once it is closed.
void TForm2::dire(const QString& texte) {
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        a_dire_.push_back(texte);
        if (a_dire_.size() == 1)
            QTimer::singleShot(200, this, [this] {
                for (const QString& t : std::exchange(a_dire_, {}))
                    dire(t);
            });
        return;
    }
    fenetres().message(texte.toStdString());
}

// Before anything could drop a game that only memory holds: saved elsewhere, dropped, or nothing
// done at all.
bool TForm2::garderOuAbandonner() {
    while (const std::optional<tpartieEnMemoire> seule = gardien_.enMemoireSeulement()) {
        const QString question =
            QString("%1 n'a pas pu être gardée sur le disque. Elle n'existe plus qu'en mémoire, "
                    "tant que Grenalo reste ouvert. Voulez-vous l'enregistrer ailleurs\u00a0?")
                .arg(seule->terminee ? "La dernière partie terminée" : "La partie en cours");
        avantMessage();
        QWidget* parent = isVisible() ? static_cast<QWidget*>(this) : &Form1;
        switch (demanderSiGarder(parent, question)) {
        case tchoixPerte::annuler:
            return false;
        case tchoixPerte::abandonner:
            gardien_.laisserEnMemoire();
            break;
        case tchoixPerte::enregistrer: {
            const QString chemin = cheminDEnregistrement();
            if (chemin.isEmpty())
                return false;
            if (const std::optional<QString> erreur = ecrireFichierPartie(chemin, seule->partie)) {
                dire(*erreur);
                return false;
            }
            gardien_.laisserEnMemoire();
            break;
        }
        }
    }
    return true;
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
    if (!garderOuAbandonner())
        return event->ignore();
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
    if (!garderOuAbandonner())
        return Form1.show();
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
    if (!garderOuAbandonner())
        return;
    if (const std::optional<tpartieEnregistree> partie = gardien_.reprendreLaDerniere()) {
        Form1.hide();
        flux_.commencerPartieChargee(*partie);
    }
    actualiserDepart();
}

void TForm2::reprendreInterrompue(qint64 id) {
    if (!garderOuAbandonner())
        return;
    const std::optional<tpartieEnregistree> partie = gardien_.reprendre(id);
    if (!partie)
        return actualiserDepart();
    Form1.hide();
    flux_.commencerPartieChargee(*partie);
}

void TForm2::montrerPartiesInterrompues() {
    interrompues->afficher(gardien_.lister());
    interrompues->open();
}

void TForm2::supprimerInterrompues(const std::vector<qint64>& ids) {
    gardien_.supprimer(ids);
    interrompues->afficher(gardien_.lister());
    actualiserDepart();
}

// From the start window or the board window; the game on the board stays as it was when the
// person gives up or the file is refused.
void TForm2::ouvrirPartie(QWidget* depuis) {
    if (!peutAgir(tcommandePlateau::ouvrir) || !garderOuAbandonner())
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
    gardien_.avantOuverture(std::get<tpartieEnregistree>(lu));
    flux_.commencerPartieChargee(std::get<tpartieEnregistree>(lu));
}

// The game written is the one on the board once a name is chosen: the computer may have played,
// or ended the game, while the dialog was open.
void TForm2::enregistrerPartie() {
    if (!peutAgir(tcommandePlateau::enregistrer))
        return;
    const QString chemin = cheminDEnregistrement();
    if (chemin.isEmpty())
        return;
    // A game that ended meanwhile is saved finished, as it is kept to be reviewed.
    const std::optional<tpartieEnregistree> partie =
        flux_.finieEnJouant() ? flux_.derniereTerminee() : partieJouee();
    if (!partie)
        return;
    if (const std::optional<QString> erreur = ecrireFichierPartie(chemin, *partie))
        fenetres().message(erreur->toStdString());
}

// The name to save under, the extension added, or nothing when the person gives up.
QString TForm2::cheminDEnregistrement() {
    const QString choisi = demanderFichier(this, true);
    if (choisi.isEmpty())
        return {};
    const QString chemin = avecExtension(choisi);
    if (chemin != choisi && QFileInfo::exists(chemin) && !confirmerRemplacement(this, chemin))
        return {};
    return chemin;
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

// The keeper writes, removes and lets go of the games on disk as the game on the board changes.
void TForm2::garderLaPartie() {
    gardien_.suivreFlux(flux_);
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

// From the start window: the game that ended last in this copy, else the newest of the library.
void TForm2::revoirDernierePartie() {
    if (!garderOuAbandonner())
        return;
    const std::variant<tpartieEnregistree, QString> lu = gardien_.derniereTerminee();
    if (const QString* erreur = std::get_if<QString>(&lu)) {
        dire(*erreur);
        return actualiserDepart();
    }
    Form1.hide();
    flux_.commencerPartieChargee(std::get<tpartieEnregistree>(lu));
}

// A game chosen in "Mes parties…", set up to be reviewed as the last finished game is.
void TForm2::revoirPartieChoisie(const tpartieEnregistree& partie) {
    if (!garderOuAbandonner())
        return;
    Form1.hide();
    flux_.commencerPartieChargee(partie);
}

// The library's review in the background gives way while any search of this window runs: the
// computer's move, the hint, the analysis and the review of the game on the board.
void TForm2::pauserRevueDeFond() {
    bibliotheque::trevueDeFond& fond = Form1.revueDeFond();
    const auto suivre = [&fond](bool cherche) {
        if (cherche)
            fond.suspendre();
        else
            fond.reprendre();
    };
    for (treflexion* recherche : {&reflexion_, &recherche_conseil_, &analyse_})
        connect(recherche, &treflexion::occupation, &fond, suivre);
    connect(&revue_, &trevueEnFond::occupation, &fond, suivre);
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
