// The progress and exercise windows over a library of a dozen games, to look at them as a person
// does (under Xvfb with a window manager, for screenshots), run by hand:
//   progress_demo FOLDER
// fills FOLDER/bibliotheque.sqlite, when it is new, with twelve random games against the computer
// at depths 4 and 6, each reviewed by the review itself, then shows "Progrès" and "Exercices".
#include "progress_fixture.h"

#include "windows/library/library.h"
#include "windows/library_windows/exercises_dialog.h"
#include "windows/library_windows/progress_dialog.h"
#include "windows/progress/notebook_worker.h"

#include <QApplication>
#include <QFileInfo>

using namespace essai_progres;

namespace {

void remplir(const QString& chemin) {
    bibliotheque::tbase base(chemin);
    base.ouvrir();
    const std::atomic<bool> arret{false};
    const QDateTime debut = QDateTime::currentDateTime().addDays(-30);
    for (uint32_t i = 0; i < 12; ++i) {
        const tpartieEnregistree p = partie(500 + i, true, i % 3 == 2 ? 6 : 4, i % 2 == 1);
        trevue revue;
        const std::vector<tjugement> j = revue.revoir(coupsDeLaPartie(p), p.profondeur, arret);
        ajouter(base, p, debut.addDays(int(2 * i)), &j);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const QString chemin = QString::fromLocal8Bit(argv[1]) + "/bibliotheque.sqlite";
    if (!QFileInfo::exists(chemin))
        remplir(chemin);
    bibliotheque::tbibliotheque bibliotheque(chemin);
    bibliotheque.attendre();
    QCoreApplication::processEvents();
    progres::tcarnetEnFond carnet(chemin);
    progres::tfenetreProgres progres(bibliotheque);
    progres.move(0, 0);
    progres.show();
    progres::trechercheExercice recherche;
    progres::tfenetreExercices exercices(carnet, recherche);
    exercices.move(780, 0);
    exercices.show();
    return application.exec();
}
