// The examples of the rules window, kept as data: a position, the moves played from it and the
// position they lead to. The window draws its pictures and writes its sentences from these values,
// and a test plays every example with the rules, so the window cannot show something the program
// does not do. Plain values of the rules' types; no Qt.
#pragma once

#include "rules/board.h"

#include <cstdint>
#include <vector>

// The part of the rules an example belongs to; the window shows each part's examples under it.
enum class tsujet {
    semailles,
    prises,
    rangee_rendue,
    adversaire_sans_graines,
    fin_rangee_vide,
    fin_repetition,
};

struct texemple {
    tsujet sujet;
    const char* explication; // what the example shows, for a newcomer
    tjeu avant;
    int joueur; // who makes the first move
    // The columns played in turn, joueur first; played `tours` times over.
    std::vector<uint8_t> coups;
    int tours = 1;
    tjeu apres;
    // Every move joueur may make in `avant`, in increasing order; the text lists them when
    // montrer_permis is set.
    std::vector<uint8_t> permis;
    bool montrer_permis = false;
    // Whether the game ends after the last move: then the scores once each player has collected
    // the seeds left on their own row, and the announcement.
    bool fin = false;
    tscores scores_finaux{};
    const char* annonce = "";
};

const std::vector<texemple>& exemplesDesRegles();
