// The review off the windows' thread, as the flow drives it: asked to stop, it gives way within a
// second even in the middle of a deep search, and says nothing more of the review it stopped.
// Qt's core only, no display.
#include "computer/review.h"
#include "rules/legal_moves.h"
#include "rules/move.h"
#include "windows/flow/reviewing.h"

#include <QElapsedTimer>
#include <QtTest>

#include <random>

namespace {

// The moves of a game of random legal moves from the start, as the review is given them.
std::vector<tcoupAJuger> partieAuHasard(int nb_coups, unsigned graine) {
    std::mt19937 hasard(graine);
    tjeu jeu{};
    for (auto& r : jeu.tableau)
        r.fill(4);
    std::vector<tcoupAJuger> coups;
    int qui = bas;
    for (int n = 0; n < nb_coups && nombreGraines(jeu.tableau, uint8_t(qui)) > 0; ++n) {
        const tcoups permis = coupsPossibles(jeu, qui);
        const uint8_t colonne = uint8_t(permis.coups[hasard() % unsigned(permis.nb_coups)]);
        coups.push_back({qui, colonne, jeu});
        jeu = jouer(jeu, qui, colonne).jeu;
        qui = adversaire(qui);
    }
    return coups;
}

} // namespace

class ReviewingTest : public QObject {
    Q_OBJECT

  private slots:
    void aStoppedReviewGivesWayWithinASecondAndSaysNoMore();
};

void ReviewingTest::aStoppedReviewGivesWayWithinASecondAndSaysNoMore() {
    trevueEnFond revue;
    int annonces = 0;
    revue.surJugements = [&](treviseur::tnumero, const std::vector<tjugement>&, std::size_t) {
        ++annonces;
    };
    // At depth 20 a game of random moves takes many seconds to judge: the stop, once the first
    // moves are told, lands in the middle of a later move's search, long before the review could
    // end by itself.
    const std::vector<tcoupAJuger> coups = partieAuHasard(300, 7);
    QVERIFY(coups.size() >= 100);
    revue.lancer(coups, 20);
    QTRY_VERIFY_WITH_TIMEOUT(annonces > 0, 60000);
    QElapsedTimer montre;
    montre.start();
    revue.abandonner();
    revue.attendre();
    QVERIFY2(montre.elapsed() < 1000, qPrintable(QString::number(montre.elapsed()) + " ms"));
    const int avant = annonces;
    QCoreApplication::processEvents(); // any answer still queued would be delivered here
    QCOMPARE(annonces, avant);
}

QTEST_GUILESS_MAIN(ReviewingTest)
#include "reviewing_test.moc"
