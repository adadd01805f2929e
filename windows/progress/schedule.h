// When an exercise comes back: a Leitner box of six, days apart 1, 2, 4, 8, 16 and 32. A new
// exercise is in the first box and due at once. Solved, it comes back after its box's interval
// and moves to the next box (the last keeps 32 days); failed, it goes back to the first box and
// comes back the same day, after the others, until it is solved. Days, not hours: a person does
// their exercises once a day or so, and "due" must not change in the middle of an evening.
#pragma once

#include <QDate>

#include <array>

namespace progres {

inline constexpr std::array<int, 6> intervalles_jours{1, 2, 4, 8, 16, 32};

struct tplace {
    int boite = 0;   // 0 to 5: the interval of the next success
    QDate prochaine; // due from that day on
    bool operator==(const tplace&) const = default;
};

// A new exercise, due that day.
tplace nouvellePlace(QDate aujourdhui);
tplace apresReponse(const tplace& avant, bool reussi, QDate aujourdhui);
bool aFaire(const tplace& place, QDate aujourdhui);

} // namespace progres
