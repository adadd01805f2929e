// The person's progress against the computer, from the library's table of games: how many games
// were played, won, drawn and lost at each depth, and, game after game at one depth, the loss per
// move the review found in the person's moves with its rolling mean. A curve never mixes two
// depths: a loss at depth 4 and one at depth 16 are not measured against the same best moves.
// The person plays bas against the computer. Plain computations over rows already read, so that
// the window's thread works once per opening, never per game shown.
#pragma once

#include "windows/library/database.h"

#include <map>
#include <vector>

namespace progres {

struct tcomptes {
    int jouees = 0;
    int gagnees = 0;
    int nulles = 0;
    int perdues = 0;
    bool operator==(const tcomptes&) const = default;
};

// The games against the computer, by depth.
std::map<int32_t, tcomptes> comptesParProfondeur(const std::vector<bibliotheque::tligne>& lignes);

// The games the rolling mean runs over: the game itself and the four before it.
inline constexpr int fenetre_moyenne = 5;

struct tpoint {
    int numero = 0;     // 1 for the oldest reviewed game at that depth
    double perte = 0;   // the person's loss per move in that game, in seeds
    double moyenne = 0; // the mean of perte over this game and up to fenetre - 1 before it
    qint64 partie = 0;
    int32_t difficulte = 100;
    QDateTime terminee;
};

// The person's reviewed games against the computer at that depth, oldest first.
std::vector<tpoint> courbeDesPertes(const std::vector<bibliotheque::tligne>& lignes,
                                    int32_t profondeur, int fenetre = fenetre_moyenne);

// The depths that have a reviewed game against the computer, increasing.
std::vector<int32_t> profondeursRevues(const std::vector<bibliotheque::tligne>& lignes);

} // namespace progres
