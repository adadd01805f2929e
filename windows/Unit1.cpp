#include "windows/Unit1.h"

#include "rules/game.h"
#include "windows/fonts.h"
#include "windows/label.h"
#include "windows/rules_window.h"
#include "windows/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSlider>

TForm1::TForm1() {
    setWindowTitle("Grenalo");
    setFont(policeTahoma(11));
    resize(635, 299);

    Label4 = creerEtiquette(this, {8, 8}, "Grenalo, jeu de semailles écrit en C++ avec Qt");
    Label2 = creerEtiquette(this, {208, 32}, "Grenalo", policeComic(37));
    Label3 = creerEtiquette(this, {405, 35}, "Profondeur :");

    SpinEdit1 = new tchampNombre(this);
    SpinEdit1->setGeometry(472, 32, 121, 22);
    SpinEdit1->setRange(0, 20);
    SpinEdit1->setValue(8);

    track = new QSlider(Qt::Horizontal, this);
    track->setGeometry(56, 128, 505, 45);
    track->setRange(0, 100);
    track->setValue(100);
    track->setPageStep(2);
    track->setTickPosition(QSlider::TicksBelow);
    track->setTickInterval(1);

    // Two spaces before the number until the track bar first moves; its texts have one.
    Label1 = creerEtiquette(this, {264, 179}, "Difficulté :  100 %");

    Button1 = new QPushButton("Jeu humain contre humain", this);
    Button1->setGeometry(24, 224, 169, 49);

    CheckBox1 = new QCheckBox("Commencer", this);
    CheckBox1->setGeometry(264, 240, 97, 17);
    CheckBox1->setChecked(true);

    Button2 = new QPushButton("Jeu humain contre ordinateur", this);
    Button2->setGeometry(424, 224, 169, 49);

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
    // This window has no menu: F1 is the way to the rules from here.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            [this] { montrerRegles(this); });

    connect(track, &QSlider::valueChanged, this, &TForm1::trackChange);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        placement_.avantAffichage(*this);
    QWidget::showEvent(event);
}

void TForm1::trackChange(int position) {
    afficher(*Label1, QString("Difficulté : %1 %").arg(position));
    choisirDifficulte(position);
}

void TForm1::Button1Click() {
    hide();
    choisirDeuxPersonnes(CheckBox1->isChecked(), SpinEdit1->valeurLue());
    emit plateauDemande();
}

void TForm1::Button2Click() {
    hide();
    choisirContreOrdinateur(CheckBox1->isChecked(), SpinEdit1->valeurLue());
    emit plateauDemande();
}
