// Timing the board window on long games, run by hand (QT_QPA_PLATFORM=offscreen, or under a window
// manager beside wmping). A time is a figure for notes, never a test.
//
//   history_bench [DEPTH]                    row 0 then the last row of a 2,000-move game chosen
//                                            in the list, the list and the analysis shown
//   history_bench ecrire MOVES DEPTH FILE    writes a long game between two people to FILE, or
//                                            with MOVES 0 a finished game against the computer
//   history_bench revue FILE                 opens FILE, shows the list, asks for the review and
//                                            times it until the program is idle, with the longest
//                                            time the window's thread spent on one event
//   history_bench analyse FILE               the window's thread's time for each analysis depth
//                                            of the position FILE ends on
//   history_bench montrer FILE [WHAT]        opens FILE in the window with its list and stays (for
//                                            wmping and screenshots); WHAT: `revue` reviews it,
//                                            `analyse` turns the analysis on, `demonstration`
//                                            starts a demonstration instead
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "rules/testing/saved_games.h"
#include "windows/board/Unit2.h"
#include "windows/board/board_menu.h"
#include "windows/board/history_window.h"
#include "windows/files/game_files.h"
#include "windows/flow/thinking.h"
#include "windows/program/application.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Every event the window's thread handles, timed; the searches' answers apart.
class tapplicationChronometree : public QApplication {
  public:
    using QApplication::QApplication;

    double plus_long_ms = 0;
    std::vector<double> reponses_ms; // each answer of a search, with all that follows it

    bool notify(QObject* receveur, QEvent* event) override {
        QElapsedTimer chrono;
        chrono.start();
        const bool fait = QApplication::notify(receveur, event);
        const double ms = double(chrono.nsecsElapsed()) / 1e6;
        plus_long_ms = std::max(plus_long_ms, ms);
        if (event->type() == QEvent::MetaCall && qobject_cast<treflexion*>(receveur))
            reponses_ms.push_back(ms);
        return fait;
    }
};

tpartieEnregistree lire(const char* chemin) {
    const auto lu = lireFichierPartie(QString::fromLocal8Bit(chemin));
    if (const QString* erreur = std::get_if<QString>(&lu)) {
        std::fprintf(stderr, "%s\n", qPrintable(*erreur));
        std::exit(2);
    }
    return std::get<tpartieEnregistree>(lu);
}

void attendreLeRepos(TForm2& form2) {
    while (form2.flux().revueEnCours() || form2.analyseEnCours() || form2.reflechit())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
}

int choisirDesLignes(int argc, char** argv) {
    constexpr std::size_t nb_coups = 2000;
    std::mt19937 hasard(1);
    jouerLonguePartie(nb_coups, hasard);
    tpartieEnregistree partie = *partieEnCours();
    partie.profondeur = argc > 1 ? std::atoi(argv[1]) : 14;

    tprogramme programme;
    TForm1 form1{programme};
    TForm2 form2{programme};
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

// A long game, or with MOVES 0 a finished game of random moves.
int ecrire(char** argv) {
    std::mt19937 hasard(1);
    tpartieEnregistree partie;
    if (std::atoi(argv[2]) == 0) {
        partie = partieTermineeAuHasard(hasard, true, false, 1);
    } else {
        jouerLonguePartie(std::size_t(std::atoi(argv[2])), hasard);
        partie = *partieEnCours();
    }
    partie.profondeur = std::atoi(argv[3]);
    if (const std::optional<QString> erreur =
            ecrireFichierPartie(QString::fromLocal8Bit(argv[4]), partie)) {
        std::fprintf(stderr, "%s\n", qPrintable(*erreur));
        return 2;
    }
    return 0;
}

int revoir(tapplicationChronometree& application, const char* chemin) {
    const tpartieEnregistree partie = lire(chemin);
    tprogramme programme;
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreur messages;
    form2.flux().commencerPartieChargee(partie);
    form2.menu.historique->trigger();
    attendreLeRepos(form2);
    application.plus_long_ms = 0;
    QElapsedTimer chrono;
    chrono.start();
    form2.menu.revoir->trigger(); // the key R
    attendreLeRepos(form2);
    const double s = double(chrono.nsecsElapsed()) / 1e9;
    std::printf("review of %zu moves at depth %d in the window: %.3f s, longest event %.1f ms\n",
                form2.flux().jugements().size(), partie.profondeur, s, application.plus_long_ms);
    return 0;
}

int analyser(tapplicationChronometree& application, const char* chemin) {
    const tpartieEnregistree partie = lire(chemin);
    tprogramme programme;
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreur messages;
    form2.flux().commencerPartieChargee(partie);
    form2.menu.historique->trigger();
    attendreLeRepos(form2);
    application.reponses_ms.clear();
    form2.menu.analyse->setChecked(true);
    attendreLeRepos(form2);
    const std::vector<double>& r = application.reponses_ms;
    std::printf("analysis of move %zu, %zu depths: each on the window's thread median %.3f ms, max "
                "%.3f ms\n",
                coupsJoues().size(), r.size(), mediane(r),
                r.empty() ? 0 : *std::max_element(r.begin(), r.end()));
    return 0;
}

int montrer(int argc, char** argv) {
    tprogramme programme;
    TForm1 form1{programme};
    TForm2 form2{programme};
    form1.show();
    const std::string quoi = argc > 3 ? argv[3] : "";
    if (quoi == "demonstration") {
        form1.menu.demonstration->trigger();
        return QApplication::exec();
    }
    programme.ouvrirFichier(QString::fromLocal8Bit(argv[2]));
    // A second for the window manager to map the windows and the pings to begin; the list opens
    // then, as a person would open it.
    QTimer::singleShot(1000, &form2, [&form2, quoi] {
        form2.menu.historique->trigger();
        if (quoi == "revue")
            form2.menu.revoir->trigger();
        else if (quoi == "analyse")
            form2.menu.analyse->setChecked(true);
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    tapplicationChronometree application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    presenterApplication();
    const std::string quoi = argc > 1 ? argv[1] : "";
    if (quoi == "ecrire" && argc > 4)
        return ecrire(argv);
    if (quoi == "revue" && argc > 2)
        return revoir(application, argv[2]);
    if (quoi == "analyse" && argc > 2)
        return analyser(application, argv[2]);
    if (quoi == "montrer" && argc > 2)
        return montrer(argc, argv);
    return choisirDesLignes(argc, argv);
}
