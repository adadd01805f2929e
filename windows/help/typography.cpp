#include "windows/help/typography.h"

#include <QRegularExpression>

QString espacesInsecables(const QString& texte) {
    // A number and its % go together too; a placeholder such as " %1" follows no digit.
    static const QRegularExpression avant("(?<=\\d) (?=%)| (?=[:;!?»])");
    static const QRegularExpression apres("(?<=«) ");
    return QString(texte).replace(avant, QString(QChar::Nbsp)).replace(apres, QString(QChar::Nbsp));
}

QString citer(const QString& texte) {
    return QString("«") + QChar::Nbsp + espacesInsecables(texte) + QChar::Nbsp + "»";
}
