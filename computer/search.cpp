// For now the search is the literal minimax; the fast exact search replaces it.
#include "computer/search.h"

#include "computer/minimax.h"

trecherche::trecherche() = default;

tanalyse trecherche::analyser(const tjeu& position, int32_t prof, const std::atomic<bool>&) {
    return analyseLitterale(position, prof);
}

void trecherche::nouvellePartie() {}

int32_t ValeurMinMax(const tjeu& jeu, int32_t prof, bool est_max) {
    return ValeurMinMaxLitterale(jeu, prof, est_max);
}
