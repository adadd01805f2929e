// How long keeping the game in progress takes a move with the real writer: the store's writer
// thread, one transaction a move at synchronous=FULL, timed from the request to its report on the
// window's thread, over 1,000 moves (ten games of 100). Built with the tests but not run by them,
// since a time says nothing certain on a shared machine: run it by hand as `store_bench`. It
// writes in Qt's test folders, never the player's library.
#include "windows/library/library.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("grenalo-store-bench");
    QStandardPaths::setTestModeEnabled(true);
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(dossier).removeRecursively();
    using namespace bibliotheque;
    std::vector<double> durees;
    {
        tbibliotheque bibliotheque(dossier + "/bibliotheque.sqlite");
        bibliotheque.attendre();
        if (bibliotheque.etat() != tetat::prete) {
            std::fprintf(stderr, "the library did not open\n");
            return 1;
        }
        std::mt19937 hasard(1);
        tdemandeEnCours demande;
        demande.premier_coup = QDateTime::currentDateTime();
        demande.partie.contre_ordinateur = true;
        demande.partie.profondeur = 8;
        qint64 id = nouvelIdEnCours();
        for (quint64 coup = 0; coup < 1000; ++coup) {
            if (coup % 100 == 0) {
                demande.partie.coups.clear();
                id = nouvelIdEnCours();
            }
            demande.partie.coups.push_back(uint8_t(hasard() % 6));
            QEventLoop boucle;
            bool echec = false;
            const auto lien = QObject::connect(&bibliotheque, &tbibliotheque::enCoursFait, &boucle,
                                               [&](qint64, quint64, const tfaitEnCours& fait) {
                                                   echec = fait.raison.has_value();
                                                   boucle.quit();
                                               });
            const auto debut = std::chrono::steady_clock::now();
            bibliotheque.demanderEnCours(id, coup, demande);
            boucle.exec();
            durees.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                    .count());
            QObject::disconnect(lien);
            if (echec) {
                std::fprintf(stderr, "a write failed\n");
                return 1;
            }
        }
    }
    std::sort(durees.begin(), durees.end());
    std::printf("game in progress, 1000 moves, one transaction each: median %.3f ms, 90th "
                "percentile %.3f ms, max %.3f ms\n",
                durees[500], durees[900], durees.back());
    QDir(dossier).removeRecursively();
    return 0;
}
