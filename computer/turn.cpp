#include "computer/turn.h"

#include "computer/random.h"
#include "computer/search.h"
#include "rules/game.h"

#include <atomic>
#include <cmath>

bool commencerTourCPU() {
    joueur = couleur_cpu;
    if (partieFinie(tableau, uint8_t(couleur_cpu))) {
        terminerPartie();
        return false;
    }
    return true;
}

long double seuilDifficulte(int32_t difficulte) {
    return std::sqrt(static_cast<long double>(difficulte) / 100.0L) * 100.0L;
}

uint8_t choisirCoup(const tanalyse& a, int32_t difficulte) {
    const bool choixMeilleurCoup =
        static_cast<long double>(Random(100)) < seuilDifficulte(difficulte);
    if (choixMeilleurCoup || a.meilleursCoups2.nb_coups == 0)
        return a.meilleursCoups.coups[Random(a.meilleursCoups.nb_coups)];
    return a.meilleursCoups2.coups[Random(a.meilleursCoups2.nb_coups)];
}

void jouerCoupCPU(uint8_t coup) {
    const tjeu apres = jouer(positionCourante(), couleur_cpu, coup).jeu;
    tableau = apres.tableau;
    score = apres.score;
    dernier_joueur = couleur_cpu;
    joueur = couleur_humain;
    derniere_case = coup;
    coups_.push_back(tableau);
    if (repetition())
        terminerPartie();
    else
        fenetres().repeindre();
}

void joueCPU(trecherche& recherche) {
    if (!commencerTourCPU())
        return;
    const std::atomic<bool> jamais{false};
    const tanalyse a = recherche.analyser(positionCourante(), profmax, jamais);
    jouerCoupCPU(choisirCoup(a, difficulte));
}
