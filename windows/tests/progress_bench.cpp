// What an exercise's verdict costs when the stored judgement does not hold the pit played: the
// review's search of that one pit at the game's depth, on a fresh table as the exercise window
// starts with, and the best line asked for after it. Positions of bas from random games,
// run by hand: a time is a figure for notes, never a test.
//   progress_bench [depth] [positions]
// And what the windows read over a library of n reviewed games (in a temporary folder): the
// examination of every game (the writer's), the count of exercises due (the start window's), the
// keys of the exercises due and one exercise read (the exercise window's opening and each
// exercise shown), the counts and the curve (Progrès's).
//   progress_bench --bibliotheque n
#include "progress_fixture.h"

#include "rules/legal_moves.h"
#include "windows/progress/notebook.h"
#include "windows/progress/statistics.h"
#include "windows/progress/verdict.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace progres;

namespace {

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double secondesDepuis(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Five runs of f, the median in milliseconds.
template <class F> double medianeMs(F f) {
    std::vector<double> t;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        t.push_back(1000 * secondesDepuis(t0));
    }
    return mediane(t);
}

int mesurerBibliotheque(int n) {
    QTemporaryDir d;
    const QString chemin = essai_progres::cheminBase(d);
    {
        bibliotheque::tbase base(chemin);
        base.ouvrir();
        std::mt19937 hasard(1);
        const QDateTime t = QDateTime::currentDateTime().addDays(-n);
        for (int i = 0; i < n; ++i) {
            const tpartieEnregistree p =
                essai_progres::partie(uint32_t(i) + 1, true, 4 + i % 3 * 4);
            std::map<std::size_t, int32_t> pertes;
            for (const std::size_t r : essai_progres::rangsDe(p, bas, 40))
                pertes[r] = int32_t(hasard() % 8);
            const auto j = essai_progres::jugementsAvecPertes(p, pertes);
            essai_progres::ajouter(base, p, t.addDays(i), &j);
        }
    }
    progres::tcarnet carnet(chemin);
    carnet.ouvrir();
    const QDate jour = QDate::currentDate();
    const auto t0 = std::chrono::steady_clock::now();
    const int ajoutes = std::get<int>(carnet.examiner(jour));
    const double examen = secondesDepuis(t0);
    int dus = 0;
    const double compte = medianeMs([&] { dus = carnet.nombreAFaire(jour); });
    std::vector<progres::tcleExercice> cles;
    const double liste = medianeMs([&] { cles = carnet.clesAFaire(jour); });
    const double un =
        medianeMs([&] { (void)carnet.lireExercice(cles.back().partie, cles.back().rang); });
    bibliotheque::tbase base(chemin);
    base.ouvrir();
    const double progres_ms = medianeMs([&] {
        const auto lignes = base.lister();
        (void)progres::comptesParProfondeur(lignes);
        (void)progres::courbeDesPertes(lignes, 8);
    });
    std::printf("%d reviewed games, %d exercises (%d due): examined once in %.2f s; count due "
                "%.2f ms, keys of those due %.1f ms, one exercise read %.2f ms, Progrès's rows, "
                "counts and curve %.1f ms (medians of 5)\n",
                n, ajoutes, dus, examen, compte, liste, un, progres_ms);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string_view(argv[1]) == "--bibliotheque") {
        QCoreApplication application(argc, argv);
        return mesurerBibliotheque(std::atoi(argv[2]));
    }
    const int32_t profondeur = argc > 1 ? std::atoi(argv[1]) : 20;
    const int n = argc > 2 ? std::atoi(argv[2]) : 9;
    std::vector<double> verdicts, suites;
    const std::atomic<bool> arret{false};
    for (uint32_t graine = 1; int(verdicts.size()) < n; ++graine) {
        const tpartieEnregistree p = essai_progres::partie(graine, true, profondeur);
        const std::vector<std::size_t> rangs = essai_progres::rangsDe(p, bas, 8);
        if (rangs.size() < 8)
            continue;
        const tcoupAJuger coup = coupsDeLaPartie(p)[rangs[2 + graine % 6]];
        const tcoups permis = coupsPossibles(coup.avant, bas);
        if (permis.nb_coups < 2)
            continue;
        // A stored judgement that holds only the move played: the other pit is searched.
        tjugement j;
        ajouterCoup(j.meilleurs, coup.colonne);
        const texercice e{1, 0, profondeur, coup, j};
        const uint8_t autre = permis.coups[0] != coup.colonne ? permis.coups[0] : permis.coups[1];
        trevue revue;
        trecherche recherche(trecherche::taille_table_par_defaut, trecherche::filsParDefaut(),
                             tbareme::joueur);
        const auto t0 = std::chrono::steady_clock::now();
        const auto v = verdict(revue, e, autre, arret);
        const auto t1 = std::chrono::steady_clock::now();
        const auto suite = meilleureSuite(recherche, e, arret);
        const auto t2 = std::chrono::steady_clock::now();
        if (!v || suite.empty())
            return 1;
        verdicts.push_back(std::chrono::duration<double>(t1 - t0).count());
        suites.push_back(std::chrono::duration<double>(t2 - t1).count());
        std::printf("position %d: verdict %.3f s, best line %.3f s (%zu moves)\n",
                    int(verdicts.size()), verdicts.back(), suites.back(), suite.size());
    }
    std::printf("depth %d, %d positions, %d threads: verdict median %.3f s, max %.3f s; best "
                "line median %.3f s, max %.3f s\n",
                profondeur, n, trecherche::filsParDefaut(), mediane(verdicts),
                *std::max_element(verdicts.begin(), verdicts.end()), mediane(suites),
                *std::max_element(suites.begin(), suites.end()));
    return 0;
}
