// The board window with its real searches, driven faster than a person: new games, moves, undo,
// closing, the hint, the analysis and the review turned on and off in quick succession while the
// computer, the hint, the analysis and the review search. Nothing an earlier request finds may land
// in the game on the board: each hint and analysis shown is of the position on the board, the list
// follows the game, and once everything is quiet every judgement is the literal search's for that
// game's move. Run under the sanitizers too, where the threads' races would show.
#include "fixture.h"

#include "computer/hint.h"
#include "computer/review.h"
#include "windows/board/history_window.h"
#include "windows/board/move_model.h"

#include <QAction>

#include <random>

class FlowStressTest : public QObject {
    Q_OBJECT

  private slots:
    void commandsInQuickSuccessionNeverMixTwoGames();
};

namespace {

constexpr int profondeur = 3;

void verifierCoherence(TForm2& form2) {
    if (const std::optional<tcase> c = form2.conseilAffiche()) {
        QCOMPARE(c->rangee, rangee(joueur));
        QVERIFY(coupPermis(c->colonne));
    }
    if (const std::optional<tvaleurs_racine> v = form2.analyseAffichee()) {
        const tcoups& meilleurs = v->analyse.meilleursCoups;
        for (int i = 0; i < meilleurs.nb_coups; ++i)
            QVERIFY(coupPermis(colonneDuJoueur(meilleurs.coups[i], joueur)));
    }
    const tderoulement& flux = form2.flux();
    QVERIFY(flux.jugements().size() <= flux.coupsDeLaRevue().size());
    if (form2.historique->isVisible())
        QCOMPARE(form2.historique->modele->rowCount(),
                 int(coupsJoues().size() + coupsARetablir().size()) + 1);
}

} // namespace

void FlowStressTest::commandsInQuickSuccessionNeverMixTwoGames() {
    tfenetresDeTest f;
    std::mt19937 hasard(51);
    f.ouvrirContreOrdinateur(true, profondeur);
    f.form2.menu.historique->trigger();
    for (int pas = 0; pas < 400; ++pas) {
        switch (hasard() % 10) {
        case 0:
            if (hasard() % 3 != 0) // a new game one time in thirty: the games grow long enough
                break;
            if (hasard() % 4 == 0) {
                f.form2.menu.nouvelle_partie->trigger();
            } else {
                f.form2.close();
                f.ouvrirContreOrdinateur(hasard() % 2 == 0, profondeur);
            }
            break;
        case 1:
        case 2:
        case 3:
            if (f.form2.isVisible())
                f.form2.flux().jouerCase(tcase{int(hasard() % 6), rangee(joueur)});
            break;
        case 4:
            f.form2.menu.annuler->trigger();
            break;
        case 5:
            f.form2.menu.conseil->trigger();
            break;
        case 6:
            f.form2.menu.analyse->toggle();
            break;
        case 7:
            if (f.form2.flux().revueVoulue())
                f.form2.flux().arreterRevue();
            else
                f.form2.menu.revoir->trigger();
            break;
        case 8:
            f.form2.menu.retablir->trigger();
            break;
        case 9:
            f.form2.menu.historique->trigger();
            break;
        }
        // Some answers come before the next command, some after.
        QTest::qWait(int(hasard() % 3));
        verifierCoherence(f.form2);
        if (QTest::currentTestFailed())
            return qWarning("at step %d", pas);
    }
    if (!f.form2.isVisible())
        f.ouvrirContreOrdinateur(true, profondeur);
    f.form2.menu.revoir->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!f.form2.reflechit() && !f.form2.flux().revueEnCours() &&
                                 !f.form2.analyseEnCours() && !f.form2.chercheConseil(),
                             120000);
    verifierCoherence(f.form2);
    const tderoulement& flux = f.form2.flux();
    QCOMPARE(flux.jugements().size(), flux.coupsCourants());
    qInfo("%zu moves judged at the end", flux.jugements().size());
    QCOMPARE(flux.coupsDeLaRevue(), coupsDeLaPartie(*partieJouee()));
    for (std::size_t i = 0; i < flux.jugements().size(); ++i)
        QCOMPARE(flux.jugements()[i], jugerCoupLitteral(flux.coupsDeLaRevue()[i], profondeur));
    f.form2.close();
}

QTEST_MAIN(FlowStressTest)
#include "flow_stress_test.moc"
