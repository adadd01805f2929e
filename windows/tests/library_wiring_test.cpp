// The library, its background review and the exercises as the program's own windows use them,
// under Qt's offscreen platform: games finished on the real board land in the library once,
// never a demonstration; the background review gives way while the window searches; "Revoir la
// dernière partie" and "Mes parties…" open the library's games for review; the start window
// counts the exercises due. Each test starts from an empty data folder.
#include "fixture.h"
#include "progress_fixture.h"

#include "rules/replay.h"
#include "windows/library_windows/games_dialog.h"
#include "windows/progress/choice.h"
#include "windows/progress/notebook.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

using namespace essai_progres;

Q_DECLARE_METATYPE(tsuite)

namespace {

// A random finished game that ends that way on a move of bas, so that the person plays it.
tpartieEnregistree partieQuiFinitParBas(tsuite fin, bool contre_ordinateur) {
    for (uint32_t g = 1;; ++g) {
        const tpartieEnregistree p = partie(g, contre_ordinateur, 3);
        tcoupRejoue dernier;
        rejouerPartie(p, [&dernier](const tcoupRejoue& c) {
            dernier = c;
            return true;
        });
        if (dernier.suite == fin && dernier.qui == bas)
            return p;
    }
}

QString ecrire(const QTemporaryDir& dossier, const QString& nom, const tpartieEnregistree& p) {
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::fromStdString(ecrirePartie(p))) < 0)
        qFatal("the test's game file could not be written");
    return chemin;
}

std::size_t nombreDeParties(bibliotheque::tbibliotheque& b) {
    b.attendre();
    QCoreApplication::processEvents();
    return b.lister().size();
}

} // namespace

class LibraryWiringTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { tderoulement::pause_demonstration = std::chrono::milliseconds(0); }

    void aGameEndingInEachWayLandsInTheLibraryOnce_data() {
        QTest::addColumn<tsuite>("fin");
        QTest::addColumn<bool>("contre_ordinateur");
        QTest::addRow("an emptied row, two people") << tsuite::sans_graine << false;
        QTest::addRow("a repetition, two people") << tsuite::coups_repetes << false;
        QTest::addRow("an emptied row, against the computer") << tsuite::sans_graine << true;
        QTest::addRow("a repetition, against the computer") << tsuite::coups_repetes << true;
    }
    void aGameEndingInEachWayLandsInTheLibraryOnce() {
        QFETCH(tsuite, fin);
        QFETCH(bool, contre_ordinateur);
        const tpartieEnregistree finie = partieQuiFinitParBas(fin, contre_ordinateur);
        tpartieEnregistree presque = finie;
        presque.coups.pop_back();
        QTemporaryDir dossier;
        tfenetresDeTest f;
        bibliotheque::tbibliotheque& b = f.programme.bibliotheque();

        f.programme.ouvrirFichier(ecrire(dossier, "presque.grenalo", presque));
        f.cliquer(tcase{finie.coups.back(), rangee(bas)});
        QCOMPARE(f.resultats(), 1L);
        QCOMPARE(nombreDeParties(b), std::size_t(1));
        QCOMPARE(b.plusRecente(), finie);
        QVERIFY(!QFile::exists(cheminDernierePartie()));

        // Reviewed again, it is not a game finished again.
        f.form1.menu.derniere->trigger();
        QVERIFY(f.form2.flux().enRevue());
        f.form2.close();
        QCOMPARE(nombreDeParties(b), std::size_t(1));
    }

    void aDemonstrationNeverLands() {
        tfenetresDeTest f;
        f.form1.SpinEdit1->setValue(1);
        f.form1.menu.demonstration->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.departRevenu(), 60000);
        QCOMPARE(f.resultats(), 1L);
        QCOMPARE(nombreDeParties(f.programme.bibliotheque()), std::size_t(0));
        QVERIFY(!f.form1.menu.derniere->isEnabled());
    }

    // An unreviewed game waits in the library: the review of it gives way while the computer
    // searches its opening, a hint, the analysis and the window's review search, and goes on after
    // each.
    void theBackgroundReviewGivesWayWhileTheWindowSearches() {
        tfenetresDeTest f([] {
            bibliotheque::tbase base(bibliotheque::tbase::cheminParDefaut());
            base.ouvrir();
            ajouter(base, partie(3, true, 14), QDateTime::currentDateTime(), nullptr);
        });
        bibliotheque::trevueDeFond& fond = f.programme.revueDeFond();
        QSignalSpy revue_finie(&fond, &bibliotheque::trevueDeFond::partieRevue);
        QTRY_VERIFY(fond.occupee());
        QVERIFY(!fond.suspendue());

        f.ouvrirContreOrdinateur(false, 12); // the computer opens
        QVERIFY(f.form2.reflechit());
        QVERIFY(fond.suspendue());
        QTRY_VERIFY_WITH_TIMEOUT(!f.form2.reflechit(), 60000);
        QVERIFY(!fond.suspendue());

        f.form2.menu.conseil->trigger();
        QVERIFY(f.form2.chercheConseil());
        QVERIFY(fond.suspendue());
        QTRY_VERIFY_WITH_TIMEOUT(!f.form2.chercheConseil(), 60000);
        QVERIFY(!fond.suspendue());

        // The analysis goes on showing once its last depth is done: its search has ended.
        f.form2.menu.analyse->trigger();
        QVERIFY(f.form2.analyseEnCours());
        QVERIFY(fond.suspendue());
        QTRY_VERIFY_WITH_TIMEOUT(!f.form2.analyseEnCours(), 60000);
        QVERIFY(f.form2.analyseAffichee() && f.form2.analyseAffichee()->complete);
        QVERIFY(!fond.suspendue());
        f.form2.menu.analyse->trigger();

        f.form2.menu.revoir->trigger();
        QVERIFY(f.form2.flux().revueEnCours());
        QVERIFY(fond.suspendue());
        QTRY_VERIFY_WITH_TIMEOUT(!f.form2.flux().revueEnCours(), 60000);
        QVERIFY(!fond.suspendue());
        // The review of the library's game goes on to its end, in one of the gaps between the
        // window's searches or after the last.
        QTRY_COMPARE_WITH_TIMEOUT(revue_finie.count(), 1, 60000);
        f.form2.close();
    }

    // Another run's games, and the last finished game's file of an older version, dated between
    // two of them: the file is taken in once, then removed, and the newest game by its end is
    // the one reviewed.
    void revoirLaDernierePartieShowsTheNewestGameOfTheLibrary() {
        const QDateTime t = QDateTime::currentDateTime().addDays(-3);
        const tpartieEnregistree recente = partie(11, false, 2);
        tfenetresDeTest f([&] {
            bibliotheque::tbase base(bibliotheque::tbase::cheminParDefaut());
            base.ouvrir();
            ajouter(base, partie(10, true, 2), t, nullptr);
            ajouter(base, recente, t.addSecs(3600), nullptr);
            ajouter(base, partie(12, true, 2), t.addSecs(60), nullptr);
            ecrireFichierPartie(cheminDernierePartie(), partie(13, true, 2));
            QFile fichier(cheminDernierePartie());
            if (!fichier.open(QIODevice::ReadWrite) ||
                !fichier.setFileTime(t.addSecs(1800), QFileDevice::FileModificationTime))
                qFatal("the last finished game's date could not be set");
        });
        QCOMPARE(nombreDeParties(f.programme.bibliotheque()), std::size_t(4));
        QVERIFY(!QFile::exists(cheminDernierePartie()));
        QVERIFY(f.form1.menu.derniere->isEnabled());
        f.form1.menu.derniere->trigger();
        QVERIFY(f.form2.flux().enRevue());
        QCOMPARE(partieJouee(), recente);
        f.form2.close();
    }

    void aGameChosenInMesPartiesOpensForReview() {
        const tpartieEnregistree choisie = partie(21, true, 2);
        tfenetresDeTest f([&] {
            bibliotheque::tbase base(bibliotheque::tbase::cheminParDefaut());
            base.ouvrir();
            ajouter(base, partie(20, false, 2), QDateTime::currentDateTime(), nullptr);
            ajouter(base, choisie, QDateTime::currentDateTime().addDays(-1), nullptr);
        });
        bool choisi = false;
        QTimer attente;
        connect(&attente, &QTimer::timeout, &f.form1, [&] {
            bibliotheque::tfenetreParties* fenetre = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<bibliotheque::tfenetreParties*>(w); d && d->isVisible())
                    fenetre = d;
            if (!fenetre)
                return;
            attente.stop();
            QTableView& table = fenetre->table();
            table.setFocus();
            table.setCurrentIndex(table.model()->index(1, 0)); // the older one, below
            QTest::keyClick(&table, Qt::Key_Return);
            choisi = true;
        });
        attente.start(20);
        f.form1.menu.parties->trigger();
        QVERIFY(choisi);
        QVERIFY(!f.form1.isVisible());
        QVERIFY(f.form2.flux().enRevue());
        QCOMPARE(partieJouee(), choisie);
        // It carries its id, for its review to start from and land in the library.
        const std::optional<qint64> id = f.programme.idDuPlateau();
        QVERIFY(id.has_value());
        QCOMPARE(f.programme.bibliotheque().lire(*id), choisie);
        f.form2.close();
        QCOMPARE(nombreDeParties(f.programme.bibliotheque()), std::size_t(2));
    }

    // A reviewed game with three mistakes of the person: the line under the title says so; an
    // empty library shows no line.
    void theStartWindowSaysHowManyExercisesAreDue() {
        {
            tfenetresDeTest f;
            f.programme.carnet().attendre();
            QCoreApplication::processEvents();
            QVERIFY(f.form1.exercices_a_faire->isHidden());
        }
        const tpartieEnregistree p = partie(5, true, 4);
        std::map<std::size_t, int32_t> pertes;
        for (const std::size_t r : rangsDe(p, bas, 3))
            pertes[r] = 4;
        const std::vector<tjugement> j = jugementsAvecPertes(p, pertes);
        std::size_t attendus = 0;
        tfenetresDeTest f([&] {
            bibliotheque::tbase base(bibliotheque::tbase::cheminParDefaut());
            base.ouvrir();
            const qint64 id = ajouter(base, p, QDateTime::currentDateTime(), &j);
            attendus = progres::exercicesDeLaPartie(id, p, j).size();
        });
        QCOMPARE(attendus, std::size_t(3));
        QTRY_VERIFY(f.form1.exercices_a_faire->isVisible());
        QCOMPARE(f.form1.exercices_a_faire->text(), QString("3 exercices à faire"));
    }
};

QTEST_MAIN(LibraryWiringTest)
#include "library_wiring_test.moc"
