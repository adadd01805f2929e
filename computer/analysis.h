// What the computer knows of its moves. The turn needs the best value and the moves that reach
// it, and the best value below that one and its moves: moves valued lower are never chosen, so
// the turn's search gives them no exact value. The analysis shown beside the board needs more:
// every move's exact value and the line the best move leads to, depth after depth.
#pragma once

#include "computer/valuation.h"
#include "rules/board.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

constexpr int32_t pas_de_valeur = -999999; // below every value a search can return

struct tanalyse {
    int32_t max = pas_de_valeur;
    tcoups meilleursCoups; // columns valued max, in increasing order
    int32_t max2 = pas_de_valeur;
    tcoups meilleursCoups2;  // columns valued max2, in increasing order; empty when all tie
    bool utilisable = false; // false when the search was stopped before it finished
    uint64_t noeuds = 0;     // positions visited, for the benchmark
    // For the benchmark: the processor time of the busiest thread, depth by depth, summed, in
    // seconds: the search's time on a machine with a free core for each of its threads.
    double secondes_critiques = 0;
};

// Every move of the computer (top row) valued at one depth, and the line the first best move
// leads to. Plain data, copied freely from the search's thread to the windows'.
//
// By the computer's valuation a value is the computer's whole lead at the end of the line the
// search looked at: its score minus the person's, seeds already taken included. When the
// computer's row is empty there and the scores differ, the game is over: 10000 when the computer
// leads, -10000 when it trails. These are the literal minimax's values,
// ValeurMinMaxLitterale(jouer(position, haut, c), prof, false), exactly. By the player's value it
// is the top row's margin in seeds, its row's seeds counted where the game ends within the
// horizon: -valeurDuJoueurLitterale(jouer(position, haut, c), bas, prof).
struct tvaleurs_racine {
    std::array<bool, nb_colonnes> jouable{};    // the legal moves of the top row
    std::array<int32_t, nb_colonnes> valeurs{}; // per column, meaningful where jouable
    tanalyse analyse; // the best and second-best values as the turn counts them
    // The line: columns, the top row's first, then the bottom row's reply, and so on, each a best
    // move of its side at the depth left; as long as the search saw (prof + 1 moves), shorter where
    // the game ends or the side to move has no move. Empty when the top row has no move. By the
    // player's value each move of the line is the lowest column of its row whose value is the
    // position's value, so that the line is the same whatever the threads' timing.
    std::vector<uint8_t> ligne;
    // By the player's value, where the line ends the game within the horizon (the side to move
    // has no seed at its end): the final margin for the top row, the seeds left on the rows
    // collected. Empty otherwise, and always by the computer's valuation.
    std::optional<int32_t> finDeLigne;
    int32_t profondeur = -1; // the depth the values hold for; -1 before the first one is known
    bool complete = false;   // profondeur is the depth that was asked for
};

// A move of the computer (top row) judged for a review: its exact value, and the best value with
// the moves that reach it (max and meilleursCoups; the second-best value is not looked for).
struct tvaleurs_revue {
    int32_t joue = pas_de_valeur;
    tanalyse analyse;
    bool complete = false; // false when the search was stopped before it finished
};

// The reference: every legal move of the computer (top row) valued by the literal minimax at
// depth prof below it, the person replying first, or by the literal player's value.
tanalyse analyseLitterale(const tjeu& position, int32_t prof, tbareme bareme = tbareme::ordinateur);

// Which of the best moves the line starts with: the lowest column, or the highest, the hint's move
// for bas on the turned board.
enum class ttete_de_ligne { premier, dernier };

// The same for every move, and a line of best moves found by the literal search: at each position
// the first move, in increasing column order, whose value is the position's value.
tvaleurs_racine valeursLitterales(const tjeu& position, int32_t prof,
                                  ttete_de_ligne tete = ttete_de_ligne::premier,
                                  tbareme bareme = tbareme::ordinateur);

// A move of the line as the game names it: whose row, which column of it.
struct tcoup_de_ligne {
    int joueur;
    int colonne;
    bool operator==(const tcoup_de_ligne&) const = default;
};

// The line of an analysis made for `joueur` on positionAAnalyser(jeu, joueur), in the real game's
// rows and columns: for bas the analysed board was turned half a turn, so its top row is bas's
// and its columns run the other way.
std::vector<tcoup_de_ligne> ligneDuJeu(const std::vector<uint8_t>& ligne, int joueur);
