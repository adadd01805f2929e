#include "windows/widgets/message_box.h"

#include "windows/widgets/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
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

// Qt centres a box on its parent; the game's boxes are centred on the screen, parent or not. The
// place is set as the box shows, once it has its size.
class tboiteCentree : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* ecran = parentWidget() ? parentWidget()->screen() : screen();
        move(ecran->availableGeometry().center() - rect().center());
    }
};

} // namespace

void mettreEnFormeBoite(QMessageBox& boite) {
    // A box's text may hold a file's line or name, a path or a library row: shown as written.
    boite.setTextFormat(Qt::PlainText);
    boite.setFont(policeTahoma(11));
    if (QAbstractButton* ok = boite.button(QMessageBox::Ok)) {
        ok->setText("OK");
        ok->setIcon({});
    }
    elargir(boite);
}

void afficherMessage(const QString& texte, QWidget* parent) {
    // Modal to the whole application, parent or not.
    tboiteCentree boite(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), texte,
                        QMessageBox::Ok, parent);
    boite.setWindowModality(Qt::ApplicationModal);
    mettreEnFormeBoite(boite);
    boite.exec();
}

bool uneBoiteSAffiche() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
}
