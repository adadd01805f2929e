#include "computer/alphabeta.h"

#include <cassert>

namespace {

// The table costs more than it saves in the many small subtrees near the leaves.
constexpr int prof_table = 5;
// Looking at the stop request costs a shared read; every few thousand nodes is well within the
// time a person notices.
constexpr int noeuds_entre_controles = 4096;

bool suffit(const tentree& e, int32_t alpha, int32_t beta) {
    switch (e.borne) {
    case tborne::exacte:
        return true;
    case tborne::inferieure:
        return e.valeur >= beta;
    case tborne::superieure:
        return e.valeur <= alpha;
    default:
        return false;
    }
}

tborne borneDe(int32_t valeur, int32_t alpha, int32_t beta) {
    if (valeur <= alpha)
        return tborne::superieure;
    if (valeur >= beta)
        return tborne::inferieure;
    return tborne::exacte;
}

// The move the table remembers first, then captures, larger first, then fewer seeds first: moves
// that take are the ones that change a value, and small sowings keep the position quiet.
std::array<uint8_t, nb_colonnes> ordonner(const tenfants& enfants, uint8_t coup_table) {
    std::array<int, nb_colonnes> merite{};
    std::array<uint8_t, nb_colonnes> ordre{};
    for (int i = 0; i < enfants.nb; ++i) {
        const tenfant& e = enfants.liste[i];
        merite[i] = (e.colonne == coup_table ? 1 << 14 : 0) + (e.prises << 7) + (127 - e.graines);
        ordre[i] = uint8_t(i);
    }
    for (int i = 1; i < enfants.nb; ++i)
        for (int j = i; j > 0 && merite[ordre[j]] > merite[ordre[j - 1]]; --j)
            std::swap(ordre[j], ordre[j - 1]);
    return ordre;
}

} // namespace

bool tmoteur::doitSArreter() {
    if (--avant_controle_ == 0) {
        avant_controle_ = noeuds_entre_controles;
        if (arret_.load(std::memory_order_relaxed))
            arrete_ = true;
    }
    return arrete_;
}

// One ply above the leaves each move's value is known as soon as it is played.
int32_t tmoteur::meilleureFeuille(const tenfants& enfants, int32_t signe, int32_t beta) {
    int32_t meilleur = -infini;
    for (int i = 0; i < enfants.nb; ++i) {
        ++noeuds_;
        const int32_t v = signe * valeurFeuille(enfants.liste[i].plateau);
        if (v > meilleur) {
            meilleur = v;
            if (v >= beta)
                break;
        }
    }
    return meilleur;
}

int32_t tmoteur::chercher(const tplateau& p, int joueur, int prof, int32_t alpha, int32_t beta) {
    assert(alpha < beta);
    assert(prof >= 0);
    assert(-infini <= alpha && beta <= infini);

    // Step 1. Count the node; now and then, look whether the search must stop.
    ++noeuds_;
    if (doitSArreter())
        return 0;

    // Step 2. A finished game, the last ply, or a side without a move: the position is its value.
    const int32_t signe = joueur == haut ? 1 : -1;
    if (prof == 0 || (sommeRangee(p.rangees[rangee(haut)]) == 0 && p.ecart != 0))
        return signe * valeurFeuille(p);
    const tenfants enfants = coupsJoues(p, joueur);
    if (enfants.nb == 0)
        return signe * p.ecart;
    if (prof == 1)
        return meilleureFeuille(enfants, signe, beta);

    // Step 3. The table: a value for this very depth may settle the node; a best move found at
    // any depth is tried first.
    const bool avec_table = prof >= prof_table;
    tcle cle;
    uint8_t coup_table = pas_de_coup;
    if (avec_table) {
        cle = cleDe(p, joueur);
        if (const tentree* e = table_.trouver(cle)) {
            coup_table = e->coup();
            if (e->prof == prof && suffit(*e, alpha, beta))
                return e->valeur;
        }
        if (prof - 1 >= prof_table)
            for (int i = 0; i < enfants.nb; ++i)
                table_.precharger(cleDe(enfants.liste[i].plateau, adversaire(joueur)));
    }

    // Step 4. The moves, most promising first: the first with the full window, the others with a
    // null window that only asks whether they beat alpha, searched again when they do.
    const std::array<uint8_t, nb_colonnes> ordre = ordonner(enfants, coup_table);
    const int32_t alpha_depart = alpha;
    int32_t meilleur = -infini;
    uint8_t coup_meilleur = pas_de_coup;
    for (int i = 0; i < enfants.nb; ++i) {
        const tenfant& e = enfants.liste[ordre[i]];
        const int autre = adversaire(joueur);
        int32_t v;
        if (i == 0) {
            v = -chercher(e.plateau, autre, prof - 1, -beta, -alpha);
        } else {
            v = -chercher(e.plateau, autre, prof - 1, -alpha - 1, -alpha);
            // A fail-soft v > alpha is a lower bound: the true value is above v - 1.
            if (v > alpha && v < beta && !arrete_)
                v = -chercher(e.plateau, autre, prof - 1, -beta, -(v - 1));
        }
        if (arrete_)
            return 0;
        if (v > meilleur) {
            meilleur = v;
            coup_meilleur = e.colonne;
            if (v > alpha)
                alpha = v;
        }
        if (alpha >= beta)
            break;
    }
    assert(-gagne <= meilleur && meilleur <= gagne);

    // Step 5. Write once, at the end of the node. When every move failed low their values are
    // only bounds, so the move the table knew is kept.
    if (avec_table) {
        const tborne borne = borneDe(meilleur, alpha_depart, beta);
        const bool garder = borne == tborne::superieure && coup_table != pas_de_coup;
        table_.ranger(cle, prof, meilleur, borne, garder ? coup_table : coup_meilleur);
    }
    return meilleur;
}
