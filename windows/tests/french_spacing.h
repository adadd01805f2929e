// French spacing in the texts the program writes: no plain space, where a line could break, before
// : ; ! ?, inside « » or between a number and %. The game's own messages and labels, quoted
// between marks held by non-breaking spaces, keep their plain spaces inside: the quotations are
// left out.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

// Each fault with a little of the text around it; none for a well-spaced text.
inline QStringList fautesDEspacement(const QString& texte) {
    static const QRegularExpression citation(QString("«") + QChar::Nbsp + "[^«»]*" + QChar::Nbsp +
                                             "»");
    static const QRegularExpression faute(" [:;!?]|«|»|\\d %");
    const QString hors_citations = QString(texte).remove(citation);
    QStringList fautes;
    for (auto it = faute.globalMatch(hors_citations); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        fautes << hors_citations.mid(std::max(0, int(m.capturedStart()) - 30), 60);
    }
    return fautes;
}
