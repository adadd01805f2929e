// A game of the library set up on the board carries its id: its review starts from the judgements
// the library holds (a move judged there is never searched again, at the game's own depth), and a
// review finished on the board is stored in the library, where another copy of the program finds
// it. The programme without a window, the real library in a fresh folder; the library's own
// review in the background is held suspended, so that every judgement stored is the board's.
#include "computer/review.h"
#include "rules/game.h"
#include "rules/testing/recorder.h"
#include "rules/testing/saved_games.h"
#include "windows/library/database.h"
#include "windows/programme/programme.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace bibliotheque;

namespace {

tpartieEnregistree partieFinie(uint32_t graine, int32_t profondeur) {
    std::mt19937 hasard(graine);
    return partieTermineeAuHasard(hasard, graine % 2 == 0, false, profondeur);
}

// The literal judgements of the game's first n moves, at the game's depth.
std::vector<tjugement> jugementsLitteraux(const tpartieEnregistree& partie, std::size_t n) {
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie);
    std::vector<tjugement> j;
    for (std::size_t i = 0; i < std::min(n, coups.size()); ++i)
        j.push_back(jugerCoupLitteral(coups[i], partie.profondeur));
    return j;
}

// The child, another copy: what the library holds of the game's review, one line: the moves
// judged, then each player's moves summed up, or "-" before the review is finished.
int lireLaRevue(const QString& chemin, qint64 id) {
    tbase base(chemin);
    if (base.ouvrir() != tetat::prete)
        return 2;
    const std::optional<tligne> l = base.ligne(id);
    if (!l)
        return 3;
    QString ligne = QString::number(base.jugements(id, methodeActuelle()).size());
    for (const std::optional<tbilan>& b : {l->bilan_bas, l->bilan_haut})
        ligne +=
            b ? QString(" %1/%2/%3").arg(b->coups).arg(b->meilleurs).arg(b->perte) : QString(" -");
    std::puts(qPrintable(ligne));
    return 0;
}

struct tbanc {
    QTemporaryDir dossier;
    tenregistreur fenetres;
    tprogramme programme{dossier.filePath("bibliotheque.sqlite")};

    tbanc() {
        programme.bibliotheque().attendre();
        QCoreApplication::processEvents();
        programme.revueDeFond().suspendre();
    }
    ~tbanc() { programme.revueDeFond().reprendre(); }

    // The game in the library, with the judgements of its first moves stored; every move judged
    // is a finished review.
    qint64 ranger(const tpartieEnregistree& partie, const std::vector<tjugement>& jugements) {
        tbase base(programme.bibliotheque().chemin());
        if (base.ouvrir() != tetat::prete)
            qFatal("the library does not open");
        const qint64 id = std::get<qint64>(base.ajouter(partie, QDateTime::currentDateTime()));
        const std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie);
        base.ajouterJugements(id, methodeActuelle(), 0, jugements);
        if (jugements.size() == coups.size())
            base.finirRevue(id, methodeActuelle(), bilan(coups, jugements, bas),
                            bilan(coups, jugements, haut));
        return id;
    }
};

} // namespace

class LibraryReviewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QStandardPaths::setTestModeEnabled(true);
        reinitialiserEtat();
    }
    void aReviewedGameAtDepth20OpensReviewedAndSearchesNothing_data();
    void aReviewedGameAtDepth20OpensReviewedAndSearchesNothing();
    void onlyTheMovesTheLibraryLacksAreSearched_data();
    void onlyTheMovesTheLibraryLacksAreSearched();
    void aReviewFinishedOnTheBoardIsFoundByAnotherCopy();
    void aGameJustFinishedCarriesItsIdOnceTheLibraryHasItsRow();
};

// Stored judgements, here made up (every move played best, as the library's text says), are shown
// as they are: a search at depth 20 would find other values, and take minutes. The game is opened
// by its id (Mes parties), or as the library's newest ("Revoir la dernière partie" in a new run).
void LibraryReviewTest::aReviewedGameAtDepth20OpensReviewedAndSearchesNothing_data() {
    QTest::addColumn<bool>("la_derniere");
    QTest::addRow("by its id") << false;
    QTest::addRow("the library's newest") << true;
}
void LibraryReviewTest::aReviewedGameAtDepth20OpensReviewedAndSearchesNothing() {
    QFETCH(bool, la_derniere);
    tbanc b;
    const tpartieEnregistree partie = partieFinie(3, 20);
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie);
    std::vector<tjugement> stockes;
    for (const tcoupAJuger& c : coups) {
        tjugement j{5, 5, {}, partieDecidee(c.avant)};
        ajouterCoup(j.meilleurs, c.colonne);
        stockes.push_back(j);
    }
    const qint64 id = b.ranger(partie, stockes);

    if (la_derniere)
        b.programme.revoirDerniere();
    else
        b.programme.revoirPartieDeLaBibliotheque(id);
    QCoreApplication::processEvents();
    const tderoulement& flux = b.programme.flux();
    QVERIFY(flux.enRevue());
    QCOMPARE(partieJouee(), partie);
    QCOMPARE(b.programme.idDuPlateau(), std::optional<qint64>(id));
    QVERIFY(flux.revueVoulue());
    QVERIFY(!flux.revueEnCours());
    QCOMPARE(flux.jugements(), stockes);
    QCOMPARE(b.programme.revueDuPlateau().positionsCherchees(), std::size_t(0));
    // Nothing new was judged: nothing is stored again.
    QSignalSpy rangee(&b.programme.bibliotheque(), &tbibliotheque::revueRangee);
    b.programme.bibliotheque().attendre();
    QCoreApplication::processEvents();
    QCOMPARE(rangee.count(), 0);
}

// The library's review stopped midway (the background's, in another copy): the board judges the
// rest alone, and stores the whole.
void LibraryReviewTest::onlyTheMovesTheLibraryLacksAreSearched_data() {
    QTest::addColumn<int>("connus");
    QTest::addRow("none") << 0;
    QTest::addRow("the first five") << 5;
}
void LibraryReviewTest::onlyTheMovesTheLibraryLacksAreSearched() {
    QFETCH(int, connus);
    tbanc b;
    const tpartieEnregistree partie = partieFinie(4, 3);
    const std::size_t total = coupsDeLaPartie(partie).size();
    QVERIFY(total > 5);
    const qint64 id = b.ranger(partie, jugementsLitteraux(partie, std::size_t(connus)));
    QSignalSpy rangee(&b.programme.bibliotheque(), &tbibliotheque::revueRangee);

    b.programme.revoirPartieDeLaBibliotheque(id);
    const tderoulement& flux = b.programme.flux();
    QTRY_VERIFY_WITH_TIMEOUT(flux.jugements().size() == total && !flux.revueEnCours(), 60000);
    QCOMPARE(b.programme.revueDuPlateau().positionsCherchees(), total - std::size_t(connus));
    QCOMPARE(flux.jugements(), jugementsLitteraux(partie, total));
    QTRY_COMPARE_WITH_TIMEOUT(rangee.count(), 1, 10000);
    QCOMPARE(rangee.front().front().toLongLong(), id);
    tbase base(b.programme.bibliotheque().chemin());
    QCOMPARE(base.ouvrir(), tetat::prete);
    std::vector<tjugement> lus = base.jugements(id, methodeActuelle());
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie);
    for (std::size_t i = 0; i < lus.size(); ++i)
        lus[i].decidee = partieDecidee(coups[i].avant); // not stored: read from the board
    QCOMPARE(lus, jugementsLitteraux(partie, total));
}

void LibraryReviewTest::aReviewFinishedOnTheBoardIsFoundByAnotherCopy() {
    tbanc b;
    const tpartieEnregistree partie = partieFinie(6, 2);
    const qint64 id = b.ranger(partie, {});
    QSignalSpy rangee(&b.programme.bibliotheque(), &tbibliotheque::revueRangee);
    b.programme.revoirPartieDeLaBibliotheque(id);
    QVERIFY(rangee.wait(60000));

    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie);
    const std::vector<tjugement> attendus = jugementsLitteraux(partie, coups.size());
    QString attendu = QString::number(coups.size());
    for (const int32_t qui : {bas, haut}) {
        const tbilan s = bilan(coups, attendus, qui);
        attendu += QString(" %1/%2/%3").arg(s.coups).arg(s.meilleurs).arg(s.perte);
    }
    QProcess autre;
    autre.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    autre.start(QCoreApplication::applicationFilePath(),
                {"--lire-la-revue", b.programme.bibliotheque().chemin(), QString::number(id)});
    QVERIFY(autre.waitForFinished(30000));
    QCOMPARE(autre.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(autre.readAllStandardOutput()).trimmed(), attendu);
}

// "Revoir la dernière partie" at once after the game ended here, its row committed by the library's
// writer or not yet: the id comes with the row, and the board's review is stored under it.
void LibraryReviewTest::aGameJustFinishedCarriesItsIdOnceTheLibraryHasItsRow() {
    tbanc b;
    const tpartieEnregistree partie = partieFinie(7, 2); // between two people
    tpartieEnregistree presque = partie;
    presque.coups.pop_back();
    QSignalSpy enregistree(&b.programme.bibliotheque(), &tbibliotheque::enregistree);
    QSignalSpy rangees(&b.programme.bibliotheque(), &tbibliotheque::revueRangee);
    b.programme.flux().commencerPartieChargee(presque);
    b.programme.flux().jouerCase(tcase{partie.coups.back(), rangee(joueur)});
    QVERIFY(b.programme.flux().finieEnJouant());
    b.programme.revoirDerniere();
    QVERIFY(b.programme.flux().enRevue());
    QCOMPARE(partieJouee(), partie);
    QTRY_COMPARE_WITH_TIMEOUT(enregistree.count(), 1, 10000);
    const qint64 id = enregistree.front().front().toLongLong();
    QCOMPARE(b.programme.idDuPlateau(), std::optional<qint64>(id));
    QTRY_COMPARE_WITH_TIMEOUT(rangees.count(), 1, 60000);
    QCOMPARE(rangees.front().front().toLongLong(), id);
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() > 3 && a[1] == "--lire-la-revue")
        return lireLaRevue(a[2], a[3].toLongLong());
    LibraryReviewTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "library_review_test.moc"
