// How long writing the kept game takes, flush to disk included, for a game of 200 moves: the
// program writes it after every move, so it must stay far below a frame (16 ms). Built with the
// tests but not run by them, since a time says nothing certain on a shared machine: run it by hand
// as `game_files_bench [runs]`. It writes in Qt's test folders, never the player's kept game.
#include "rules/game.h"
#include "rules/testing/saved_games.h"
#include "windows/files/game_files.h"
#include "windows/tests/saved_files.h"

#include <QFile>

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

// 200 moves, 150 played and 50 of them taken back to be played again, against the computer.
bool partieDe200Coups(std::mt19937& hasard) {
    jouerPartie({true, false, 200, 50, 0, 12, 80}, hasard);
    const std::optional<tpartieEnregistree> p = partieEnCours();
    return p && p->coups.size() + p->a_retablir.size() == 200;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("grenalo");
    QStandardPaths::setTestModeEnabled(true);
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;

    std::mt19937 hasard(1);
    while (!partieDe200Coups(hasard)) {
    }
    std::vector<double> durees;
    for (int i = 0; i < essais; ++i) {
        const auto debut = std::chrono::steady_clock::now();
        if (const std::optional<QString> erreur = garderPartieEnCours()) {
            std::fprintf(stderr, "%s\n", qPrintable(*erreur));
            return 1;
        }
        durees.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                .count());
    }
    std::sort(durees.begin(), durees.end());
    std::printf("kept game of 200 moves (%zu bytes), %d writes: median %.3f ms, 90th percentile "
                "%.3f ms, max %.3f ms\n",
                ecrirePartie(*partieEnCours()).size(), essais, durees[durees.size() / 2],
                durees[durees.size() * 9 / 10], durees.back());
    QFile::remove(cheminPartieGardee());
    return 0;
}
