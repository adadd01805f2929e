/*
 * Compares boards counted back from the newest to find a run repeated three times, and passes the
 * announcement to the installed windows.
 */
#include "rules/repetition.h"

#include "rules/platform.h"

bool egaliteTableaux(const ttab& a, const ttab& b) {
    return a == b;
}

bool cycleTrouve(const std::vector<ttab>& historique) {
    const int n = int(historique.size());
    auto recul = [&](int k) -> const ttab& { return historique[n - 1 - k]; };
    for (int i = 2; i <= 12; ++i) {
        // Longer runs need even more boards, so the search can stop here.
        if (n < 3 * i)
            return false;
        // For i = 2, boards 0 and 1 back must equal 2 and 3 back, and 4 and 5 back: six boards, A
        // B A B A B.
        int egaux = 0;
        for (int k = 0; k < i; ++k)
            if (egaliteTableaux(recul(k), recul(k + i)) &&
                egaliteTableaux(recul(k), recul(k + 2 * i)))
                ++egaux;
        if (egaux == i)
            return true;
    }
    return false;
}

void annoncerRepetition() {
    fenetres().message("Le jeu va se terminer car les mêmes coups se reproduisent !");
}
