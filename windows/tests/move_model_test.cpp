// The model of the moves, held to the game it follows: after any sequence of plays, undos, redos,
// jumps and judgements, the model changed in place reads exactly as one built from scratch on the
// same game, and as the rules' own list of moves; the curve that follows it puts each judged move
// at its number in the list, turned to bas's side, and a finished game's last point on its result.
#include "computer/review.h"
#include "rules/current_game.h"
#include "rules/game.h"
#include "rules/move_list.h"
#include "rules/replay.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/saved_games.h"
#include "windows/board/game_curve.h"
#include "windows/board/move_model.h"

#include <QFont>
#include <QSignalSpy>
#include <QTest>

#include <random>

namespace {

// The review's judgements of the first n moves of the game on the board, the opening first.
std::vector<tjugement> jugementsDe(std::size_t n) {
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(*partieJouee());
    std::vector<tjugement> j;
    for (std::size_t i = 0; i < std::min(n, coups.size()); ++i)
        j.push_back(jugerCoupLitteral(coups[i], 1));
    return j;
}

void nourrir(tmodeleCoups& m, const std::vector<tjugement>& jugements, int32_t couleur) {
    m.suivrePartie(coupsJoues(), coupsARetablir(), ouvertureJouee(), couleur);
    m.suivreJugements(jugements);
}

QString celluleDe(const tmodeleCoups& m, int r, int c, int role) {
    const QVariant v = m.index(r, c).data(role);
    if (role == Qt::FontRole) {
        const QFont f = v.value<QFont>();
        return QString("%1%2").arg(v.isValid() && f.bold()).arg(v.isValid() && f.italic());
    }
    return v.toString();
}

// Every cell in every role the views read, and every row's flags.
void comparer(const tmodeleCoups& a, const tmodeleCoups& b) {
    QCOMPARE(a.rowCount(), b.rowCount());
    QCOMPARE(a.ligneCourante(), b.ligneCourante());
    QCOMPARE(a.coupsJuges(), b.coupsJuges());
    for (int r = 0; r < a.rowCount(); ++r) {
        QCOMPARE(a.flags(a.index(r, 0)), b.flags(b.index(r, 0)));
        for (int c = 0; c < a.columnCount(); ++c)
            for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::FontRole),
                                   int(Qt::ForegroundRole)})
                QCOMPARE(celluleDe(a, r, c, role), celluleDe(b, r, c, role));
    }
}

// The rules' own list of moves: who, which pit, what it took, the scores after.
void comparerALaListe(const tmodeleCoups& m) {
    const std::vector<tligneCoup> liste = listeDesCoups();
    QCOMPARE(m.rowCount(), int(liste.size()) + 1);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const int r = int(i) + 1;
        QCOMPARE(celluleDe(m, r, tmodeleCoups::col_joueur, Qt::DisplayRole),
                 QString(nomJoueur(liste[i].qui)));
        QCOMPARE(celluleDe(m, r, tmodeleCoups::col_trou, Qt::DisplayRole),
                 QString::number(liste[i].colonne + 1));
        QCOMPARE(celluleDe(m, r, tmodeleCoups::col_prises, Qt::DisplayRole),
                 QString::number(liste[i].prises));
        QCOMPARE(celluleDe(m, r, tmodeleCoups::col_score, Qt::DisplayRole),
                 QString("haut %1, bas %2")
                     .arg(liste[i].score_apres.score_haut)
                     .arg(liste[i].score_apres.score_bas));
        QCOMPARE(m.index(r, 0).data(Qt::FontRole).value<QFont>().italic(), liste[i].a_retablir);
    }
}

} // namespace

class MoveModelTest : public QObject {
    Q_OBJECT

  private slots:
    void changedInPlaceItReadsAsOneBuiltFromScratch_data();
    void changedInPlaceItReadsAsOneBuiltFromScratch();
    void aJudgedMoveChangesItsRowAlone();
    void aFinishedGamesNextMovesAreNotTakenBack_data();
    void aFinishedGamesNextMovesAreNotTakenBack();
    void theCurvePlotsEachMoveAtItsNumberForBas_data();
    void theCurvePlotsEachMoveAtItsNumberForBas();
};

// Steps: p plays a move that goes on, u undoes one, r redoes one, jN goes to N moves by undo and
// redo, kN judges the first N moves (the opening first), k- forgets every judgement, pk plays a
// move and judges every move, the judgements reaching the model before the move.
// A finished game reviewed from its fourth position: the rows after it are the game's next
// moves; in a game going on, the same rows are moves taken back.
void MoveModelTest::aFinishedGamesNextMovesAreNotTakenBack_data() {
    QTest::addColumn<bool>("revue");
    QTest::addColumn<QString>("bulle");
    QTest::addRow("a finished game reviewed") << true << "Coup suivant";
    QTest::addRow("moves taken back") << false << "Coup annulé, à rétablir";
}
void MoveModelTest::aFinishedGamesNextMovesAreNotTakenBack() {
    QFETCH(bool, revue);
    QFETCH(QString, bulle);
    std::mt19937 hasard(31);
    reinitialiserEtat();
    chargerPartie(partieTermineeAuHasard(hasard, false, false, 1));
    while (coupsJoues().size() > 3 && peutAnnuler())
        annulerCoup();
    tmodeleCoups m;
    m.suivreRevueDePartieFinie(revue);
    nourrir(m, {}, 0);
    QCOMPARE(m.ligneCourante(), 3);
    for (int r = 0; r < m.rowCount(); ++r)
        QCOMPARE(celluleDe(m, r, tmodeleCoups::col_trou, Qt::ToolTipRole),
                 r > m.ligneCourante() ? bulle : QString());
}

void MoveModelTest::changedInPlaceItReadsAsOneBuiltFromScratch_data() {
    QTest::addColumn<int>("depart"); // 0: two people, 1: the computer opened, 2: a finished game
    QTest::addColumn<QString>("etapes");
    QTest::addRow("plays and undos") << 0 << "p p p u u r p k3 p u u u r r j0 j4 p k5 pk pk u";
    QTest::addRow("judged, then moves taken back and replaced") << 0 << "k12 j5 p p k7 j0 k- j12 u";
    QTest::addRow("the computer's opening") << 1 << "k1 p p k3 j0 u r j9 k9 p pk";
    QTest::addRow("a finished game") << 2 << "k99 j0 j3 r r u j99 k-";
}
void MoveModelTest::changedInPlaceItReadsAsOneBuiltFromScratch() {
    QFETCH(int, depart);
    QFETCH(QString, etapes);
    std::mt19937 hasard(31);
    tpartieEnregistree partie;
    if (depart == 2) {
        partie = partieTermineeAuHasard(hasard, false, false, 1);
    } else {
        tpartieVoulue voulue;
        voulue.coups = 12;
        voulue.contre_ordinateur = depart == 1;
        voulue.personne_commence = depart != 1;
        jouerPartie(voulue, hasard);
        partie = *partieEnCours();
        QCOMPARE(partie.ouverture.has_value(), depart == 1);
    }
    reinitialiserEtat();
    chargerPartie(partie);
    const int32_t couleur = partie.contre_ordinateur ? bas : 0;
    tmodeleCoups suivi;
    std::vector<tjugement> jugements;
    nourrir(suivi, jugements, couleur);
    for (const QString& etape : etapes.split(' ')) {
        if (etape == "p" || etape == "pk") {
            const int c = coupQuiContinue(hasard);
            QVERIFY(c >= 0);
            jouerCoup(uint8_t(c));
            if (etape == "pk")
                jugements = jugementsDe(1000);
        } else if (etape == "u" && peutAnnuler()) {
            annulerCoup();
        } else if (etape == "r" && peutRetablir()) {
            retablirCoup();
        } else if (etape.startsWith('j')) {
            const std::size_t n = etape.mid(1).toUInt();
            while (coupsJoues().size() > n && peutAnnuler())
                annulerCoup();
            while (coupsJoues().size() < n && peutRetablir())
                retablirCoup();
        } else if (etape == "k-") {
            jugements.clear();
        } else if (etape.startsWith('k')) {
            jugements = jugementsDe(etape.mid(1).toUInt());
        }
        // The review keeps the judgements of the moves still in the game only. The judgements
        // may come before the moves they are for: the model takes them as the rows come.
        const std::vector<tcoupAJuger> coups = coupsDeLaPartie(*partieJouee());
        jugements.resize(std::min(jugements.size(), coups.size()));
        if (etape == "pk") {
            suivi.suivreJugements(jugements);
            suivi.suivrePartie(coupsJoues(), coupsARetablir(), ouvertureJouee(), couleur);
        } else {
            nourrir(suivi, jugements, couleur);
        }
        tmodeleCoups neuf;
        nourrir(neuf, jugements, couleur);
        comparer(suivi, neuf);
        comparerALaListe(suivi);
        if (QTest::currentTestFailed())
            return qWarning("after step %s", qPrintable(etape));
    }
}

// A move judged after the others changes its own row (its loss and its mark) and nothing else; a
// move undone restyles the two rows concerned; neither inserts nor removes rows.
void MoveModelTest::aJudgedMoveChangesItsRowAlone() {
    std::mt19937 hasard(32);
    tpartieVoulue voulue;
    voulue.coups = 30;
    jouerPartie(voulue, hasard);
    tmodeleCoups m;
    nourrir(m, {}, 0);
    QSignalSpy changees(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy inserees(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy retirees(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy refaites(&m, &QAbstractItemModel::modelReset);
    const std::vector<tjugement> tous = jugementsDe(30);
    for (std::size_t n = 1; n <= tous.size(); ++n) {
        m.suivreJugements({tous.begin(), tous.begin() + std::ptrdiff_t(n)});
        QCOMPARE(changees.count(), int(n));
        const QList<QVariant> signal = changees.takeLast();
        changees.append(signal);
        const int ligne = int(n); // no opening: move n is row n
        QCOMPARE(signal.at(0).value<QModelIndex>().row(), ligne);
        QCOMPARE(signal.at(1).value<QModelIndex>().row(), ligne);
        // Its loss and its mark, both new.
        QVERIFY(signal.at(0).value<QModelIndex>().column() <= tmodeleCoups::col_perte);
        QVERIFY(signal.at(1).value<QModelIndex>().column() >= tmodeleCoups::col_note);
    }
    changees.clear();
    annulerCoup();
    m.suivrePartie(coupsJoues(), coupsARetablir(), ouvertureJouee(), 0);
    QCOMPARE(changees.count(), 1);
    QCOMPARE(changees.at(0).at(0).value<QModelIndex>().row(), 29);
    QCOMPARE(changees.at(0).at(1).value<QModelIndex>().row(), 30);
    QCOMPARE(inserees.count() + retirees.count() + refaites.count(), 0);
}

void MoveModelTest::theCurvePlotsEachMoveAtItsNumberForBas_data() {
    QTest::addColumn<bool>("ouverture");
    QTest::addColumn<bool>("finie");
    QTest::addRow("two people") << false << false;
    QTest::addRow("the computer's opening") << true << false;
    QTest::addRow("a finished game") << false << true;
}
void MoveModelTest::theCurvePlotsEachMoveAtItsNumberForBas() {
    QFETCH(bool, ouverture);
    QFETCH(bool, finie);
    std::mt19937 hasard(33);
    tpartieEnregistree partie;
    if (finie) {
        partie = partieTermineeAuHasard(hasard, false, false, 1);
    } else {
        tpartieVoulue voulue;
        voulue.coups = 14;
        voulue.contre_ordinateur = ouverture;
        voulue.personne_commence = !ouverture;
        jouerPartie(voulue, hasard);
        partie = *partieEnCours();
    }
    reinitialiserEtat();
    chargerPartie(partie);
    tmodeleCoups m;
    tcourbePartie courbe(nullptr);
    courbe.suivre(m);
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie);
    const std::vector<tjugement> jugements = jugementsDe(coups.size());
    nourrir(m, jugements, 0);
    std::optional<int32_t> marge;
    if (const std::optional<tscores> r = resultatDe(partie))
        marge = r->score_bas - r->score_haut;
    courbe.fixerResultat(marge);
    QCOMPARE(marge.has_value(), finie);
    for (std::size_t i = 0; i < coups.size(); ++i) {
        // The point's x is the "Coup" column of the move's row.
        const int r = int(i) + (ouverture ? 0 : 1);
        const std::size_t numero = m.index(r, tmodeleCoups::col_coup).data().toString().toUInt();
        QCOMPARE(numero, std::size_t(r));
        const std::optional<double> v = courbe.valeurDuCoup(numero);
        QVERIFY(v.has_value());
        double attendue = coups[i].qui == bas ? jugements[i].joue : -jugements[i].joue;
        if (finie && i + 1 == coups.size())
            attendue = *marge;
        if (std::abs(attendue) <= nb_graines_total)
            QCOMPARE(*v, attendue);
    }
    QVERIFY(!courbe.valeurDuCoup(coups.size() + (ouverture ? 0 : 1)).has_value());
    QCOMPARE(courbe.coupMarque(), std::optional<std::size_t>(coupsJoues().size()));
    // Taken back to the start, the board's mark goes to the opening, or to no point at all.
    while (peutAnnuler())
        annulerCoup();
    m.suivrePartie(coupsJoues(), coupsARetablir(), ouvertureJouee(), 0);
    QCOMPARE(courbe.coupMarque(),
             ouverture ? std::optional<std::size_t>(0) : std::optional<std::size_t>());
}

QTEST_MAIN(MoveModelTest)
#include "move_model_test.moc"
