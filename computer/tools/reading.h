// What grenalo-analyse reads: its options and its positions, one a line. Kept apart from the
// program so that every way of writing a bad line can be tested without running it.
#pragma once

#include "rules/board.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t profondeur_max = 20;

struct toptions {
    int32_t profondeur = 8;
    bool litterale = false;          // --plain: the literal minimax instead of the fast search
    bool toutes = false;             // --all: every move's value and the best move's line
    bool joueur = false;             // --joueur: the player's value instead of the computer's
    std::optional<int32_t> perft;    // --perft N: count move sequences instead of analysing
    int32_t fils = 0;                // --threads N: the threads of the fast search; 0: its default
    bool profondeur_choisie = false; // --depth was given
    std::string partie;              // --partie FICHIER: the game file to review; empty: none
};

struct tlecture_options {
    toptions options;
    std::string erreur; // empty when the options are good
};

tlecture_options lireOptions(const std::vector<std::string_view>& arguments);

// A line is nothing (blank or a # comment), a position, or an error saying what is wrong.
struct tligne {
    enum { rien, position, erreur } genre = rien;
    tjeu jeu;
    std::string message;
};

// Fourteen integers: haut's pits at columns 0..5, bas's pits at columns 0..5, score_haut and
// score_bas; no count negative, at most 48 seeds in all.
tligne lireLigne(std::string_view ligne);
