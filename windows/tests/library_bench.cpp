// Timing the library, run by hand (QT_QPA_PLATFORM=offscreen): opening "Mes parties…" over a
// thousand games, a game committed, the background review's use of a core, and a library game's
// review shown on the board. Times are figures
// for notes, never a test. Everything happens in a fresh temporary folder.
#include "rules/testing/saved_games.h"
#include "windows/library/background_review.h"
#include "windows/library_windows/games_dialog.h"
#include "computer/review.h"
#include "rules/testing/recorder.h"
#include "windows/board/Unit2.h"
#include "windows/board/history_window.h"
#include "windows/program/application.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

#include <sys/resource.h>

using namespace bibliotheque;

namespace {

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double secondesDeCpu() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

tpartieEnregistree partie(uint32_t graine, int32_t profondeur) {
    std::mt19937 hasard(graine);
    return partieTermineeAuHasard(hasard, graine % 2 == 0, graine % 3 == 0, profondeur);
}

// "Mes parties…" with a dozen games of either mode, most of them reviewed by the background
// review, drawn into an image: library_bench --image FILE.png
int dessiner(const QString& fichier) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("bibliotheque.sqlite");
    {
        tbase base(chemin);
        base.ouvrir(true);
        const QDateTime debut = QDateTime::currentDateTime().addDays(-3);
        for (uint32_t g = 0; g < 12; ++g)
            base.ajouter(partie(g, 3 + int32_t(g % 3) * 2), debut.addSecs(3000 * g));
    }
    {
        trevueDeFond revue(chemin);
        QSignalSpy repos(&revue, &trevueDeFond::auRepos);
        revue.demarrer();
        repos.wait(60'000);
    }
    tbase base(chemin);
    base.ouvrir();
    tbibliotheque bibliotheque(chemin);
    QSignalSpy ouverte(&bibliotheque, &tbibliotheque::ouverte);
    ouverte.wait();
    treponsesAbsentes personne;
    tfenetreParties fenetre(bibliotheque, personne);
    fenetre.resize(1180, 420);
    fenetre.show();
    QCoreApplication::processEvents();
    return fenetre.grab().save(fichier) ? 0 : 1;
}

} // namespace

// A finished game of 60 moves at depth 20 opened for review in the board window, from the library:
// the time until the window shows its whole review, when the library holds no judgement of it (a
// search a move) and again once the board's review is stored there (none). library_bench
// --revue-au-plateau
int revueAuPlateau() {
    QStandardPaths::setTestModeEnabled(true);
    tpartieEnregistree jeu;
    for (uint32_t g = 1;; ++g) {
        std::mt19937 hasard(g);
        jeu = partieTermineeAuHasard(hasard, false, false, 20);
        if (coupsDeLaPartie(jeu).size() == 60)
            break;
    }
    const std::size_t total = coupsDeLaPartie(jeu).size();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("bibliotheque.sqlite");
    qint64 id = 0;
    {
        tbase base(chemin);
        base.ouvrir(true);
        id = std::get<qint64>(base.ajouter(jeu, QDateTime::currentDateTime()));
    }
    for (const bool rangee : {false, true}) {
        tenregistreur messages;
        tprogramme programme(chemin);
        TForm1 form1{programme};
        TForm2 form2{programme};
        programme.bibliotheque().attendre();
        QCoreApplication::processEvents();
        programme.revueDeFond().suspendre(); // out of the measure
        QSignalSpy rangees(&programme.bibliotheque(), &tbibliotheque::revueRangee);
        QElapsedTimer t;
        t.start();
        programme.revoirPartieDeLaBibliotheque(id);
        const tderoulement& flux = programme.flux();
        while (flux.jugements().size() < total || flux.revueEnCours())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
        (void)form2.historique->grab(); // the list, the curve and the summary painted
        std::printf("%s: %zu moves at depth 20, the whole review shown in %.3f s, %zu positions "
                    "searched\n",
                    rangee ? "the review stored in the library" : "nothing stored", total,
                    double(t.nsecsElapsed()) / 1e9, programme.revueDuPlateau().positionsCherchees());
        if (!rangee && !rangees.count() && !rangees.wait(30'000))
            return 1;
        programme.revueDeFond().reprendre();
    }
    return 0;
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    presenterApplication();
    if (argc > 2 && QByteArray(argv[1]) == "--image")
        return dessiner(QString::fromLocal8Bit(argv[2]));
    if (argc > 1 && QByteArray(argv[1]) == "--revue-au-plateau")
        return revueAuPlateau();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("bibliotheque.sqlite");
    const int nb_parties = argc > 1 ? std::atoi(argv[1]) : 1000;

    // A game committed, one transaction each, as the writer does.
    std::vector<double> ajouts;
    {
        tbase base(chemin);
        base.ouvrir(true);
        const QDateTime debut = QDateTime::currentDateTime().addDays(-400);
        for (int i = 0; i < nb_parties; ++i) {
            QElapsedTimer t;
            t.start();
            const qint64 id = std::get<qint64>(
                base.ajouter(partie(uint32_t(i), 2 + i % 12), debut.addSecs(600 * i)));
            ajouts.push_back(double(t.nsecsElapsed()) / 1e6);
            if (i % 3 == 0)
                base.finirRevue(id, methodeActuelle(), {20, 12, 9}, {20, 14, 6});
        }
    }
    std::printf("a game committed: median %.2f ms over %d\n", mediane(ajouts), nb_parties);

    // Mes parties opened, from nothing to the table shown; the first opening also opens the
    // window thread's connection.
    tbibliotheque bibliotheque(chemin);
    QSignalSpy ouverte(&bibliotheque, &tbibliotheque::ouverte);
    ouverte.wait();
    std::vector<double> ouvertures;
    for (int essai = 0; essai < 21; ++essai) {
        QElapsedTimer t;
        t.start();
        treponsesAbsentes personne;
        tfenetreParties fenetre(bibliotheque, personne);
        fenetre.show();
        QCoreApplication::processEvents();
        (void)fenetre.grab(); // painted once
        ouvertures.push_back(double(t.nsecsElapsed()) / 1e6);
        if (fenetre.table().model()->rowCount() != nb_parties)
            return 1;
    }
    std::printf("Mes parties with %d games: first %.1f ms, median %.1f ms over 21\n", nb_parties,
                ouvertures.front(), mediane(ouvertures));

    // The background review of games at depth 16 for ten seconds: this process's CPU time over
    // the wall time is the share of a core it takes.
    {
        QTemporaryDir autre;
        const QString chemin_revue = autre.filePath("bibliotheque.sqlite");
        tbase base(chemin_revue);
        base.ouvrir(true);
        for (uint32_t g = 0; g < 20; ++g)
            base.ajouter(partie(g, 16), QDateTime::currentDateTime().addSecs(g));
        trevueDeFond revue(chemin_revue);
        const double cpu = secondesDeCpu();
        QElapsedTimer t;
        t.start();
        revue.demarrer();
        QSignalSpy repos(&revue, &trevueDeFond::auRepos);
        repos.wait(10'000);
        const double mur = double(t.nsecsElapsed()) / 1e9;
        const double part = (secondesDeCpu() - cpu) / mur;
        const bool encore = revue.occupee();
        QElapsedTimer arret;
        arret.start();
        revue.suspendre();
        if (encore)
            repos.wait(10'000);
        std::printf("background review: %.2f of a core over %.1f s, %zu positions searched", part,
                    mur, revue.positionsCherchees());
        if (encore)
            std::printf("; stopped in %.1f ms", double(arret.nsecsElapsed()) / 1e6);
        std::printf("\n");
    }
    return 0;
}
