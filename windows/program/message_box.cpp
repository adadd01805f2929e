#include "windows/program/message_box.h"

#include "windows/widgets/fonts.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

constexpr int largeur_minimale = 250;

// QMessageBox fixes its own size from its layout's minimum each time it shows, so the width is
// asked of the layout: a row that is never less wide than the box should be.
void elargir(QMessageBox& boite) {
    auto* grille = qobject_cast<QGridLayout*>(boite.layout());
    if (!grille)
        return;
    const QMargins marges = grille->contentsMargins();
    const int largeur = largeur_minimale - marges.left() - marges.right();
    grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                    grille->rowCount(), 0, 1, grille->columnCount());
}

} // namespace

void mettreEnFormeBoite(QMessageBox& boite) {
    boite.setFont(policeTahoma(11));
    if (QAbstractButton* ok = boite.button(QMessageBox::Ok)) {
        ok->setText("OK");
        ok->setIcon({});
    }
    elargir(boite);
}

void afficherMessage(const QString& texte) {
    // Without a parent the box is modal to the whole application and centred on the screen.
    QMessageBox boite(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), texte,
                      QMessageBox::Ok);
    mettreEnFormeBoite(boite);
    boite.exec();
}
