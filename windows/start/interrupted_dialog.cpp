#include "windows/start/interrupted_dialog.h"

#include "windows/program/message_box.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

std::function<bool(QWidget*, const QString&)> tdialogueInterrompues::confirmerSuppression =
    [](QWidget* parent, const QString& description) {
        QMessageBox boite(QMessageBox::NoIcon, "Grenalo",
                          QString("Supprimer cette partie\u00a0?\n%1").arg(description),
                          QMessageBox::Yes | QMessageBox::No, parent);
        boite.setDefaultButton(QMessageBox::No);
        mettreEnFormeBoite(boite);
        return boite.exec() == QMessageBox::Yes;
    };

tdialogueInterrompues::tdialogueInterrompues(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Parties interrompues");
    liste = new QListWidget(this);
    liste->setAccessibleName("Parties interrompues");
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    reprendre = boutons->addButton("&Reprendre", QDialogButtonBox::AcceptRole);
    supprimer = boutons->addButton("&Supprimer", QDialogButtonBox::ActionRole);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(liste);
    disposition->addWidget(boutons);
    resize(560, 320);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reprendre, &QPushButton::clicked, this, [this] {
        if (const QString c = choisi(); !c.isEmpty()) {
            accept();
            emit repriseChoisie(c);
        }
    });
    connect(liste, &QListWidget::itemActivated, reprendre, &QPushButton::click);
    connect(supprimer, &QPushButton::clicked, this, [this] {
        const QString c = choisi();
        if (!c.isEmpty() && confirmerSuppression(this, liste->currentItem()->text()))
            emit suppressionChoisie(c);
    });
}

QString tdialogueInterrompues::decrire(const tpartieInterrompue& p) {
    const QString mode =
        p.partie.contre_ordinateur
            ? QString("contre l'ordinateur, profondeur %1").arg(p.partie.profondeur)
            : QString("deux personnes");
    const QString coups = p.nb_coups == 1 ? "1 coup" : QString("%1 coups").arg(p.nb_coups);
    return QString("%1 à %2\u00a0h\u00a0%3 — %4, %5, haut %6, bas %7")
        .arg(p.dernier_coup.toString("dd/MM/yyyy"), p.dernier_coup.toString("HH"),
             p.dernier_coup.toString("mm"), mode, coups)
        .arg(p.score.score_haut)
        .arg(p.score.score_bas);
}

void tdialogueInterrompues::afficher(const std::vector<tpartieInterrompue>& parties) {
    liste->clear();
    chemins_.clear();
    for (const tpartieInterrompue& p : parties) {
        liste->addItem(decrire(p));
        chemins_.push_back(p.chemin);
    }
    if (!parties.empty())
        liste->setCurrentRow(0);
    reprendre->setEnabled(!parties.empty());
    supprimer->setEnabled(!parties.empty());
}

QString tdialogueInterrompues::choisi() const {
    const int ligne = liste->currentRow();
    return ligne >= 0 && std::size_t(ligne) < chemins_.size() ? chemins_[std::size_t(ligne)]
                                                              : QString();
}
