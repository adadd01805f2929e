// Timing the move list on a long game, run by hand: choosing row 0 of a game of 2,000 moves and
// then its last row, with the list and the analysis shown, as a person would click them. A time is
// a figure for notes, never a test.
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "rules/testing/saved_games.h"
#include "windows/board/Unit2.h"
#include "windows/board/board_menu.h"
#include "windows/board/history_window.h"
#include "windows/program/application.h"
#include "windows/start/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    presenterApplication();
    constexpr std::size_t nb_coups = 2000;
    std::mt19937 hasard(1);
    jouerLonguePartie(nb_coups, hasard);
    tpartieEnregistree partie = *partieEnCours();
    partie.profondeur = argc > 1 ? std::atoi(argv[1]) : 14;

    TForm1 form1;
    TForm2 form2{form1};
    tenregistreur messages;
    form2.flux().commencerPartieChargee(partie);
    form2.menu.analyse->setChecked(true);
    form2.menu.historique->trigger();
    QCoreApplication::processEvents();

    std::vector<double> vers_le_debut, vers_la_fin;
    for (int essai = 0; essai < 7; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        emit form2.historique->coupChoisi(0);
        vers_le_debut.push_back(double(chrono.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
        chrono.restart();
        emit form2.historique->coupChoisi(nb_coups);
        vers_la_fin.push_back(double(chrono.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    std::printf("move list of %zu moves, analysis at depth %d: row 0 median %.1f ms (max %.1f), "
                "last row median %.1f ms (max %.1f)\n",
                coupsJoues().size(), partie.profondeur, mediane(vers_le_debut),
                *std::max_element(vers_le_debut.begin(), vers_le_debut.end()), mediane(vers_la_fin),
                *std::max_element(vers_la_fin.begin(), vers_la_fin.end()));
    return coupsJoues().size() == nb_coups ? 0 : 1;
}
