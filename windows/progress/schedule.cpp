/*
 * Computes places from dates alone: an answer returns a new place and leaves the old one
 * unchanged.
 */
#include "windows/progress/schedule.h"

#include <algorithm>

namespace progres {

tplace nouvellePlace(QDate aujourdhui) {
    return {0, aujourdhui};
}

tplace apresReponse(const tplace& avant, bool reussi, QDate aujourdhui) {
    if (!reussi)
        return {0, aujourdhui};
    // The interval is that of the box before the move: box 2 gives box 3, due in 4 days.
    const int boite = std::clamp(avant.boite, 0, int(intervalles_jours.size()) - 1);
    return {std::min(boite + 1, int(intervalles_jours.size()) - 1),
            aujourdhui.addDays(intervalles_jours[std::size_t(boite)])};
}

bool aFaire(const tplace& place, QDate aujourdhui) {
    // A place without a valid date counts as due.
    return !place.prochaine.isValid() || place.prochaine <= aujourdhui;
}

} // namespace progres
