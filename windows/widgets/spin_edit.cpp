/*
 * Lets out-of-range numbers stand while they are typed; when valeurLue interprets the text,
 * QSpinBox calls fixup to clamp them.
 */
#include "windows/widgets/spin_edit.h"

#include <QLineEdit>

#include <algorithm>

tchampNombre::tchampNombre(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int tchampNombre::valeurLue() {
    interpretText();
    return value();
}

QValidator::State tchampNombre::validate(QString& texte, int&) const {
    // A sign alone is the start of a number being typed.
    const QString t = texte.trimmed();
    if (t.isEmpty() || t == "-" || t == "+")
        return QValidator::Intermediate;
    bool nombre = false;
    const long long v = t.toLongLong(&nombre);
    if (!nombre)
        return QValidator::Invalid;
    // Intermediate rather than Invalid keeps the keystroke and leaves the correction to fixup.
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void tchampNombre::fixup(QString& texte) const {
    bool nombre = false;
    const long long v = texte.trimmed().toLongLong(&nombre);
    // Empty text, a lone sign or a number overflowing long long fails to parse and gives the
    // minimum.
    const long long borne = nombre ? std::clamp<long long>(v, minimum(), maximum()) : minimum();
    texte = QString::number(borne);
}
