#include "windows/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

void afficherMessage(const QString& texte) {
    // Without a parent the box is modal to the whole application and centred on the screen.
    QMessageBox boite(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), texte,
                      QMessageBox::Ok);
    boite.exec();
}
