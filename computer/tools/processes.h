// Running a program as a person would, from the first instruction to the exit: the benchmark
// times whole grenalo-analyse processes, start-up and table included, and can run another build of
// it beside this one. The program is started from an argument vector, never through a shell, so
// no path or argument is ever read as shell syntax.
#pragma once

#include "rules/board.h"

#include <string>
#include <vector>

struct tprocessus_fini {
    double secondes = 0; // from the start to the exit
    int statut = -1;     // the exit status; -1 when the program could not run or was killed
    std::string sortie;  // its standard output
};

// Runs argv[0] (a path) with the arguments argv[1..], `entree` on its standard input, its
// standard error discarded.
tprocessus_fini executer(const std::vector<std::string>& argv, const std::string& entree);

// A position as grenalo-analyse reads it, a line of 14 integers.
std::string ligneDEntree(const tjeu& jeu);
