// The root of the computer's search. The turn needs the best value with its moves and the value
// just below it with its moves; a move valued lower still is never chosen, so once two values are
// known a move is first tested with a null window against the second-best value and valued exactly
// only when it reaches it. The machine's threads share the work, all reading and writing the one
// table: each takes the next root move not yet valued, and a thread without a move left joins the
// move the fewest threads work on; threads on one move spread over its tree, each leaving for
// later the moves that another is searching (see toccupes). Shallower searches come first: they
// cost little and leave in the table the best moves that make the next one cut early, and their
// root values order the root moves of the next and are the first guesses of their exact values. The
// windows' analysis values every root move exactly, each from its value at the last depth, and
// then follows the first best move down a line of best moves, one null-window test a move. A
// review values the move played exactly, then tests each other move against the best value known
// and values exactly only those that reach it.
#include "computer/search.h"

#include "computer/alphabeta.h"
#include "computer/transposition.h"

#include <algorithm>
#include <cassert>
#include <ctime>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace recherche_rapide {
namespace {

// The best and second-best values met so far, and their moves. The moves are kept as sets of
// columns, one bit each, which list themselves in increasing order without a sort.
class tclassement {
  public:
    bool uneValeur() const { return max_ != pas_de_valeur; }
    bool deuxValeurs() const { return max2_ != pas_de_valeur; }
    int32_t max() const { return max_; }
    int32_t max2() const { return max2_; }

    void ajouter(uint8_t colonne, int32_t v) {
        const unsigned bit = 1u << colonne;
        if (v > max_) {
            max2_ = max_;
            seconds_ = meilleurs_;
            max_ = v;
            meilleurs_ = bit;
        } else if (v == max_) {
            meilleurs_ |= bit;
        } else if (v > max2_) {
            max2_ = v;
            seconds_ = bit;
        } else if (v == max2_) {
            seconds_ |= bit;
        }
    }

    tanalyse analyse() const {
        tanalyse a;
        a.max = max_;
        a.meilleursCoups = liste(meilleurs_);
        a.max2 = max2_;
        a.meilleursCoups2 = liste(seconds_);
        return a;
    }

  private:
    static tcoups liste(unsigned colonnes) {
        tcoups l;
        for (int c = 0; c < nb_colonnes; ++c)
            if (colonnes >> c & 1)
                ajouterCoup(l, c);
        return l;
    }

    int32_t max_ = pas_de_valeur;
    unsigned meilleurs_ = 0;
    int32_t max2_ = pas_de_valeur;
    unsigned seconds_ = 0;
};

// A move of the computer at the root, and what the last depth said of it: its value, or an upper
// bound of it when it fell below the second-best value.
struct tracine {
    tenfant enfant;
    int32_t note = 0;
};

// The computer's value of a root move, the person to reply, within (alpha, beta).
int32_t valeurRacine(tmoteur& moteur, const tracine& r, int prof, int32_t alpha, int32_t beta) {
    return -moteur.chercher(r.enfant.plateau, bas, prof, -beta, -alpha);
}

// The exact value of a root move, at least `minimum` (-infini when nothing is known), found by
// null-window passes from a guess, the move's value at the last depth: each pass asks only
// whether the value reaches a bound, which cuts far more than a wide window, and the table carries
// what one pass learnt to the next. Values move little from one depth to the next, so two passes
// usually settle it. On the hard positions this searches about 8 % fewer nodes than one pass
// with the whole window.
int32_t valeurExacte(tmoteur& moteur, const tracine& r, int prof, int32_t minimum, int32_t devine) {
    int32_t plancher = minimum; // the value is at least this
    int32_t plafond = infini;   // and at most this
    int32_t essai = std::clamp(devine, plancher, plafond);
    while (plancher < plafond) {
        const int32_t seuil = essai == plancher ? essai + 1 : essai; // is the value >= seuil?
        const int32_t v = valeurRacine(moteur, r, prof, seuil - 1, seuil);
        if (moteur.arrete())
            return 0;
        if (v < seuil) // fail-soft: v bounds the value on the side it fell
            plafond = v;
        else
            plancher = v;
        essai = v;
    }
    return plancher;
}

// What a depth's root moves need: for the turn, the best and second-best values and their moves;
// for the windows' analysis, every move's exact value; for a review, the exact value of the move
// played (the first root move) and the best value with every move that reaches it.
enum class tbesoin { tour, tout, revue };

// The root moves of one depth, handed out to the threads that value them (thread 0 is the calling
// thread, the others its helpers), and what their values say so far. The value a move is tested
// against (the second-best value for the turn, the best for a review) only grows as values come
// in, so a move found below it stays below it, whichever thread finishes first. A thread that finds
// no move left joins the move that the fewest threads work on rather than wait: the first to finish
// values the move and the others abandon it. So a thread that the system puts aside never holds up
// the search, and at the end of a depth every thread works.
class tpartage {
  public:
    // For a review, the move played is racines[0].
    tpartage(std::span<tracine> racines, std::span<std::atomic<bool>> abandons, tbesoin besoin)
        : racines_(racines), abandons_(abandons), besoin_(besoin),
          tenues_(abandons.size(), aucune) {}

    // A move for thread `fil` to value, what the last depth said of it, and the value it is
    // tested against (pas_de_valeur when it is to be valued exactly); false when nothing is left
    // to do.
    bool prendre(int fil, tracine*& r, int32_t& seuil, int32_t& devine) {
        const std::lock_guard verrou(m_);
        lacher(fil);
        abandons_[fil] = false;
        int i = aucune;
        if (suivante_ < int(racines_.size()) && !mieuxVautAider()) {
            i = suivante_++;
        } else {
            for (int j = 0; j < int(racines_.size()); ++j)
                if (!faites_[j] && sur_[j] > 0 && (i == aucune || sur_[j] < sur_[i]))
                    i = j;
            if (i == aucune)
                return false;
        }
        tenues_[fil] = i;
        ++sur_[i];
        r = &racines_[i];
        devine = r->note;
        seuil = seuilDe(i);
        return true;
    }

    void rendreValeur(int fil, tracine& r, int32_t v) {
        const std::lock_guard verrou(m_);
        if (!terminer(fil, r))
            return;
        r.note = v;
        classement_.ajouter(r.enfant.colonne, v);
    }

    void rendreBorne(int fil, tracine& r, int32_t borne) {
        const std::lock_guard verrou(m_);
        if (terminer(fil, r))
            r.note = borne;
    }

    // Every move valued: the classement is final.
    bool complet() {
        const std::lock_guard verrou(m_);
        return std::count(faites_.begin(), faites_.end(), true) == std::ssize(racines_);
    }

    tclassement classement() {
        const std::lock_guard verrou(m_);
        return classement_;
    }

  private:
    static constexpr int aucune = -1;

    // The turn values exactly only the moves that reach the second-best value, the review the move
    // played and those that reach the best value; the analysis, every move.
    int32_t seuilDe(int i) const {
        switch (besoin_) {
        case tbesoin::tour:
            return classement_.deuxValeurs() ? classement_.max2() : pas_de_valeur;
        case tbesoin::revue:
            return i > 0 && classement_.uneValeur() ? classement_.max() : pas_de_valeur;
        case tbesoin::tout:
            break;
        }
        return pas_de_valeur;
    }

    // While a move is being valued and the value to test against is not known, a new move could
    // only be valued exactly, where it will mostly need no more than a null-window test once that
    // value is known: a thread then rather joins a move being valued.
    bool mieuxVautAider() const {
        if (besoin_ == tbesoin::tout)
            return false;
        const bool seuil_connu =
            besoin_ == tbesoin::tour ? classement_.deuxValeurs() : classement_.uneValeur();
        const int avant_seuil = besoin_ == tbesoin::tour ? 2 : 1;
        if (suivante_ < avant_seuil || seuil_connu)
            return false;
        for (int j = 0; j < suivante_; ++j)
            if (sur_[j] > 0 && !faites_[j])
                return true;
        return false;
    }

    void lacher(int fil) {
        if (tenues_[fil] != aucune)
            --sur_[tenues_[fil]];
        tenues_[fil] = aucune;
    }

    // Marks the move valued and tells the other threads that work on it to give it up; false
    // when another thread was first.
    bool terminer(int fil, const tracine& r) {
        const int i = int(&r - racines_.data());
        lacher(fil);
        if (faites_[i])
            return false;
        faites_[i] = true;
        for (std::size_t autre = 0; autre < tenues_.size(); ++autre)
            if (tenues_[autre] == i)
                abandons_[autre] = true;
        return true;
    }

    std::mutex m_;
    std::span<tracine> racines_;
    std::span<std::atomic<bool>> abandons_;
    tbesoin besoin_;
    int suivante_ = 0;
    std::vector<int> tenues_;            // the move each thread works on
    std::array<int, nb_colonnes> sur_{}; // the threads that work on each move
    std::array<bool, nb_colonnes> faites_{};
    tclassement classement_;
};

// Values root moves until none is left: exactly while the value to test against is not known (or
// never, as the partage says), then only after a null-window test has shown the move reaches it.
void valoriser(tmoteur& moteur, tpartage& partage, int fil, int prof,
               const std::atomic<bool>& arret) {
    tracine* r = nullptr;
    int32_t seuil = pas_de_valeur;
    int32_t devine = 0;
    while (partage.prendre(fil, r, seuil, devine)) {
        moteur.reprendre();
        int32_t v;
        if (seuil != pas_de_valeur) {
            const int32_t borne = valeurRacine(moteur, *r, prof, seuil - 1, seuil);
            if (moteur.arrete()) {
                if (arret.load())
                    return;
                continue; // the other thread valued the move first
            }
            if (borne < seuil) {
                partage.rendreBorne(fil, *r, borne);
                continue;
            }
            v = valeurExacte(moteur, *r, prof, borne, devine); // borne is a lower bound
        } else {
            v = valeurExacte(moteur, *r, prof, -infini, devine);
        }
        if (moteur.arrete()) {
            if (arret.load())
                return;
            continue;
        }
        partage.rendreValeur(fil, *r, v);
    }
}

// The processor time the calling thread has used, in seconds; 0 where it cannot be read.
double tempsDuFil() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
#endif
    return 0;
}

// Below this depth helper threads cost more to start than they save.
constexpr int prof_a_deux = 10;

// Searching every depth in turn costs more than the order it teaches; one depth in four, ending
// at the depth asked for, costs the least on the benchmark's positions.
constexpr int pas_d_approfondissement = 4;

int premiereProfondeur(int prof) {
    return prof == 0 ? 0 : (prof - 1) % pas_d_approfondissement + 1;
}

// The threads of one analysis: the calling thread's engine and its helpers', sharing the table
// and the positions being searched.
class tequipe {
  public:
    tequipe(ttable& table, const std::atomic<bool>& arret, int nb_fils, tbareme bareme)
        : arret_(arret), abandons_(std::size_t(nb_fils)),
          occupes_(nb_fils > 1 ? std::make_unique<toccupes>() : nullptr) {
        for (int fil = 0; fil < nb_fils; ++fil)
            moteurs_.push_back(
                std::make_unique<tmoteur>(table, arret, abandons_[fil], occupes_.get(), bareme));
    }

    // Values the root moves at depth d as `besoin` asks (for a review, racines[0] is the move
    // played), then sorts them best first, the move played kept first; false when the search was
    // stopped. Helpers the system refuses are done without: the calling thread alone can value
    // every move.
    bool valoriserProfondeur(std::span<tracine> racines, int d, tbesoin besoin,
                             tclassement& classement) {
        tpartage partage(racines, abandons_, besoin);
        std::vector<double> temps(moteurs_.size(), 0.0);
        const auto travailler = [&](int fil) {
            const double debut = tempsDuFil();
            valoriser(*moteurs_[fil], partage, fil, d, arret_);
            temps[fil] = tempsDuFil() - debut;
        };
        {
            std::vector<std::jthread> aides;
            if (d >= prof_a_deux)
                for (int fil = 1; fil < int(moteurs_.size()); ++fil)
                    try {
                        aides.emplace_back(travailler, fil);
                    } catch (const std::system_error&) {
                        break;
                    }
            travailler(0);
        } // the helpers have finished here
        secondes_critiques_ += *std::max_element(temps.begin(), temps.end());
        if (!partage.complet())
            return false;
        classement = partage.classement();
        const auto premier = besoin == tbesoin::revue ? racines.begin() + 1 : racines.begin();
        std::stable_sort(premier, racines.end(),
                         [](const tracine& x, const tracine& y) { return x.note > y.note; });
        return true;
    }

    // The calling thread's engine, ready for a search of its own.
    tmoteur& moteur() {
        moteurs_[0]->reprendre();
        return *moteurs_[0];
    }
    double secondesCritiques() const { return secondes_critiques_; }
    uint64_t noeuds() const {
        uint64_t n = 0;
        for (const auto& m : moteurs_)
            n += m->noeuds();
        return n;
    }

  private:
    const std::atomic<bool>& arret_;
    std::vector<std::atomic<bool>> abandons_;
    std::unique_ptr<toccupes> occupes_; // 32 KiB, only where threads share the search
    std::vector<std::unique_ptr<tmoteur>> moteurs_;
    double secondes_critiques_ = 0;
};

// The line below a root move worth `valeur` to the computer at depth prof: at each position, the
// first move whose value is the position's value. Knowing the value, one null-window search tells
// whether a move reaches it, and the table still holds most of what the root's searches learnt,
// so the line costs little beside them. By the computer's valuation the table's best move is
// tried first; by the player's value the moves are tried in increasing column order, so that the
// line, and the game's end it may show, do not depend on what the threads left in the table.
// Appends nothing more once the search is stopped. Returns the position the line ends on and who
// is to move there.
std::pair<tplateau, int> prolongerLigne(tmoteur& moteur, const ttable& table, const tenfant& racine,
                                        int32_t valeur, int prof, std::vector<uint8_t>& ligne) {
    tplateau p = racine.plateau;
    int joueur = bas;
    int32_t v = -valeur; // the position's value for the side to move
    const bool par_colonnes = moteur.bareme() == tbareme::joueur;
    for (int reste = prof; reste > 0; --reste) {
        if (par_colonnes ? p.rangees[rangee(joueur)] == 0
                         : sommeRangee(p.rangees[rangee(haut)]) == 0 && p.ecart != 0)
            break; // the game is over
        tenfants coups;
        coupsJoues(p, joueur, coups);
        if (!par_colonnes) {
            tentree e;
            const uint8_t coup_table = table.trouver(cleDe(p, joueur), e) ? e.coup : pas_de_coup;
            std::stable_partition(coups.liste.begin(), coups.liste.begin() + coups.nb,
                                  [&](const tenfant& x) { return x.colonne == coup_table; });
        }
        const int autre = adversaire(joueur);
        int i = 0;
        for (; i < coups.nb; ++i) {
            // Every move is worth at most v to the mover, so the reply's value is at least -v:
            // the move is a best one when it is at most -v.
            const int32_t w = moteur.chercher(coups.liste[i].plateau, autre, reste - 1, -v, -v + 1);
            if (moteur.arrete())
                return {p, joueur};
            if (w <= -v)
                break;
        }
        if (i == coups.nb) // no move: the side to move has no seed
            break;
        ligne.push_back(coups.liste[i].colonne);
        p = coups.liste[i].plateau;
        joueur = autre;
        v = -v;
    }
    return {p, joueur};
}

// By the player's value, the top row's final margin where the line ends the game: the side to
// move there has no seed, and each player collects their own row.
std::optional<int32_t> finDeLaLigne(const tplateau& p, int joueur) {
    if (p.rangees[rangee(joueur)] != 0)
        return std::nullopt;
    return p.ecart + int32_t(sommeRangee(p.rangees[rangee(haut)])) -
           int32_t(sommeRangee(p.rangees[rangee(bas)]));
}

// The computer's moves in `position`, in increasing column order.
std::span<tracine> racinesDe(const tjeu& position, std::array<tracine, nb_colonnes>& racines) {
    tenfants coups;
    coupsJoues(versPlateau(position), haut, coups);
    for (int i = 0; i < coups.nb; ++i)
        racines[i].enfant = coups.liste[i];
    return {racines.data(), std::size_t(coups.nb)};
}

} // namespace
} // namespace recherche_rapide

using namespace recherche_rapide;

trecherche::trecherche() : trecherche(taille_table_par_defaut) {}

trecherche::trecherche(std::size_t octets_table, int nb_fils, tbareme bareme)
    : table_(std::make_unique<ttable>(octets_table)), nb_fils_(std::clamp(nb_fils, 1, fils_max)),
      bareme_(bareme) {
    assert(1 <= nb_fils && nb_fils <= fils_max);
}

trecherche::~trecherche() = default;

int trecherche::filsParDefaut() {
    return std::clamp(int(std::thread::hardware_concurrency()), 1, fils_max);
}

tanalyse trecherche::analyser(const tjeu& position, int32_t prof, const std::atomic<bool>& arret) {
    assert(prof >= 0);
    if (!representable(position)) // never met in a game: too many seeds for the packed board
        return analyseLitterale(position, prof, bareme_);
    tanalyse a;
    if (arret.load())
        return a;

    std::array<tracine, nb_colonnes> racines;
    const std::span<tracine> vue = racinesDe(position, racines);

    table_->nouvelleRecherche();
    tequipe equipe(*table_, arret, nb_fils_, bareme_);
    tclassement classement;
    for (int d = premiereProfondeur(prof); d <= prof; d += pas_d_approfondissement) {
        const bool fini = equipe.valoriserProfondeur(vue, d, tbesoin::tour, classement);
        a.noeuds = equipe.noeuds();
        a.secondes_critiques = equipe.secondesCritiques();
        if (!fini)
            return a;
    }
    const uint64_t noeuds = a.noeuds;
    a = classement.analyse();
    a.utilisable = true;
    a.noeuds = noeuds;
    a.secondes_critiques = equipe.secondesCritiques();
    return a;
}

tvaleurs_racine trecherche::analyserTout(const tjeu& position, int32_t prof,
                                         const std::atomic<bool>& arret, const trapport& rapport,
                                         ttete_de_ligne tete) {
    assert(prof >= 0);
    tvaleurs_racine r;
    if (!representable(position)) { // never met in a game: too many seeds for the packed board
        r = valeursLitterales(position, prof, tete, bareme_);
        if (rapport)
            rapport(r);
        return r;
    }
    std::array<tracine, nb_colonnes> racines;
    const std::span<tracine> vue = racinesDe(position, racines);
    for (const tracine& racine : vue)
        r.jouable[racine.enfant.colonne] = true;

    table_->nouvelleRecherche();
    tequipe equipe(*table_, arret, nb_fils_, bareme_);
    tvaleurs_racine trouvees = r;
    for (int d = premiereProfondeur(prof); d <= prof; d += pas_d_approfondissement) {
        if (arret.load())
            break;
        tclassement classement;
        if (!equipe.valoriserProfondeur(vue, d, tbesoin::tout, classement))
            break;
        trouvees.analyse = classement.analyse();
        trouvees.analyse.utilisable = true;
        for (const tracine& racine : vue)
            trouvees.valeurs[racine.enfant.colonne] = racine.note;
        trouvees.ligne.clear();
        trouvees.finDeLigne.reset();
        const tcoups& meilleurs = trouvees.analyse.meilleursCoups;
        if (meilleurs.nb_coups > 0) {
            const uint8_t premier =
                meilleurs.coups[tete == ttete_de_ligne::premier ? 0 : meilleurs.nb_coups - 1];
            const tracine& racine = *std::ranges::find_if(
                vue, [&](const tracine& x) { return x.enfant.colonne == premier; });
            trouvees.ligne.push_back(premier);
            const auto [fin, qui] = prolongerLigne(equipe.moteur(), *table_, racine.enfant,
                                                   racine.note, d, trouvees.ligne);
            if (arret.load())
                break;
            if (bareme_ == tbareme::joueur)
                trouvees.finDeLigne = finDeLaLigne(fin, qui);
        }
        trouvees.profondeur = d;
        trouvees.complete = d == prof;
        trouvees.analyse.noeuds = equipe.noeuds();
        trouvees.analyse.secondes_critiques = equipe.secondesCritiques();
        r = trouvees;
        if (rapport)
            rapport(r);
    }
    r.analyse.noeuds = equipe.noeuds();
    r.analyse.secondes_critiques = equipe.secondesCritiques();
    return r;
}

tvaleurs_revue trecherche::revoirCoup(const tjeu& position, uint8_t colonne, int32_t prof,
                                      const std::atomic<bool>& arret) {
    assert(prof >= 0);
    tvaleurs_revue revue;
    if (!representable(position)) { // never met in a game: too many seeds for the packed board
        const tvaleurs_racine r =
            valeursLitterales(position, prof, ttete_de_ligne::premier, bareme_);
        assert(r.jouable[colonne]);
        revue.joue = r.valeurs[colonne];
        revue.analyse = r.analyse;
        revue.complete = true;
        return revue;
    }
    std::array<tracine, nb_colonnes> racines;
    const std::span<tracine> vue = racinesDe(position, racines);
    const auto joue =
        std::ranges::find_if(vue, [&](const tracine& r) { return r.enfant.colonne == colonne; });
    assert(joue != vue.end()); // the move played is a legal move
    if (joue == vue.end())
        return revue;
    std::rotate(vue.begin(), joue, joue + 1);

    table_->nouvelleRecherche();
    tequipe equipe(*table_, arret, nb_fils_, bareme_);
    tclassement classement;
    for (int d = premiereProfondeur(prof); d <= prof; d += pas_d_approfondissement)
        if (!equipe.valoriserProfondeur(vue, d, tbesoin::revue, classement)) {
            revue.analyse.noeuds = equipe.noeuds();
            return revue;
        }
    revue.joue = vue[0].note;
    const tanalyse trouvee = classement.analyse();
    revue.analyse.max = trouvee.max;
    revue.analyse.meilleursCoups = trouvee.meilleursCoups;
    revue.analyse.utilisable = true;
    revue.analyse.noeuds = equipe.noeuds();
    revue.analyse.secondes_critiques = equipe.secondesCritiques();
    revue.complete = true;
    return revue;
}

void trecherche::nouvellePartie() {
    table_->vider();
}
