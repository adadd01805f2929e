// Many whole games of clicks at random points of the board, between two people and against the
// computer, with every message answered at once: no seed is ever lost or made, and every game
// that finishes says its result once and brings the start window back.
#include "fixture.h"

#include <random>

class GameSoakTest : public QObject {
    Q_OBJECT

  private slots:
    void randomClicksPlayWholeGames_data();
    void randomClicksPlayWholeGames();
};

void GameSoakTest::randomClicksPlayWholeGames_data() {
    QTest::addColumn<bool>("contre_ordinateur");
    QTest::addRow("two people") << false;
    QTest::addRow("against the computer at depth 2") << true;
}

void GameSoakTest::randomClicksPlayWholeGames() {
    QFETCH(bool, contre_ordinateur);
    constexpr int parties = 25;
    constexpr int clics_par_partie = 3000;
    tfenetresDeTest f;
    std::mt19937 hasard(contre_ordinateur ? 2 : 1);
    std::uniform_int_distribution<int> x(0, f.form2.PaintBox1->width() - 1);
    std::uniform_int_distribution<int> y(0, f.form2.PaintBox1->height() - 1);
    int finies = 0;

    for (int partie = 0; partie < parties; ++partie) {
        f.enregistreur.messages.clear();
        if (contre_ordinateur)
            f.ouvrirContreOrdinateur(partie % 2 == 0, 2);
        else
            f.ouvrirDeuxPersonnes();
        QTRY_VERIFY(!f.form2.reflechit());
        QCOMPARE(grainesEnJeu(), nb_graines_total);

        for (int clic = 0; clic < clics_par_partie && f.form2.isVisible(); ++clic) {
            f.cliquer(QPoint(x(hasard), y(hasard)));
            QTRY_VERIFY(!f.form2.reflechit());
            QCOMPARE(grainesEnJeu(), nb_graines_total);
        }

        if (f.form2.isVisible()) {
            f.form2.close();
            QCOMPARE(f.resultats(), 0);
        } else {
            QCOMPARE(f.resultats(), 1);
            ++finies;
        }
        QVERIFY(f.departRevenu());
    }
    qInfo("%d of %d games finished", finies, parties);
    QVERIFY(finies > parties / 2);
}

QTEST_MAIN(GameSoakTest)
#include "game_soak_test.moc"
