// A moment as every window writes it, "15/12/2026 à 1 h 33": the interrupted games, « Mes
// parties… » and the exercises name a game the same way, so that a person finds one from another.
#pragma once

#include <QDateTime>
#include <QString>

inline QString dateEtHeure(const QDateTime& moment) {
    return QString("%1 à %2\u00a0h\u00a0%3")
        .arg(moment.toString("dd/MM/yyyy"), moment.toString("H"), moment.toString("mm"));
}
