/*
 * Builds the output line from an analysis, joining each set of columns with commas and putting
 * fixed text where a set is empty.
 */
#include "computer/tools/writing.h"

namespace {

std::string colonnes(const tcoups& c) {
    std::string s;
    for (int i = 0; i < c.nb_coups; ++i) {
        if (i > 0)
            s += ',';
        s += std::to_string(c.coups[i]);
    }
    return s;
}

} // namespace

std::string ligneDeSortie(const tanalyse& a) {
    if (a.meilleursCoups.nb_coups == 0)
        return "no move";
    std::string s = std::to_string(a.max) + " " + colonnes(a.meilleursCoups) + " ";
    // max2 is left out when no second-best move exists: "3 0,2 - -".
    if (a.meilleursCoups2.nb_coups == 0)
        return s + "- -";
    return s + std::to_string(a.max2) + " " + colonnes(a.meilleursCoups2);
}
