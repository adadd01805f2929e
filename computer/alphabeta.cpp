#include "computer/alphabeta.h"

#include "computer/empty_row.h"

#include <algorithm>
#include <cassert>

namespace recherche_rapide {

namespace {

// Looking at the stop requests costs shared reads; every few thousand nodes is well within the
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

// A move's merit without the table, in the high bits, its index in the low three: the largest
// key names the best move, and no key is 0.
inline uint32_t cleSansTable(const tenfant& e, int i) {
    return ((uint32_t(e.prises) << 7) + (127u - e.graines)) << 3 | uint32_t(i);
}

// The move the table remembers first, then captures, larger first, then fewer seeds first: moves
// that take are the ones that change a value, and small sowings keep the position quiet. The
// first move settles most nodes that can be settled, so the order is found one move at a time.
class tordre {
  public:
    tordre(const tenfants& enfants, uint8_t coup_table) {
        const int nb = enfants.nb;
        for (int i = 0; i < nb; ++i)
            cles_[i] = cleSansTable(enfants.liste[i], i);
        if (coup_table != pas_de_coup)
            for (int i = 0; i < nb; ++i)
                if (enfants.liste[i].colonne == coup_table)
                    cles_[i] += 1u << 17;
    }

    // The index of the best move not yet given; merits are never 0, so 0 marks a move given or
    // no move. All six keys are looked at: a loop of a varying length mispredicts its end.
    int suivant() {
        uint32_t meilleure = 0;
        for (int i = 0; i < nb_colonnes; ++i)
            meilleure = std::max(meilleure, cles_[i]);
        const int i = int(meilleure & 7);
        cles_[i] = 0;
        return i;
    }

  private:
    std::array<uint32_t, nb_colonnes> cles_{};
};

// Four plies above the leaves, a move's value is at most the score it leaves plus what the
// mover's next move can take: the reply and the last move only take from the mover. When that
// does not pass alpha, the move needs no search, and `plafond` bounds its value. On the hard
// positions at depth 20, 6 % fewer nodes, and about 2 % less time.
template <tbareme bareme, int joueur>
bool inutileAQuatre(const tplateau& apres, int32_t alpha, int32_t& plafond) {
    constexpr int autre = adversaire(joueur);
    if constexpr (bareme == tbareme::ordinateur) {
        if (finPossibleAQuatre<joueur>(apres))
            return false;
    } else if (!plafondSurATroisOuQuatrePourLeJoueur<joueur>(apres)) {
        return false;
    }
    const int32_t score = (joueur == haut ? 1 : -1) * apres.ecart;
    if (score > alpha)
        return false;
    plafond = score + int32_t(prisesAuPlusApresReponse<joueur>(apres.rangees[rangee(autre)],
                                                               apres.rangees[rangee(joueur)]));
    return plafond <= alpha;
}

// Two plies above the leaves, a move that does not lift the mover's score above alpha cannot
// raise alpha: the reply only takes seeds (captures are never negative), so the move is worth at
// most the score it leaves, unless the game can end where the valuation gives the mover more
// than its lead: for the computer's, the reply emptying its row; for the player's value, the
// opponent without a seed. Such a move needs no reply searched; `borne`, the score it leaves for
// the mover, bounds its value.
template <tbareme bareme, int joueur>
inline bool futile(const tplateau& apres, int32_t alpha, int32_t& borne) {
    constexpr int32_t signe = joueur == haut ? 1 : -1;
    borne = signe * apres.ecart;
    if constexpr (bareme == tbareme::ordinateur)
        return borne <= alpha && !hautPeutSeVider(apres.rangees[rangee(haut)]);
    else
        return borne <= alpha && plafondSurADeuxPourLeJoueur<joueur>(apres);
}

// The mover's value of the position its move led to, at the last ply. For the player's value the
// opponent, to move there, ends the game when its row is empty, which only a move put aside
// leaves, and the mover collects its own row.
template <tbareme bareme, int joueur> inline int32_t valeurApresCoup(const tplateau& apres) {
    constexpr int32_t signe = joueur == haut ? 1 : -1;
    if constexpr (bareme == tbareme::ordinateur) {
        return signe * valeurFeuille(apres);
    } else {
        const int32_t reste = apres.rangees[rangee(adversaire(joueur))] == 0
                                  ? int32_t(sommeRangee(apres.rangees[rangee(joueur)]))
                                  : 0;
        return signe * apres.ecart + reste;
    }
}

// Whether the lower bound on a move's value that counts only the reply's captures holds two or
// three plies above the leaves.
template <tbareme bareme, int joueur, int plis> constexpr bool plancherSur(const tplateau& apres) {
    if constexpr (bareme == tbareme::joueur)
        return plancherSurPourLeJoueur<joueur>(apres);
    else if constexpr (plis == 2)
        return !finPossibleADeux<joueur>(apres);
    else
        return !finPossibleATrois<joueur>(apres);
}

// Whether the upper bound on a move's value that counts only the mover's captures holds three
// plies above the leaves.
template <tbareme bareme, int joueur> constexpr bool plafondSurATrois(const tplateau& apres) {
    if constexpr (bareme == tbareme::joueur)
        return plafondSurATroisOuQuatrePourLeJoueur<joueur>(apres);
    else
        return !finPossibleATrois<joueur>(apres);
}

} // namespace

bool tmoteur::doitSArreter() {
    if (--avant_controle_ == 0) {
        avant_controle_ = noeuds_entre_controles;
        if (arret_.load(std::memory_order_relaxed) || abandon_.load(std::memory_order_relaxed))
            arrete_ = true;
    }
    return arrete_;
}

// One ply above the leaves each move's value is known as soon as it is played, so the moves are
// played without being kept. A move put aside counts only when no other move exists.
template <tbareme bareme, int joueur>
int32_t tmoteur::meilleureFeuille(const tplateau& p, int32_t beta) {
    int32_t meilleur = -infini;
    int32_t meilleur_de_cote = -infini;
    tenfant e;
    for (int c = 0; c < nb_colonnes; ++c) {
        const uint32_t n = graines(p, joueur, c);
        if (n == 0)
            continue;
        ++noeuds_;
        const bool de_cote = jouerPuits<joueur>(p, c, n, e);
        const int32_t v = valeurApresCoup<bareme, joueur>(e.plateau);
        if (de_cote) {
            meilleur_de_cote = std::max(meilleur_de_cote, v);
        } else if (v > meilleur) {
            meilleur = v;
            if (v >= beta)
                break;
        }
    }
    return meilleur > -infini ? meilleur : meilleur_de_cote;
}

// Two plies above the leaves, where most interior nodes are, chercherPour's step 4 without the
// table and at a lower cost. Most of these nodes are settled by a bound before any reply is
// played: so each move is looked at as soon as it is played, and the first whose score, less
// the most the reply can take, reaches beta cuts the node before the other pits are sown (on
// the hard positions at depth 20, 13 % less time than finding the same cut after all the moves
// were played and ordered). The moves that cannot raise alpha at the start are settled then too.
// The others are searched in chercherPour's order, their replies by an inlined copy of
// chercherPour's first steps: a move futile for the first alpha is futile for every later one,
// and alpha only rises when a move is searched. A reply's value needs no second search (see
// below), which spares nodes only in a wide window.
template <tbareme bareme, int joueur>
int32_t tmoteur::chercherADeux(const tplateau& p, int32_t alpha, int32_t beta) {
    static_assert(prof_table > 2, "no table two plies above the leaves");
    constexpr int autre = adversaire(joueur);
    constexpr int32_t signe = joueur == haut ? 1 : -1;

    // Each move as it is played: settled when futile, cutting at once when the reply cannot take
    // enough to bring it below beta, kept for the search otherwise. The moves put aside are
    // handled as coupsJoues does; a helper shared with it, handing each move to a function as
    // it is played, cost 2 % of the search's time.
    tenfants enfants;
    std::array<uint32_t, nb_colonnes> cles;
    int nb = 0;
    int32_t meilleur = -infini;
    const auto examiner = [&](const tenfant& e) {
        int32_t v;
        if (futile<bareme, joueur>(e.plateau, alpha, v)) {
            meilleur = std::max(meilleur, v); // v, the score after the move, bounds its value
            return false;
        }
        // The reply takes at most what prisesAuPlus says: when the score left less that still
        // reaches beta, the move cuts without its replies played.
        const int32_t plancher = v - int32_t(prisesAuPlus<autre>(e.plateau.rangees[rangee(joueur)],
                                                                 e.plateau.rangees[rangee(autre)]));
        if (plancher >= beta && plancherSur<bareme, joueur, 2>(e.plateau)) {
            meilleur = std::max(meilleur, plancher);
            return true;
        }
        cles[nb] = cleSansTable(e, nb);
        ++nb;
        return false;
    };
    std::array<tenfant, nb_colonnes> de_cote;
    int nb_joues = 0;
    int nb_de_cote = 0;
    for (int c = 0; c < nb_colonnes; ++c) {
        const uint32_t n = graines(p, joueur, c);
        if (n == 0)
            continue;
        tenfant& e = enfants.liste[nb];
        if (jouerPuits<joueur>(p, c, n, e)) {
            de_cote[nb_de_cote++] = e;
            continue;
        }
        ++nb_joues;
        if (examiner(e))
            return meilleur;
    }
    if (nb_joues == 0) // only moves put aside: they are played then
        for (int i = 0; i < nb_de_cote; ++i) {
            enfants.liste[nb] = de_cote[i];
            if (examiner(enfants.liste[nb]))
                return meilleur;
        }

    // chercherPour one ply above the leaves, written out here so that the compiler inlines it.
    const auto repondre = [this](const tplateau& q, int32_t beta_reponse) -> int32_t {
        ++noeuds_;
        if (doitSArreter())
            return 0;
        if constexpr (bareme == tbareme::ordinateur) {
            if (sommeRangee(q.rangees[rangee(haut)]) == 0 && q.ecart != 0)
                return -signe * valeurFeuille(q);
            if (sommeRangee(q.rangees[rangee(autre)]) == 0)
                return -signe * q.ecart;
        } else if (q.rangees[rangee(autre)] == 0) {
            return valeurDeFinPour(q, autre);
        }
        return meilleureFeuille<bareme, autre>(q, beta_reponse);
    };
    for (int reste = nb; reste > 0; --reste) {
        uint32_t cle = 0;
        int j = 0;
        for (int k = 0; k < nb; ++k)
            if (cles[k] > cle) {
                cle = cles[k];
                j = k;
            }
        cles[j] = 0;
        const tenfant& e = enfants.liste[cle & 7];
        int32_t v;
        if (futile<bareme, joueur>(e.plateau, alpha, v)) {
            meilleur = std::max(meilleur, v);
            continue;
        }
        // One ply above the leaves only beta counts: a reply that fails to reach it means all
        // replies were played, so the value is exact and needs no second search.
        v = -repondre(e.plateau, -alpha);
        if (arrete_)
            return 0;
        meilleur = std::max(meilleur, v);
        alpha = std::max(alpha, v);
        if (alpha >= beta)
            break;
    }
    return meilleur;
}

// Three plies above the leaves, chercherPour's step 4 with bounds on captures: a move's value lies
// between the score it leaves less what the reply can take, and that score plus what the mover's
// last move can take. A move whose least value reaches beta cuts the node; a move whose greatest
// value does not pass alpha needs no search. (On the hard positions at depth 16, with the cut two
// plies above the leaves, 10 % fewer instructions than without these bounds.) Most of these
// nodes cut on such a bound, so it is found as each move is played, and then the other pits are
// never sown. The cut test depends on beta alone and is made once, at the move's sowing; the test
// against alpha is made when the move's turn comes, since alpha rises. The other moves are
// searched in chercherPour's order.
template <tbareme bareme, int joueur>
int32_t tmoteur::chercherATrois(const tplateau& p, int32_t alpha, int32_t beta) {
    static_assert(prof_table > 3, "no table three plies above the leaves");
    constexpr int autre = adversaire(joueur);
    constexpr int32_t signe = joueur == haut ? 1 : -1;

    tenfants enfants;
    std::array<uint32_t, nb_colonnes> cles{};
    int nb = 0;
    int32_t meilleur = -infini;
    // Whether the move's least value reaches beta: then it cuts the node.
    const auto coupe = [&](const tenfant& e) {
        const int32_t score = signe * e.plateau.ecart;
        if (score < beta || !plancherSur<bareme, joueur, 3>(e.plateau))
            return false;
        const int32_t plancher =
            score - int32_t(prisesAuPlus<autre>(e.plateau.rangees[rangee(joueur)],
                                                e.plateau.rangees[rangee(autre)]));
        if (plancher < beta)
            return false;
        meilleur = plancher;
        return true;
    };
    std::array<tenfant, nb_colonnes> de_cote;
    int nb_de_cote = 0;
    for (int c = 0; c < nb_colonnes; ++c) {
        const uint32_t n = graines(p, joueur, c);
        if (n == 0)
            continue;
        tenfant& e = enfants.liste[nb];
        if (jouerPuits<joueur>(p, c, n, e)) {
            de_cote[nb_de_cote++] = e;
            continue;
        }
        if (coupe(e))
            return meilleur;
        cles[nb] = cleSansTable(e, nb);
        ++nb;
    }
    if (nb == 0) // only moves put aside: they are played then
        for (; nb < nb_de_cote; ++nb) {
            enfants.liste[nb] = de_cote[nb];
            if (coupe(enfants.liste[nb]))
                return meilleur;
            cles[nb] = cleSansTable(enfants.liste[nb], nb);
        }

    for (int i = 0; i < nb; ++i) {
        uint32_t cle = 0;
        for (int k = 0; k < nb_colonnes; ++k)
            cle = std::max(cle, cles[k]);
        const int j = int(cle & 7);
        cles[j] = 0;
        const tenfant& e = enfants.liste[j];
        // A move whose greatest value does not pass alpha needs no search.
        const int32_t score = signe * e.plateau.ecart;
        if (score <= alpha && plafondSurATrois<bareme, joueur>(e.plateau)) {
            const int32_t plafond =
                score + int32_t(prisesAuPlusApresReponse<joueur>(
                            e.plateau.rangees[rangee(autre)], e.plateau.rangees[rangee(joueur)]));
            if (plafond <= alpha) {
                meilleur = std::max(meilleur, plafond);
                continue;
            }
        }
        int32_t v;
        if (i == 0) {
            v = -chercherPour<bareme, autre>(e.plateau, 2, -beta, -alpha);
        } else {
            v = -chercherPour<bareme, autre>(e.plateau, 2, -alpha - 1, -alpha);
            if (v > alpha && v < beta && !arrete_)
                v = -chercherPour<bareme, autre>(e.plateau, 2, -beta, -(v - 1));
        }
        if (arrete_)
            return 0;
        meilleur = std::max(meilleur, v);
        alpha = std::max(alpha, v);
        if (alpha >= beta)
            break;
    }
    return meilleur;
}

int32_t tmoteur::chercher(const tplateau& p, int joueur, int prof, int32_t alpha, int32_t beta) {
    if (bareme_ == tbareme::joueur)
        return joueur == haut ? chercherPour<tbareme::joueur, haut>(p, prof, alpha, beta)
                              : chercherPour<tbareme::joueur, bas>(p, prof, alpha, beta);
    return joueur == haut ? chercherPour<tbareme::ordinateur, haut>(p, prof, alpha, beta)
                          : chercherPour<tbareme::ordinateur, bas>(p, prof, alpha, beta);
}

template <tbareme bareme, int joueur>
int32_t tmoteur::chercherPour(const tplateau& p, int prof, int32_t alpha, int32_t beta) {
    constexpr int autre = adversaire(joueur);
    assert(alpha < beta);
    assert(prof >= 0);
    assert(-infini <= alpha && beta <= infini);

    // Step 1. Count the node; now and then, look whether the search must stop.
    ++noeuds_;
    if (doitSArreter())
        return 0;

    // Step 2. A finished game, the last ply, or a side without a move: the position is its value.
    // The player's value tests the end first, the last ply included.
    constexpr int32_t signe = joueur == haut ? 1 : -1;
    if constexpr (bareme == tbareme::ordinateur) {
        if (prof == 0 || (sommeRangee(p.rangees[rangee(haut)]) == 0 && p.ecart != 0))
            return signe * valeurFeuille(p);
        if (sommeRangee(p.rangees[rangee(joueur)]) == 0)
            return signe * p.ecart;
    } else {
        if (p.rangees[rangee(joueur)] == 0)
            return valeurDeFinPour(p, joueur);
        if (prof == 0)
            return signe * p.ecart;
    }
    if (prof == 1)
        return meilleureFeuille<bareme, joueur>(p, beta);
    if (prof == 2)
        return chercherADeux<bareme, joueur>(p, alpha, beta);
    if (prof == 3)
        return chercherATrois<bareme, joueur>(p, alpha, beta);
    tenfants enfants;
    coupsJoues<joueur>(p, enfants);

    // Step 3. The table: a value for this very depth may settle the node; a best move found at
    // any depth is tried first. Among threads sharing the search, the node is marked as being
    // searched.
    const bool avec_table = prof >= prof_table;
    tcle cle;
    uint8_t coup_table = pas_de_coup;
    const bool partage = occupes_ != nullptr && prof >= prof_partage;
    if (avec_table) {
        cle = cleDe(p, joueur);
        tentree e;
        if (table_.trouver(cle, e)) {
            coup_table = e.coup;
            if (e.prof == prof && suffit(e, alpha, beta))
                return e.valeur;
        }
        if (prof - 1 >= prof_table)
            for (int i = 0; i < enfants.nb; ++i)
                table_.precharger(cleDe(enfants.liste[i].plateau, autre));
    }
    // Given back at each return below.
    tcle cle_marquee;
    const bool marque = occupes_ != nullptr && prof >= prof_partage - 1 &&
                        occupes_->prendre(cle_marquee = avec_table ? cle : cleDe(p, joueur));

    // Step 4. The moves, most promising first: the first with the full window, the others with a
    // null window that only asks whether they beat alpha, searched again when they do. Four plies
    // above the leaves, a bound on captures settles some moves without a search. A move other
    // than the first that another thread is searching waits until the others have been searched.
    tordre ordre(enfants, coup_table);
    const int32_t alpha_depart = alpha;
    int32_t meilleur = -infini;
    uint8_t coup_meilleur = pas_de_coup;
    // Searches a move; true when the node is settled (cut, or the search stopped).
    const auto essayer = [&](const tenfant& e, bool premier) __attribute__((always_inline)) {
        int32_t v;
        if (premier) {
            v = -chercherPour<bareme, autre>(e.plateau, prof - 1, -beta, -alpha);
        } else {
            v = -chercherPour<bareme, autre>(e.plateau, prof - 1, -alpha - 1, -alpha);
            // A fail-soft v > alpha is a lower bound: the true value is above v - 1.
            if (v > alpha && v < beta && !arrete_)
                v = -chercherPour<bareme, autre>(e.plateau, prof - 1, -beta, -(v - 1));
        }
        if (arrete_)
            return true;
        if (v > meilleur) {
            meilleur = v;
            coup_meilleur = e.colonne;
            if (v > alpha)
                alpha = v;
        }
        return alpha >= beta;
    };
    if (!partage) {
        for (int i = 0; i < enfants.nb; ++i) {
            const tenfant& e = enfants.liste[ordre.suivant()];
            int32_t v;
            if (prof == 4 && inutileAQuatre<bareme, joueur>(e.plateau, alpha, v)) {
                meilleur = std::max(meilleur, v);
                continue;
            }
            if (essayer(e, i == 0))
                break;
        }
    } else {
        // Far from the leaves (no bound on captures here), the moves that another thread is
        // searching come last.
        std::array<uint8_t, nb_colonnes> reportes;
        int nb_reportes = 0;
        bool regle = false;
        for (int i = 0; i < enfants.nb && !regle; ++i) {
            const int j = ordre.suivant();
            if (i > 0 && occupes_->occupe(cleDe(enfants.liste[j].plateau, autre)))
                reportes[nb_reportes++] = uint8_t(j);
            else
                regle = essayer(enfants.liste[j], i == 0);
        }
        for (int k = 0; k < nb_reportes && !regle; ++k)
            regle = essayer(enfants.liste[reportes[k]], false);
    }
    if (marque)
        occupes_->rendre(cle_marquee);
    if (arrete_)
        return 0;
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

} // namespace recherche_rapide
