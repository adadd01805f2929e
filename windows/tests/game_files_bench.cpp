// How long the keeper takes to keep a game of 200 moves, flush to disk included, from the change
// to the file on disk: the program keeps it after every move, on the writer's thread, so it must
// stay far below a frame (16 ms). Built with the tests but not run by them, since a time says
// nothing certain on a shared machine: run it by hand as `game_files_bench [runs]`. It writes in
// Qt's test folders, never the player's games.
#include "rules/game.h"
#include "rules/testing/saved_games.h"
#include "windows/files/game_files.h"
#include "windows/files/interrupted_games.h"
#include "windows/files/keeper.h"

#include <QCoreApplication>
#include <QDir>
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
    QDir(tpartiesInterrompues::dossier()).removeRecursively();
    QDir().mkpath(tpartiesInterrompues::dossier());
    // Two states of the game in turn, so that each is a change to write: the keeper skips a
    // game its file holds already.
    const tpartieEnregistree partie = *partieEnCours();
    tpartieEnregistree autre = partie;
    autre.a_retablir.pop_back();
    std::vector<double> durees;
    {
        tgardien gardien;
        QString raison;
        QObject::connect(&gardien, &tgardien::message, [&raison](const QString& m) { raison = m; });
        for (int i = 0; i < essais; ++i) {
            const auto debut = std::chrono::steady_clock::now();
            gardien.suivre({1, false, false, true, i % 2 == 0 ? partie : autre, std::nullopt});
            gardien.ecrivain().attendre();
            QCoreApplication::processEvents();
            if (!raison.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(raison));
                return 1;
            }
            durees.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                    .count());
        }
    } // the keeper lets its locks go
    std::sort(durees.begin(), durees.end());
    std::printf("kept game of 200 moves (%zu bytes), %d writes: median %.3f ms, 90th percentile "
                "%.3f ms, max %.3f ms\n",
                ecrirePartie(partie).size(), essais, durees[durees.size() / 2],
                durees[durees.size() * 9 / 10], durees.back());
    QDir(tpartiesInterrompues::dossier()).removeRecursively();
    return 0;
}
