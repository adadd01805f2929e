// Games as a person could leave them when the game is saved: either mode, either side first, a
// random number of moves, some taken back and some of those played again. They are played through
// the game's owner, so they are games the program can reach; no move ends the game, because an
// ended game is never saved.
#pragma once

#include "rules/current_game.h"
#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/replay.h"
#include "rules/testing/game_setup.h"

#include <random>

inline bool finiraitLaPartie(uint8_t colonne) {
    return trejeu(positionCourante(), joueur, coups_).jouerCoup(colonne) != tsuite::continue_partie;
}

// A random legal move of the player to move that does not end the game, or -1 when there is none.
inline int coupQuiContinue(std::mt19937& hasard) {
    const tcoups coups = coupsPossibles(positionCourante(), joueur);
    const int premier = coups.nb_coups ? int(hasard() % uint32_t(coups.nb_coups)) : 0;
    for (int k = 0; k < coups.nb_coups; ++k) {
        const uint8_t c = coups.coups[(premier + k) % coups.nb_coups];
        if (!finiraitLaPartie(c))
            return c;
    }
    return -1;
}

struct tpartieVoulue {
    bool contre_ordinateur = false;
    bool personne_commence = true;
    int coups = 0;    // played, fewer when every move would end the game
    int annules = 0;  // then taken back, at most as many as were played
    int retablis = 0; // then played again, at most as many as were taken back
    int profondeur = 0;
    int difficulte = 100;
};

// Sets up and plays the game from a fresh state.
inline void jouerPartie(const tpartieVoulue& v, std::mt19937& hasard) {
    reinitialiserEtat();
    if (v.contre_ordinateur)
        choisirContreOrdinateur(v.personne_commence, v.profondeur);
    else
        choisirDeuxPersonnes(true, v.profondeur);
    choisirDifficulte(v.difficulte);
    preparerPartie();
    if (v.contre_ordinateur && !v.personne_commence) {
        jouerCoup(uint8_t(hasard() % nb_colonnes));
        oublierOuverture();
    }
    for (int i = 0; i < v.coups; ++i) {
        const int c = coupQuiContinue(hasard);
        if (c < 0)
            break;
        jouerCoup(uint8_t(c));
    }
    for (int i = 0; i < v.annules && peutAnnuler(); ++i)
        annulerCoup();
    for (int i = 0; i < v.retablis && peutRetablir(); ++i)
        retablirCoup();
}

inline tpartieVoulue partieVoulueAuHasard(std::mt19937& hasard, int coups_max) {
    auto entre = [&](int a, int b) { return std::uniform_int_distribution(a, b)(hasard); };
    tpartieVoulue v;
    v.contre_ordinateur = entre(0, 1) == 1;
    v.personne_commence = !v.contre_ordinateur || entre(0, 1) == 1;
    v.coups = entre(0, coups_max);
    v.annules = entre(0, 1) ? entre(0, v.coups) : 0;
    v.retablis = entre(0, v.annules);
    v.profondeur = entre(0, 20);
    v.difficulte = entre(0, 100);
    return v;
}

// A legal move of the player to move that does not end the game, capturing nothing where it can,
// from a random start; -1 when every move would end the game.
inline int coupSansPrise(std::mt19937& hasard) {
    const tcoups coups = coupsPossibles(positionCourante(), joueur);
    const int premier = coups.nb_coups ? int(hasard() % uint32_t(coups.nb_coups)) : 0;
    int repli = -1;
    for (int k = 0; k < coups.nb_coups; ++k) {
        const uint8_t c = coups.coups[(premier + k) % coups.nb_coups];
        if (finiraitLaPartie(c))
            continue;
        if (jouer(positionCourante(), joueur, c).jeu.score == score)
            return c;
        repli = c;
    }
    return repli;
}

// A game between two people of that many moves, none of which ends it: seeds stay on the board
// where a move can leave them, and the walk goes back a few moves whenever every move would end
// the game.
inline void jouerLonguePartie(std::size_t nb_coups, std::mt19937& hasard) {
    reinitialiserEtat();
    choisirDeuxPersonnes(true, 0);
    preparerPartie();
    while (coupsJoues().size() < nb_coups) {
        const int c = coupSansPrise(hasard);
        if (c >= 0) {
            jouerCoup(uint8_t(c));
            continue;
        }
        for (uint32_t recul = 1 + hasard() % 20; recul > 0 && peutAnnuler(); --recul)
            annulerCoup();
    }
}

// A finished game: random legal moves until one ends it, by an emptied row or by repetition.
// Against the computer any legal move stands for its choice; with `ouverture` it opened.
inline tpartieEnregistree partieTermineeAuHasard(std::mt19937& hasard, bool contre_ordinateur,
                                                 bool ouverture, int32_t profondeur) {
    tpartieEnregistree p;
    p.contre_ordinateur = contre_ordinateur;
    p.commencer = !(contre_ordinateur && ouverture);
    p.profondeur = profondeur;
    trejeu r;
    if (!p.commencer) {
        r.donnerLaMain(haut);
        p.ouverture = uint8_t(hasard() % nb_colonnes);
        r.jouerCoup(*p.ouverture);
        r.oublierHistorique();
    }
    for (;;) {
        const tcoups coups = coupsPossibles(r.jeu(), r.joueur());
        p.coups.push_back(coups.coups[hasard() % uint32_t(coups.nb_coups)]);
        if (r.jouerCoup(p.coups.back()) != tsuite::continue_partie)
            return p;
    }
}
