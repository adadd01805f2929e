#include "computer/analysis.h"

#include "computer/minimax.h"
#include "rules/legal_moves.h"
#include "rules/move.h"

#include <array>

tanalyse analyseLitterale(const tjeu& position, int32_t prof) {
    tanalyse a;
    const tcoups coups = coupsPossibles(position, haut);
    std::array<int32_t, nb_colonnes> valeurs{};
    for (int i = 0; i < coups.nb_coups; ++i) {
        valeurs[i] = ValeurMinMaxLitterale(jouer(position, haut, coups.coups[i]).jeu, prof, false);
        if (valeurs[i] > a.max)
            a.max = valeurs[i];
    }
    for (int i = 0; i < coups.nb_coups; ++i)
        if (valeurs[i] > a.max2 && valeurs[i] < a.max)
            a.max2 = valeurs[i];
    for (int i = 0; i < coups.nb_coups; ++i) {
        if (valeurs[i] == a.max)
            ajouterCoup(a.meilleursCoups, coups.coups[i]);
        else if (valeurs[i] == a.max2)
            ajouterCoup(a.meilleursCoups2, coups.coups[i]);
    }
    a.utilisable = true;
    return a;
}
