// The search's answers at the depths people play, held to known exact answers: figures from an
// exact engine written apart from Grenalo, in the form grenalo-analyse prints. The search's
// signature says that the search changed; these say that it still gives the right answers, where
// the literal minimax is too slow to tell. Each position at each depth is asked of a fresh search
// with one thread, two and four (more threads than the machine's cores still share the work),
// and all of them of one search kept across positions and depths, deeper and shallower in turn
// as a game and its hints ask: what one search leaves in the table must never answer another.
#include "computer/search.h"
#include "computer/tests/known_answers.h"
#include "computer/tools/reading.h"
#include "computer/tools/writing.h"
#include "rules/testing/boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <map>
#include <set>

namespace {

// Lines of "position|depth|answer"; blank lines and # comments are skipped.
std::vector<tconnue> lireConnues(const char* chemin) {
    std::ifstream fichier(chemin);
    EXPECT_TRUE(fichier) << "cannot read " << chemin;
    std::vector<tconnue> connues;
    std::string texte;
    for (int numero = 1; std::getline(fichier, texte); ++numero) {
        if (texte.empty() || texte.starts_with('#'))
            continue;
        const std::size_t a = texte.find('|');
        const std::size_t b = a == std::string::npos ? a : texte.find('|', a + 1);
        if (b == std::string::npos) {
            ADD_FAILURE() << "line " << numero << ": expected position|depth|answer";
            continue;
        }
        const tligne position = lireLigne(std::string_view(texte).substr(0, a));
        int32_t prof = -1;
        const char* fin = texte.data() + b;
        const auto lu = std::from_chars(texte.data() + a + 1, fin, prof);
        if (position.genre != tligne::position || lu.ec != std::errc() || lu.ptr != fin) {
            ADD_FAILURE() << "line " << numero << ": bad position or depth";
            continue;
        }
        connues.push_back({numero, position.jeu, prof, texte.substr(b + 1)});
    }
    return connues;
}

} // namespace

const std::vector<tconnue>& connues() {
    static const std::vector<tconnue> c = lireConnues(GRENALO_VALEURS_CONNUES);
    return c;
}

const std::vector<tconnue>& connuesDuJoueur() {
    static const std::vector<tconnue> c = lireConnues(GRENALO_VALEURS_DU_JOUEUR);
    return c;
}

namespace {

// The depths a run compares. Debug and sanitizer builds search many times slower, and stop
// below the deepest.
#ifdef GRENALO_SLOW_BUILD
const std::vector<int32_t> profondeurs = {12, 16};
#else
const std::vector<int32_t> profondeurs = {12, 16, 20};
#endif

bool comparee(int32_t prof) {
    return std::find(profondeurs.begin(), profondeurs.end(), prof) != profondeurs.end();
}

void attendreConnue(trecherche& recherche, const tconnue& c) {
    const std::atomic<bool> jamais{false};
    EXPECT_EQ(ligneDeSortie(recherche.analyser(c.jeu, c.prof, jamais)), c.reponse)
        << "line " << c.ligne << ": " << decrire(c.jeu) << " at depth " << c.prof;
}

// A line lost or cut short would otherwise pass unnoticed.
TEST(KnownAnswers, AreThirtyPositionsEachAtDepthsTwelveSixteenAndTwenty) {
    using tpositions = std::set<std::string>;
    std::map<int32_t, tpositions> par_profondeur;
    for (const tconnue& c : connues())
        par_profondeur[c.prof].insert(decrire(c.jeu));
    const tpositions positions = par_profondeur[12];
    EXPECT_EQ(positions.size(), 30u);
    EXPECT_EQ(par_profondeur,
              (std::map<int32_t, tpositions>{{12, positions}, {16, positions}, {20, positions}}));
    EXPECT_EQ(connues().size(), 90u);
}

struct tessai {
    int32_t prof;
    int fils;
};

void PrintTo(const tessai& e, std::ostream* os) {
    *os << "depth " << e.prof << ", " << e.fils << " thread(s)";
}

class KnownAnswersAtOneDepth : public testing::TestWithParam<tessai> {};

TEST_P(KnownAnswersAtOneDepth, FromAFreshSearchForEachPosition) {
    int comparees = 0;
    for (const tconnue& c : connues()) {
        if (c.prof != GetParam().prof)
            continue;
        trecherche recherche(trecherche::taille_table_par_defaut, GetParam().fils);
        attendreConnue(recherche, c);
        ++comparees;
    }
    EXPECT_EQ(comparees, 30);
}

std::vector<tessai> essais() {
    std::vector<tessai> e;
    for (int32_t prof : profondeurs)
        for (int fils : {1, 2, 4})
            e.push_back({prof, fils});
    return e;
}

INSTANTIATE_TEST_SUITE_P(Depths, KnownAnswersAtOneDepth, testing::ValuesIn(essais()),
                         [](const auto& infos) {
                             return "depth_" + std::to_string(infos.param.prof) + "_threads_" +
                                    std::to_string(infos.param.fils);
                         });

// Each position at 16 plies, then 12, then 20, one position after the other: every search but
// the first meets a table filled by a deeper search and by a shallower one, of the same
// position and of the one before.
TEST(KnownAnswers, FromOneSearchKeptAcrossPositionsAndDepths) {
    std::vector<std::string> ordre;
    std::map<std::string, std::map<int32_t, const tconnue*>> par_position;
    for (const tconnue& c : connues()) {
        const std::string p = decrire(c.jeu);
        if (!par_position.contains(p))
            ordre.push_back(p);
        par_position[p][c.prof] = &c;
    }
    trecherche recherche(trecherche::taille_table_par_defaut, 1);
    int comparees = 0;
    for (const std::string& p : ordre)
        for (int32_t prof : {16, 12, 20})
            if (comparee(prof) && par_position[p].contains(prof)) {
                attendreConnue(recherche, *par_position[p][prof]);
                ++comparees;
            }
    EXPECT_EQ(comparees, 30 * int(profondeurs.size()));
}

} // namespace
