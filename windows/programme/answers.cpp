/*
 * Declines every question: an empty name, false, or annuler, on which the programme keeps the game
 * and stops.
 */
#include "windows/programme/answers.h"

QString treponsesAbsentes::choisirFichier(bool) {
    return {};
}

bool treponsesAbsentes::confirmerRemplacement(const QString&) {
    return false;
}

treponses::tchoixPerte treponsesAbsentes::garderOuAbandonner(const QString&) {
    return tchoixPerte::annuler;
}

bool treponsesAbsentes::confirmerSuppression(const QString&) {
    return false;
}
