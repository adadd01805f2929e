/*
 * Turns an analysis into the computer's move: one draw picks the best or the second-best set,
 * another picks a move within it, and the game's owner plays the result.
 */
#include "computer/turn.h"

#include "computer/difficulty.h"
#include "computer/random.h"
#include "computer/search.h"
#include "rules/game.h"

#include <atomic>
#include <cassert>

uint8_t choisirCoup(const tanalyse& a, int32_t pourcentage) {
    assert(a.meilleursCoups.nb_coups > 0); // a turn is never searched without a move
    const bool choixMeilleurCoup = tirageMeilleur(Random(100), pourcentage);
    // With no second-best move the best set is used whatever the first draw said, so the last line
    // never draws among none.
    if (choixMeilleurCoup || a.meilleursCoups2.nb_coups == 0)
        return a.meilleursCoups.coups[Random(a.meilleursCoups.nb_coups)];
    return a.meilleursCoups2.coups[Random(a.meilleursCoups2.nb_coups)];
}

tsuite jouerChoixCPU(const tanalyse& analyse) {
    return jouerCoup(choisirCoup(analyse, difficulte));
}

void joueCPU(trecherche& recherche) {
    donnerLaMain(couleur_cpu);
    if (partieFinie(tableau, uint8_t(couleur_cpu)))
        return terminerPartie();
    const std::atomic<bool> jamais{false};
    const tsuite suite = jouerChoixCPU(recherche.analyser(positionCourante(), profmax, jamais));
    if (suite == tsuite::coups_repetes)
        return terminerPartieApres(suite);
    fenetres().repeindre();
}
