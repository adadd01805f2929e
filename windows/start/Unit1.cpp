#include "windows/start/Unit1.h"

#include "rules/game.h"
#include "windows/help/about_box.h"
#include "windows/help/rules_window.h"
#include "windows/library_windows/exercises_dialog.h"
#include "windows/library_windows/games_dialog.h"
#include "windows/library_windows/progress_dialog.h"
#include "windows/programme/programme.h"
#include "windows/start/interrupted_dialog.h"
#include "windows/widgets/fonts.h"
#include "windows/widgets/label.h"
#include "windows/widgets/message_box.h"
#include "windows/widgets/spin_edit.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

TForm1::TForm1(tprogramme& programme) : programme_(programme) {
    setWindowTitle("Grenalo");
    setFont(policeTahoma(11));

    // The window grows by the menu bar's height; the client area keeps its size and is where the
    // controls sit, and a larger window gives it the room.
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    barre = new QMenuBar(this);
    disposition->setMenuBar(barre);
    menu = creerMenuDepart(*barre);
    zone_client = new QWidget(this);
    zone_client->setMinimumSize(635, 299);
    disposition->addWidget(zone_client);
    resize(635, 299 + barre->sizeHint().height());
    barre->setAccessibleName("Menu");
    montrerPartieGardee(false);

    Label4 = creerEtiquette(zone_client, {8, 8}, "Grenalo, jeu de semailles écrit en C++ avec Qt");
    Label2 = creerEtiquette(zone_client, {208, 32}, "Grenalo", policeComic(37));
    Label3 = creerEtiquette(zone_client, {405, 35}, "Profondeur :");

    SpinEdit1 = new tchampNombre(zone_client);
    SpinEdit1->setGeometry(472, 32, 121, 22);
    SpinEdit1->setRange(0, 20);
    SpinEdit1->setValue(8);

    track = new QSlider(Qt::Horizontal, zone_client);
    track->setGeometry(56, 128, 505, 45);
    track->setRange(0, 100);
    track->setValue(100);
    track->setPageStep(2);
    track->setTickPosition(QSlider::TicksBelow);
    track->setTickInterval(1);

    // Two spaces before the number until the track bar first moves; its texts have one.
    Label1 = creerEtiquette(zone_client, {264, 179}, "Difficulté :  100 %");

    Button1 = new QPushButton("Jeu humain contre humain", zone_client);
    Button1->setGeometry(24, 224, 169, 49);

    CheckBox1 = new QCheckBox("Commencer", zone_client);
    CheckBox1->setGeometry(264, 240, 97, 17);
    CheckBox1->setChecked(true);

    Button2 = new QPushButton("Jeu humain contre ordinateur", zone_client);
    Button2->setGeometry(424, 224, 169, 49);

    // Under the title, clear of the track bar, in the window's own font.
    exercices_a_faire = creerEtiquette(zone_client, {264, 96}, "");
    exercices_a_faire->hide();

    // Heard through a screen reader, the controls without a text of their own say what they set.
    SpinEdit1->setAccessibleName("Profondeur");
    track->setAccessibleName("Difficulté");

    setTabOrder(Button1, track);
    setTabOrder(track, Button2);
    setTabOrder(Button2, CheckBox1);
    setTabOrder(CheckBox1, SpinEdit1);
    // The window opens on the first button of the tab order, and Return or Enter presses the
    // focused button, as in a dialog (a plain window's buttons only answer the space bar).
    Button1->setFocus();
    Button1->setAutoDefault(true);
    Button2->setAutoDefault(true);
    connect(menu.reprendre, &QAction::triggered, this, &TForm1::repriseDemandee);
    connect(menu.bouton_reprendre, &QPushButton::clicked, this, &TForm1::repriseDemandee);
    connect(menu.interrompues, &QAction::triggered, this, &TForm1::partiesInterrompuesDemandees);
    connect(menu.derniere, &QAction::triggered, this, &TForm1::derniereDemandee);
    connect(menu.ouvrir, &QAction::triggered, this, &TForm1::ouvertureDemandee);
    connect(menu.parties, &QAction::triggered, this, &TForm1::montrerParties);
    connect(menu.progres, &QAction::triggered, this, &TForm1::montrerProgres);
    connect(menu.exercices, &QAction::triggered, this, &TForm1::montrerExercices);
    connect(menu.demonstration, &QAction::triggered, this, &TForm1::demonstrationClick);
    connect(menu.quitter, &QAction::triggered, this, &QWidget::close);
    connect(menu.regles, &QAction::triggered, this, [this] { montrerRegles(this); });
    connect(menu.a_propos, &QAction::triggered, this, [this] { montrerAPropos(this); });

    connect(&verification_, &QTimer::timeout, this, &TForm1::departMontre);
    suivreProgramme();
    connect(track, &QSlider::valueChanged, this, &TForm1::trackChange);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

// The menu's requests go to the programme, and this window shows, hides and offers what it
// says. Another copy may free a game at any time: what is offered is looked at whenever the window
// shows, and while it shows, whenever the keeper says it may have changed.
void TForm1::suivreProgramme() {
    connect(this, &TForm1::plateauDemande, &programme_, &tprogramme::nouvellePartie);
    connect(this, &TForm1::demonstrationDemandee, &programme_, &tprogramme::demonstration);
    connect(this, &TForm1::repriseDemandee, &programme_, &tprogramme::reprendre);
    connect(this, &TForm1::partiesInterrompuesDemandees, this, &TForm1::montrerPartiesInterrompues);
    connect(this, &TForm1::ouvertureDemandee, &programme_, &tprogramme::ouvrir);
    connect(this, &TForm1::derniereDemandee, &programme_, &tprogramme::revoirDerniere);
    connect(this, &TForm1::partieARevoir, &programme_, &tprogramme::revoirPartieDeLaBibliotheque);
    connect(&programme_, &tprogramme::departAMontrer, this, [this] {
        actualiser();
        show();
    });
    connect(&programme_, &tprogramme::departACacher, this, &QWidget::hide);
    connect(&programme_, &tprogramme::fermetureDemandee, this, &QWidget::close);
    connect(&programme_, &tprogramme::departAActualiser, this, &TForm1::actualiser);
    connect(&programme_, &tprogramme::departChange, this, [this] {
        if (isVisible())
            actualiser();
    });
    connect(this, &TForm1::departMontre, this, &TForm1::actualiser);
    connect(&programme_.carnet(), &progres::tcarnetEnFond::aFaire, this, [this](int nombre) {
        afficher(*exercices_a_faire, progres::texteAFaire(nombre));
        exercices_a_faire->setVisible(nombre > 0);
    });
    interrompues = new tdialogueInterrompues(this);
    interrompues->confirmerSuppression = [this](const QString& question) {
        return programme_.reponses().confirmerSuppression(question);
    };
    connect(interrompues, &tdialogueInterrompues::repriseChoisie, &programme_,
            &tprogramme::reprendreInterrompue);
    connect(interrompues, &tdialogueInterrompues::suppressionChoisie, this,
            &TForm1::supprimerInterrompues);
    actualiser();
}

// The start window offers to resume only while an interrupted game can be.
void TForm1::actualiser() {
    montrerPartieGardee(programme_.gardien().peutReprendre());
    montrerDerniereTerminee(programme_.gardien().derniereTermineeExiste());
}

void TForm1::montrerPartiesInterrompues() {
    interrompues->afficher(programme_.gardien().lister());
    interrompues->open();
}

void TForm1::supprimerInterrompues(const std::vector<qint64>& ids) {
    programme_.supprimerInterrompues(ids);
    interrompues->afficher(programme_.gardien().lister());
    actualiser();
}

void TForm1::montrerParties() {
    bibliotheque::tfenetreParties fenetre(programme_.bibliotheque(), programme_.reponses(), this,
                                          &programme_.parties());
    connect(&programme_.revueDeFond(), &bibliotheque::trevueDeFond::partieRevue, &fenetre,
            &bibliotheque::tfenetreParties::suivre);
    connect(&programme_.bibliotheque(), &bibliotheque::tbibliotheque::revueRangee, &fenetre,
            &bibliotheque::tfenetreParties::suivre);
    std::optional<qint64> choisie;
    connect(&fenetre, &bibliotheque::tfenetreParties::partieARevoir, this,
            [&choisie](qint64 id) { choisie = id; });
    fenetre.exec();
    // Once the dialog is gone, so that the board opens over no box.
    if (choisie)
        emit partieARevoir(*choisie);
}

void TForm1::montrerProgres() {
    programme_.actualiserParties();
    progres::tfenetreProgres fenetre(programme_.parties(),
                                     programme_.bibliotheque().raisonIndisponible(), this);
    fenetre.exec();
}

// Modeless over this window: its searches pause the background review while they run.
// One window at a time: the exercises' search is one, the programme's.
void TForm1::montrerExercices() {
    if (exercices_) {
        exercices_->raise();
        exercices_->activateWindow();
        return;
    }
    auto* fenetre =
        new progres::tfenetreExercices(programme_.carnet(), programme_.rechercheExercice(), this);
    exercices_ = fenetre;
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    connect(fenetre, &QDialog::finished, this, [this] {
        if (programme_.bibliotheque().etat() == bibliotheque::tetat::prete)
            programme_.carnet().actualiser();
    });
    fenetre->open();
}

void TForm1::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        placement_.avantAffichage(*this);
    QWidget::showEvent(event);
    verification_.start(periode_verification);
    emit departMontre();
}

void TForm1::hideEvent(QHideEvent* event) {
    verification_.stop();
    QWidget::hideEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!programme_.peutQuitter())
        return event->ignore();
    QWidget::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit departMontre();
    QWidget::changeEvent(event);
}

void TForm1::trackChange(int position) {
    afficher(*Label1, QString("Difficulté : %1 %").arg(position));
    choisirDifficulte(position);
}

void TForm1::Button1Click() {
    hide();
    choisirDeuxPersonnes(CheckBox1->isChecked(), SpinEdit1->valeurLue());
    // A resumed or opened game brought its own difficulty: a new one takes the track bar's.
    choisirDifficulte(track->value());
    emit plateauDemande();
}

void TForm1::Button2Click() {
    hide();
    choisirContreOrdinateur(CheckBox1->isChecked(), SpinEdit1->valeurLue());
    // A resumed or opened game brought its own difficulty: a new one takes the track bar's.
    choisirDifficulte(track->value());
    emit plateauDemande();
}

// The computer plays both rows at this window's depth and difficulty, bas first as between two
// people.
void TForm1::demonstrationClick() {
    hide();
    choisirDeuxPersonnes(true, SpinEdit1->valeurLue());
    // A resumed or opened game brought its own difficulty: a new one takes the track bar's.
    choisirDifficulte(track->value());
    emit demonstrationDemandee();
}

void TForm1::montrerPartieGardee(bool gardee) {
    menu.reprendre->setEnabled(gardee);
    menu.interrompues->setEnabled(gardee);
    menu.bouton_reprendre->setVisible(gardee);
}

void TForm1::montrerDerniereTerminee(bool gardee) {
    menu.derniere->setEnabled(gardee);
}
