// A move of 13 seeds with a capture, shown on the board as the program shows it with "Semailles
// animées" on, to look at and to time, run by hand under Xvfb with a window manager:
//   sowing_demo FOLDER [SECONDS [off]]
// opens a game (random moves from the start) where bas is to play 13 seeds that lap the board and
// take, writes FOLDER/NN-semailles-*.png (the screen around the board window) before the move, at
// its steps and after it, and FOLDER/etapes/*.png at every step; then, at the program's own pace,
// plays a demonstration with every move shown for SECONDS (12 by default), so that the window
// manager's answers can be measured meanwhile (../shared/tools/wmping PID 20 12), and prints how
// long each frame of the board took to draw. With `off`, the demonstration shows its moves at once,
// as without the option: the same measure on a loaded machine, for comparison. Its home folder
// should be a scratch one: the game is kept there as the program keeps it.
#include "computer/random.h"
#include "rules/current_game.h"
#include "rules/legal_moves.h"
#include "rules/replay.h"
#include "rules/sowing_steps.h"
#include "windows/board/Unit2.h"
#include "windows/board/board_menu.h"
#include "windows/drawing/paint_box.h"
#include "windows/files/game_files.h"
#include "windows/program/answers_qt.h"
#include "windows/program/application.h"
#include "windows/program/platform_qt.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

bool prend(const std::vector<tetape>& etapes) {
    return std::any_of(etapes.begin(), etapes.end(),
                       [](const tetape& e) { return e.genre == tgenre_etape::prise; });
}

// Random legal moves between two people until bas may play 13 seeds that take: the game, and the
// pit.
std::pair<tpartieEnregistree, int> partieATreizeGraines() {
    std::mt19937 hasard(13);
    for (;;) {
        tpartieEnregistree p;
        p.contre_ordinateur = false;
        p.commencer = true;
        p.profondeur = 6;
        trejeu r;
        for (int pli = 0; pli < 200; ++pli) {
            if (r.joueur() == bas)
                for (int c = 0; c < nb_colonnes; ++c)
                    if (r.jeu().tableau[1][c] == 13 && r.permis(uint8_t(c)) &&
                        prend(etapesCoup(r.jeu(), bas, uint8_t(c))))
                        return {p, c};
            const tcoups coups = coupsPossibles(r.jeu(), r.joueur());
            if (coups.nb_coups == 0)
                break;
            p.coups.push_back(coups.coups[hasard() % uint32_t(coups.nb_coups)]);
            if (r.jouerCoup(p.coups.back()) != tsuite::continue_partie)
                break;
        }
    }
}

// The screen around the board window, its frame included.
QImage ecranAutourDe(const QWidget& fenetre) {
    return fenetre.screen()->grabWindow(0).toImage().copy(fenetre.frameGeometry());
}

double milieu(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    const int secondes = argc > 2 ? std::clamp(atoi(argv[2]), 1, 600) : 12;
    const bool demonstration_animee = !(argc > 3 && QString(argv[3]) == "off");
    dossier.mkpath("etapes");
    traduireQt();
    presenterApplication();
    semerHasardDepuisHorloge();
    tprogramme programme;
    TForm1 Form1(programme);
    TForm2 Form2(programme);
    tfenetresQt fenetres(programme, Form1, Form2);
    treponsesQt reponses(programme, Form1, Form2);
    Form1.show();
    Form2.menu.semailles->setChecked(true);

    const auto [partie, colonne] = partieATreizeGraines();
    const QString fichier = dossier.filePath("treize.grenalo");
    if (ecrireFichierPartie(fichier, partie))
        return 1;
    programme.ouvrirFichier(fichier);

    // The screenshots come at a slow pace, so that grabbing the screen never hurries a step.
    tsemailles::pas = std::chrono::milliseconds(700);
    tsemailles::duree_max = std::chrono::minutes(1);
    // Which steps of the 17 (the lift, 13 seeds, 2 captures, the score) are kept apart, and under
    // which number: the lift, the first seed, the ends of both rows, the seed that passes over the
    // emptied pit, the last seed, both captures, the score.
    const std::map<std::size_t, std::pair<int, const char*>> gardees = {
        {0, {59, "leve"}},
        {1, {60, "premiere-graine"}},
        {6, {61, "fin-rangee-haut"}},
        {11, {62, "fin-rangee-bas"}},
        {12, {63, "par-dessus-le-trou-vide"}},
        {13, {64, "derniere-graine"}},
        {14, {65, "prise"}},
        {15, {66, "prise-en-arriere"}},
        {16, {67, "score"}},
    };
    bool en_images = true;
    std::vector<double> temps_ms;
    QObject::connect(&programme.flux(), &tderoulement::etapeSemailles, &Form2, [&] {
        // The frame drawn once more, timed: the window drew it just before.
        QElapsedTimer t;
        t.start();
        Form2.PaintBox1->repaint();
        temps_ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!en_images)
            return;
        const std::size_t rang = programme.flux().semailles().rang();
        const QImage image = ecranAutourDe(Form2);
        image.save(dossier.filePath(QString("etapes/%1.png").arg(rang, 2, 10, QChar('0'))));
        if (const auto g = gardees.find(rang); g != gardees.end())
            image.save(dossier.filePath(
                QString("%1-semailles-%2.png").arg(g->second.first).arg(g->second.second)));
    });

    QTimer::singleShot(2000, &Form2, [&] {
        ecranAutourDe(Form2).save(dossier.filePath("58-semailles-avant.png"));
        std::printf("bas plays column %d (pit %d) from %s\n", colonne, colonne + 1,
                    qPrintable(fichier));
        programme.flux().jouerCase(tcase{colonne, 1});
    });
    QObject::connect(&programme.flux(), &tderoulement::changement, &Form2, [&](tchangements quoi) {
        if (!en_images || !(quoi & tchangement::semailles) || programme.flux().montreUnCoup())
            return;
        en_images = false;
        QTimer::singleShot(300, &Form2, [&] {
            ecranAutourDe(Form2).save(dossier.filePath("68-semailles-apres.png"));
            std::printf("move of 13 seeds, %zu frames: median %.2f ms, max %.2f ms\n",
                        temps_ms.size(), milieu(temps_ms),
                        *std::max_element(temps_ms.begin(), temps_ms.end()));
            std::fflush(stdout);
            temps_ms.clear();
            // The program's own pace, a demonstration with every move shown.
            tsemailles::pas = std::chrono::milliseconds(120);
            tsemailles::duree_max = std::chrono::milliseconds(1500);
            Form2.menu.semailles->setChecked(demonstration_animee);
            programme.demonstration();
            QTimer::singleShot(secondes * 1000, &Form2, [&] {
                std::printf("demonstration, %zu frames: median %.2f ms, max %.2f ms\n",
                            temps_ms.size(), milieu(temps_ms),
                            temps_ms.empty() ? 0.0
                                             : *std::max_element(temps_ms.begin(), temps_ms.end()));
                std::fflush(stdout);
                application.exit(0);
            });
        });
    });
    return application.exec();
}
