/*
 * Builds the about box the first time it is asked for and brings the same one back afterwards,
 * found among the application's top-level widgets by its object name. Closing only hides it, so a
 * later call finds it again and, if needed, moves it under the new parent.
 */
#include "windows/help/about_box.h"

#include "windows/help/typography.h"
#include "windows/icon/icon.h"
#include "windows/widgets/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

constexpr auto nom_boite = "aProposDeGrenalo";

QMessageBox* creerBoite(QWidget* parent) {
    auto* boite = new QMessageBox(parent);
    boite->setObjectName(nom_boite);
    boite->setWindowTitle("À propos de Grenalo");
    boite->setIconPixmap(iconeGrenalo().pixmap(64, 64));
    boite->setText(espacesInsecables(
        QString("<h2>Grenalo</h2>"
                "<p>Version %1</p>"
                "<p>Un jeu de semailles sur deux rangées de six trous, à deux sur le "
                "même écran ou contre l'ordinateur.</p>"
                "<p>Licence : GNU GPL, version 3 ou ultérieure (GPL-3.0-or-later).</p>")
            .arg(QString(GRENALO_VERSION).toHtmlEscaped())));
    boite->setStandardButtons(QMessageBox::Ok);
    mettreEnFormeBoite(*boite);
    // The program's own rich text, its one outside part (the version the build was given)
    // escaped.
    boite->setTextFormat(Qt::RichText);
    boite->setWindowModality(Qt::NonModal);
    return boite;
}

QMessageBox* boiteOuverte() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nom_boite)
            return qobject_cast<QMessageBox*>(w);
    return nullptr;
}

} // namespace

void montrerAPropos(QWidget* parent) {
    // A visible box keeps its parent, and a hidden one is moved. setParent gets the window flags
    // again because without them the box would become a plain child inside the other window.
    QMessageBox* boite = boiteOuverte();
    if (!boite)
        boite = creerBoite(parent);
    else if (!boite->isVisible() && boite->parentWidget() != parent)
        boite->setParent(parent, boite->windowFlags());
    boite->show();
    boite->raise();
    boite->activateWindow();
}
