#include "computer/turn.h"

#include "computer/difficulty.h"
#include "computer/random.h"
#include "computer/search.h"
#include "rules/game.h"

#include <atomic>
#include <cassert>

bool commencerTourCPU() {
    donnerLaMain(couleur_cpu);
    if (partieFinie(tableau, uint8_t(couleur_cpu))) {
        terminerPartie();
        return false;
    }
    return true;
}

uint8_t choisirCoup(const tanalyse& a, int32_t pourcentage) {
    assert(a.meilleursCoups.nb_coups > 0); // the turn ends the game before a search without a move
    const bool choixMeilleurCoup = tirageMeilleur(Random(100), pourcentage);
    if (choixMeilleurCoup || a.meilleursCoups2.nb_coups == 0)
        return a.meilleursCoups.coups[Random(a.meilleursCoups.nb_coups)];
    return a.meilleursCoups2.coups[Random(a.meilleursCoups2.nb_coups)];
}

tsuite jouerCoupCPU(uint8_t coup) {
    const tsuite suite = jouerCoup(coup);
    if (suite == tsuite::coups_repetes)
        terminerPartieApres(suite);
    else
        fenetres().repeindre();
    return suite;
}

tsuite finirTourCPU(const tanalyse& analyse) {
    return jouerCoupCPU(choisirCoup(analyse, difficulte));
}

void joueCPU(trecherche& recherche) {
    if (!commencerTourCPU())
        return;
    const std::atomic<bool> jamais{false};
    finirTourCPU(recherche.analyser(positionCourante(), profmax, jamais));
}
