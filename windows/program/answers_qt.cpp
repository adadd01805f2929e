/*
 * Asks the person the programme's questions through file dialogs and message boxes. The object
 * registers itself with the programme on construction and withdraws on destruction, so the
 * programme and both forms must outlive it. Each question blocks until answered, and closing a box
 * counts as the cautious answer: nothing replaced, dropped or deleted.
 */
#include "windows/program/answers_qt.h"

#include "windows/board/Unit2.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"
#include "windows/widgets/file_dialog.h"
#include "windows/widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

treponsesQt::treponsesQt(tprogramme& programme, TForm1& form1, TForm2& form2)
    : programme_(programme), form1_(form1), form2_(form2) {
    programme_.repondrePar(this);
}

treponsesQt::~treponsesQt() {
    programme_.repondrePar(nullptr);
}

QWidget* treponsesQt::parent() const {
    // A dialog already open comes first, so that the new box is not placed beneath it.
    if (QWidget* modale = QApplication::activeModalWidget())
        return modale;
    return form2_.isVisible() ? static_cast<QWidget*>(&form2_) : &form1_;
}

QString treponsesQt::choisirFichier(bool enregistrer) {
    return choisirFichierPartie(parent(), enregistrer);
}

QString treponsesQt::choisirFichierPourPartieDu(const QDateTime& jouee) {
    return choisirFichierPartieDu(parent(), true, jouee);
}

bool treponsesQt::confirmerRemplacement(const QString& chemin) {
    QMessageBox boite(QMessageBox::NoIcon, "Grenalo",
                      QString("«\u00a0%1\u00a0» existe déjà. Voulez-vous le remplacer\u00a0?")
                          .arg(QFileInfo(chemin).fileName()),
                      QMessageBox::Yes | QMessageBox::No, parent());
    // Enter alone must not overwrite a file.
    boite.setDefaultButton(QMessageBox::No);
    mettreEnFormeBoite(boite);
    return boite.exec() == QMessageBox::Yes;
}

// Over the board the game is on, brought back first when minimized, else over the start window.
treponses::tchoixPerte treponsesQt::garderOuAbandonner(const QString& question) {
    // Called before isVisible() is read, since it may change what the board window shows.
    form2_.avantMessage();
    QWidget* sur = form2_.isVisible() ? static_cast<QWidget*>(&form2_) : &form1_;
    QMessageBox boite(QMessageBox::NoIcon, "Grenalo", question, QMessageBox::NoButton, sur);
    QAbstractButton* enregistrer = boite.addButton("Enregistrer…", QMessageBox::AcceptRole);
    QAbstractButton* abandonner =
        boite.addButton("Ne pas enregistrer", QMessageBox::DestructiveRole);
    QAbstractButton* annuler = boite.addButton("Annuler", QMessageBox::RejectRole);
    boite.setDefaultButton(qobject_cast<QPushButton*>(enregistrer));
    // With three custom buttons, Escape and the close box need an explicit target.
    boite.setEscapeButton(annuler);
    mettreEnFormeBoite(boite);
    boite.exec();
    if (boite.clickedButton() == enregistrer)
        return tchoixPerte::enregistrer;
    // Whatever is neither saving nor abandoning counts as annuler, on which the programme stops
    // what it was about to do and keeps the game.
    return boite.clickedButton() == abandonner ? tchoixPerte::abandonner : tchoixPerte::annuler;
}

// The answers name the act, as « Mes parties… » asks them.
bool treponsesQt::confirmerSuppression(const QString& question) {
    QMessageBox boite(QMessageBox::NoIcon, "Grenalo", question, QMessageBox::NoButton, parent());
    QAbstractButton* supprimer = boite.addButton("Supprimer", QMessageBox::DestructiveRole);
    QPushButton* annuler = boite.addButton("Annuler", QMessageBox::RejectRole);
    // Enter and Escape both lead to Annuler, so deleting takes a deliberate choice of the other
    // button.
    boite.setDefaultButton(annuler);
    boite.setEscapeButton(annuler);
    mettreEnFormeBoite(boite);
    boite.exec();
    return boite.clickedButton() == supprimer;
}
