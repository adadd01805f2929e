/*
 * Lets a number outside the range be typed, then brings it to the nearest bound when the entry is
 * finished.
 */
#include "windows/spin_edit.h"

#include <QLineEdit>

#include <algorithm>

tchampNombre::tchampNombre(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int tchampNombre::valeurLue() {
    // Commits text still being typed, which value() might not reflect yet.
    interpretText();
    return value();
}

QValidator::State tchampNombre::validate(QString& texte, int&) const {
    if (texte.trimmed().isEmpty())
        return QValidator::Intermediate;
    bool nombre = false;
    const long long v = texte.trimmed().toLongLong(&nombre);
    if (!nombre)
        return QValidator::Invalid;
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void tchampNombre::fixup(QString& texte) const {
    bool nombre = false;
    const long long v = texte.trimmed().toLongLong(&nombre);
    // From 0 to 20, 35 becomes 20; empty text becomes the minimum.
    const long long borne = nombre ? std::clamp<long long>(v, minimum(), maximum()) : minimum();
    texte = QString::number(borne);
}
