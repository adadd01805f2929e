// "Mes parties…" under the offscreen platform, driven as a person does: the newest game first, a
// click on a column's title to sort, the filters of mode and depth, a double click or Entrée to
// open a game for review, and several games deleted after a single question.
#include "rules/testing/saved_games.h"
#include "windows/files/game_files.h"
#include "windows/library_windows/games_dialog.h"
#include "windows/program/application.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <random>

using namespace bibliotheque;

namespace {

// The person's answers to the save dialog and to the deletion's question, as a test gives them;
// nothing else is asked here.
struct treponsesDuDialogue final : treponses {
    // One function answers both kinds of file choice: the flag is true when a file is to be saved
    // and false otherwise, so a test replaces a single lambda to steer either path.
    std::function<QString(bool enregistrer)> fichier = [](bool) { return QString(); };
    QString choisirFichier(bool enregistrer) override { return fichier(enregistrer); }
    // Kept apart from the answer, so that a test can compare the moment the window passed with the
    // one the library holds for the same game.
    QDateTime proposee; // the moment a save proposed its name from
    QString choisirFichierPourPartieDu(const QDateTime& jouee) override {
        proposee = jouee;
        return fichier(true);
    }
    // A refusal, like the cancel below: a path that asks either of these by surprise gets no
    // go-ahead, and the test's expected outcome then fails to appear.
    bool confirmerRemplacement(const QString&) override { return false; }
    tchoixPerte garderOuAbandonner(const QString&) override { return tchoixPerte::annuler; }
    bool supprimer = false;   // the answer to every deletion's question
    QStringList suppressions; // the questions asked
    bool confirmerSuppression(const QString& question) override {
        suppressions << question;
        return supprimer;
    }
};

// What varies from game to game in the library the tests fill. Expected counts and orders further
// down are worked out from these rows, so changing one means going over them again.
struct tpartieDeLaTable {
    bool contre_ordinateur;
    int32_t profondeur;
    int minutes; // before now
    bool revue;
};

// Six games: both modes, three depths, two reviewed; listed here oldest last.
const tpartieDeLaTable fixture[] = {
    {true, 7, 1, true},    {false, 3, 5, false}, {true, 3, 10, false},
    {true, 12, 30, false}, {false, 7, 60, true}, {true, 7, 600, false},
};

// Seeds the generator from the rank alone, so calling this twice with the same rank gives equal
// games. The tests rely on it: they rebuild game 2 or 3 and compare it with what the library or a
// saved file gives back.
tpartieEnregistree partieDe(int rang) {
    std::mt19937 hasard(uint32_t(40 + rang));
    return partieTermineeAuHasard(hasard, fixture[rang].contre_ordinateur, rang % 2 == 0,
                                  fixture[rang].profondeur);
}

// Writes the fixture straight into the file and returns the ids in the fixture's order, so ids_[r]
// is the game of fixture[r]. The connection is local and is gone before init() opens the library
// on the same path.
std::vector<qint64> remplir(const QString& chemin) {
    tbase base(chemin);
    base.ouvrir();
    std::vector<qint64> ids;
    // Taken once, so that the gaps between games are exactly those of the fixture, however long
    // the insertions last.
    const QDateTime maintenant = QDateTime::currentDateTime();
    for (int r = 0; r < int(std::size(fixture)); ++r) {
        // If the insertion gives back something other than an id, std::get throws, so a failed
        // filling stops here instead of leaving a wrong id in the list.
        ids.push_back(std::get<qint64>(
            base.ajouter(partieDe(r), maintenant.addSecs(-60 * fixture[r].minutes))));
        // The first triple is for the "bas" side, the second for "haut": moves judged, best moves,
        // then total loss. Game 0 gets 3 of 10 and game 4 gets 7 of 10 for "haut", the 30 % and 70
        // % looked for later.
        if (fixture[r].revue)
            base.finirRevue(ids.back(), methodeActuelle(), {10, 6, 4}, {10, 3 + r, 9});
    }
    return ids;
}

// Reads through the view's own model, so the texts come in the order and with the filter the
// person sees, not in the order of the database.
QStringList colonne(QTableView& table, int c) {
    QStringList t;
    for (int r = 0; r < table.model()->rowCount(); ++r)
        t << table.model()->index(r, c).data().toString();
    return t;
}

// The values the sort compares rather than the texts shown: as text, "12" would come before "3". A
// value that does not convert to a number would read as 0.
QList<double> valeurs(QTableView& table, int c) {
    QList<double> v;
    for (int r = 0; r < table.model()->rowCount(); ++r)
        v << table.model()->index(r, c).data(tmodeleParties::role_tri).toDouble();
    return v;
}

// Clicks the middle of the section, away from its edges, where a press would start resizing the
// column. The position is relative to the header's viewport, so it takes horizontal scrolling into
// account.
void cliquerTitre(QTableView& table, int c) {
    QHeaderView* titres = table.horizontalHeader();
    const int x = titres->sectionViewportPosition(c) + titres->sectionSize(c) / 2;
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, QPoint(x, titres->height() / 2));
}

// Closes the next box, whatever its buttons, once it is the modal window; records its text.
void fermerLaBoite(QStringList& textes, int essais = 500) {
    // Call this before the gesture that opens the box: the box runs its own event loop, and only a
    // timer already set can close it from inside. With 500 retries 10 ms apart it gives up after
    // about five seconds, leaving the list empty for the caller's comparison to fail on.
    QTimer::singleShot(10, [&textes, essais] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible()) {
            if (essais > 0)
                fermerLaBoite(textes, essais - 1);
            return;
        }
        textes << boite->text();
        boite->reject();
    });
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a "_data" slot. Every run therefore starts from a newly written library of six
// games, and no test depends on what another deleted or added.
class GamesDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    // In the fixture's order, which is also the order of the rows on opening: ids_[0] is the
    // newest game.
    std::vector<qint64> ids_;
    // Declared after the folder, so that it is destroyed first and has let go of its file when the
    // folder is removed.
    std::unique_ptr<tbibliotheque> bibliotheque_;
    treponsesDuDialogue reponses_;

  private slots:
    void initTestCase() { presenterApplication(); }
    void init() {
        // No test's answer outlives it.
        reponses_.fichier = [](bool) { return QString(); };
        reponses_.supprimer = false;
        reponses_.suppressions.clear();
        // The library goes before the folder is replaced, since replacing the folder deletes the
        // file the library has open.
        bibliotheque_.reset();
        dossier_ = std::make_unique<QTemporaryDir>();
        const QString chemin = dossier_->filePath("bibliotheque.sqlite");
        ids_ = remplir(chemin);
        bibliotheque_ = std::make_unique<tbibliotheque>(chemin);
        // The spy is connected once the library exists, so this counts on the signal coming later,
        // while wait() runs the event loop.
        QSignalSpy ouverte(bibliotheque_.get(), &tbibliotheque::ouverte);
        QVERIFY(ouverte.wait());
        // The signal alone does not mean success: it also comes for a library too new to be read,
        // as a test below shows. Only the state tells the two apart.
        QCOMPARE(bibliotheque_->etat(), tetat::prete);
    }

    void theNewestGameComesFirstAndATitleSorts() {
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QTableView& table = fenetre.table();
        QCOMPARE(table.model()->rowCount(), int(std::size(fixture)));
        QList<double> dates = valeurs(table, tmodeleParties::date);
        // Walking backwards and finding the values ascending means that they descend from the top
        // row: newest first, equal moments allowed.
        QVERIFY(std::is_sorted(dates.rbegin(), dates.rend()));
        // The fixture's depths read from top to bottom, which ties each row to its game as well as
        // to its date.
        QCOMPARE(colonne(table, tmodeleParties::profondeur),
                 (QStringList{"7", "3", "3", "12", "7", "7"}));
        // Dates as the interrupted games write them, the difficulty with its sign.
        const QRegularExpression date(
            QString("^\\d\\d/\\d\\d/\\d{4} à \\d{1,2}\u00a0h\u00a0\\d\\d$"));
        for (const QString& d : colonne(table, tmodeleParties::date))
            QVERIFY2(date.match(d).hasMatch(), qPrintable(d));
        // A dash for a game without a difficulty, otherwise a whole number, a no-break space and a
        // percent sign.
        for (const QString& d : colonne(table, tmodeleParties::difficulte))
            QVERIFY2(d == "\u2014" || QRegularExpression("^\\d+\u00a0%$").match(d).hasMatch(),
                     qPrintable(d));

        // Which direction the first click gives is left open; what counts is that the column is
        // sorted and that a second click on the same title reverses it.
        cliquerTitre(table, tmodeleParties::resultat);
        const QList<double> marges = valeurs(table, tmodeleParties::resultat);
        cliquerTitre(table, tmodeleParties::resultat);
        const QList<double> inverse = valeurs(table, tmodeleParties::resultat);
        const bool croissant = std::is_sorted(marges.begin(), marges.end());
        QVERIFY(croissant || std::is_sorted(marges.rbegin(), marges.rend()));
        QVERIFY(croissant ? std::is_sorted(inverse.rbegin(), inverse.rend())
                          : std::is_sorted(inverse.begin(), inverse.end()));
        // Without two different margins, a column of equal values would pass as sorted both ways
        // and the checks above would prove nothing.
        QVERIFY(marges.front() != marges.back());

        // The reviewed games apart from the others, whichever way it sorts.
        cliquerTitre(table, tmodeleParties::meilleurs_haut);
        const QStringList parts = colonne(table, tmodeleParties::meilleurs_haut);
        // Six games less the two reviewed.
        QCOMPARE(parts.count("\u2014"), 4);
        // The dashes must reach one end of the six rows: either the first dash is in row 0 or the
        // last one is in row 5.
        QVERIFY(parts.indexOf("\u2014") == 0 || parts.lastIndexOf("\u2014") == 5);
        QVERIFY(parts.contains("30\u00a0%") && parts.contains("70\u00a0%"));
    }

    // The counts follow from the fixture: four games against the computer (depths 7, 3, 12, 7) and
    // two between people (3, 7), so depth 7 alone keeps three and depth 7 against the computer
    // keeps two.
    void theTableFiltersByModeAndDepth_data() {
        QTest::addColumn<QString>("mode_voulu");
        QTest::addColumn<QString>("profondeur_voulue");
        QTest::addColumn<int>("lignes");
        QTest::addRow("everything") << "Tous les modes"
                                    << "Toutes" << 6;
        QTest::addRow("against the computer") << "Contre l'ordinateur"
                                              << "Toutes" << 4;
        QTest::addRow("two people") << "Deux personnes"
                                    << "Toutes" << 2;
        QTest::addRow("depth 7") << "Tous les modes"
                                 << "7" << 3;
        QTest::addRow("the computer at depth 7") << "Contre l'ordinateur"
                                                 << "7" << 2;
        // Both choices exist but no game has the two together: the filters combine, and an empty
        // table is a valid result.
        QTest::addRow("two people at depth 12") << "Deux personnes"
                                                << "12" << 0;
    }
    void theTableFiltersByModeAndDepth() {
        QFETCH(QString, mode_voulu);
        QFETCH(QString, profondeur_voulue);
        QFETCH(int, lignes);
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        // Each depth is offered once even though 7 and 3 occur several times, and in the order of
        // numbers: sorted as text, 12 would come before 3.
        QStringList profondeurs;
        for (int i = 0; i < fenetre.choixProfondeur().count(); ++i)
            profondeurs << fenetre.choixProfondeur().itemText(i);
        QCOMPARE(profondeurs, (QStringList{"Toutes", "3", "7", "12"}));

        // Chosen by text, so the order of the modes in the list may change without touching the
        // test. A text that is not found gives index -1, which leaves the box without a choice.
        fenetre.choixMode().setCurrentIndex(fenetre.choixMode().findText(mode_voulu));
        fenetre.choixProfondeur().setCurrentIndex(
            fenetre.choixProfondeur().findText(profondeur_voulue));

        QTableView& table = fenetre.table();
        // The count comes first because the two loops below pass on an empty table without
        // checking anything; for "two people at depth 12" it is the whole test.
        QCOMPARE(table.model()->rowCount(), lignes);
        for (const QString& m : colonne(table, tmodeleParties::mode))
            QVERIFY(mode_voulu == "Tous les modes" || m == mode_voulu);
        for (const QString& p : colonne(table, tmodeleParties::profondeur))
            QVERIFY(profondeur_voulue == "Toutes" || p == profondeur_voulue);
    }

    void aGameOpensForReview_data() {
        QTest::addColumn<bool>("double_clic");
        QTest::addRow("a double click") << true;
        QTest::addRow("Entrée") << false;
    }
    void aGameOpensForReview() {
        QFETCH(bool, double_clic);
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QSignalSpy ouverte(&fenetre, &tfenetreParties::partieARevoir);
        QTableView& table = fenetre.table();
        // Row 2 of a table sorted newest first is the game of ids_[2], checked further down
        // through the id emitted.
        const QModelIndex troisieme = table.model()->index(2, tmodeleParties::resultat);
        if (double_clic) {
            const QPoint centre = table.visualRect(troisieme).center();
            // An item view reports a double click only on the cell it last saw pressed, hence the
            // plain click beforehand, as a real mouse would send it.
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, centre);
        } else {
            table.setCurrentIndex(troisieme);
            QTest::keyClick(&table, Qt::Key_Return);
        }
        // Exactly one: the presses that make up a double click must not open the game twice.
        QCOMPARE(ouverte.count(), 1);
        const qint64 id = ouverte.front().front().toLongLong();
        QCOMPARE(id, ids_[2]);
        // The id must lead to the whole game, so the one read from the library is compared with
        // the same game built again from its seed.
        QCOMPARE(bibliotheque_->lire(id), std::optional(partieDe(2)));
        // Choosing a game also ends the dialog as accepted, which sets it apart from a window
        // merely closed.
        QCOMPARE(fenetre.result(), int(QDialog::Accepted));
        QVERIFY(!fenetre.isVisible());
    }

    void severalGamesGoWithOneQuestion_data() {
        QTest::addColumn<QString>("reponse");
        QTest::addRow("deleted") << "Supprimer";
        QTest::addRow("kept") << "Annuler";
    }
    void severalGamesGoWithOneQuestion() {
        QFETCH(QString, reponse);
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QTableView& table = fenetre.table();
        // The window may open with a row already selected; left there, it would be added to the
        // three below.
        table.clearSelection();
        // Rows 0, 2 and 3 are not contiguous, so the deletion has to go by the selection and not
        // by a range. The Rows flag widens each cell to its full row.
        for (const int r : {0, 2, 3})
            table.selectionModel()->select(table.model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Saving handles one game at a time, so the button goes dead as soon as several are
        // selected.
        QVERIFY(!fenetre.boutonEnregistrer().isEnabled());
        const bool supprimees = reponse == "Supprimer";
        reponses_.supprimer = supprimees;
        QTest::mouseClick(&fenetre.boutonSupprimer(), Qt::LeftButton);

        // A list of one element: three games, a single question, with their number in it.
        QCOMPARE(reponses_.suppressions,
                 QStringList{"Supprimer ces 3 parties de la bibliothèque\u00a0?"});
        // First the library finishes its queued work, then the table gets time to hear of it
        // through the event loop. Checking the rows at once could see the table before its update.
        bibliotheque_->attendre();
        QTRY_COMPARE(table.model()->rowCount(), supprimees ? 3 : 6);
        std::vector<qint64> restent;
        for (const tligne& l : bibliotheque_->lister())
            restent.push_back(l.id);
        // Compared in order as well as in content, since the library lists newest first. Without
        // games 0, 2 and 3, what remains is 1, 4 and 5.
        const std::vector<qint64> attendues =
            supprimees ? std::vector<qint64>{ids_[1], ids_[4], ids_[5]}
                       : std::vector<qint64>{ids_[0], ids_[1], ids_[2], ids_[3], ids_[4], ids_[5]};
        QCOMPARE(restent, attendues);
    }

    // A game finished while the table is open comes first; a review finished shows in its row.
    void theTableFollowsGamesRecordedAndReviewed() {
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QTableView& table = fenetre.table();
        std::mt19937 hasard(77);
        // Depth 15 appears nowhere in the fixture, so it identifies the new game in row 0 and must
        // also add an entry to the choice of depths.
        bibliotheque_->enregistrer(partieTermineeAuHasard(hasard, true, false, 15));
        bibliotheque_->attendre();
        QTRY_COMPARE(table.model()->rowCount(), 7);
        QCOMPARE(table.model()->index(0, tmodeleParties::profondeur).data().toString(), "15");
        // Strictly above 0: -1 would mean that the depth is not offered, and 0 is the place of
        // "Toutes".
        QVERIFY(fenetre.choixProfondeur().findText("15") > 0);

        // Looks the row up by id, because the game recorded above has moved the others down.
        // Returns -1 if the game is no longer in the model.
        const auto rangDe = [&](qint64 id) {
            for (int r = 0; r < fenetre.modele().rowCount(); ++r)
                if (fenetre.modele().ligne(r).id == id)
                    return r;
            return -1;
        };
        const int rang = rangDe(ids_[2]);
        QCOMPARE(fenetre.modele().index(rang, tmodeleParties::meilleurs_bas).data().toString(),
                 "\u2014");
        tbase revue(dossier_->filePath("bibliotheque.sqlite"));
        revue.ouvrir();
        // The review is written through a second connection, and no value back means no error. For
        // "bas", 2 best moves of 8 make 25 %, and a loss of 12 over 8 moves makes 1,5 on average:
        // the two texts expected at the end.
        QCOMPARE(revue.finirRevue(ids_[2], methodeActuelle(), {8, 2, 12}, {8, 8, 0}), std::nullopt);
        // Placed after the writing and just before the call, so that it counts only what suivre()
        // makes the model announce.
        QSignalSpy change(&fenetre.modele(), &QAbstractItemModel::dataChanged);
        fenetre.suivre(ids_[2]);
        // The review must fill the row in place: a row that moved would lose the person's position
        // in the table.
        QCOMPARE(rangDe(ids_[2]), rang);
        // The row's shares and losses are told changed, for the views to draw them again.
        QCOMPARE(change.count(), 1);
        const QModelIndex de = change[0][0].value<QModelIndex>();
        const QModelIndex a = change[0][1].value<QModelIndex>();
        // The announced range may be wider than the row, but it must cover it, from the first
        // share column to the last loss column; a narrower one would leave old texts on the
        // screen.
        QVERIFY(de.row() <= rang && a.row() >= rang);
        QVERIFY(de.column() <= tmodeleParties::meilleurs_bas &&
                a.column() >= tmodeleParties::perte_haut);
        QCOMPARE(fenetre.modele().index(rang, tmodeleParties::meilleurs_bas).data().toString(),
                 "25\u00a0%");
        QCOMPARE(fenetre.modele().index(rang, tmodeleParties::perte_bas).data().toString(), "1,5");
    }

    // Shares of best moves sort as the fractions they are: 1 in 3, 1 in 2, 2 in 3.
    void aShareSortsAsAFraction() {
        // The model and its filter are tested alone here, without a window or the library, on rows
        // that carry only an id and their counts.
        tmodeleParties modele;
        std::vector<tligne> lignes(3);
        // Games judged on 3, 3 and 2 moves, with 2, 1 and 1 best moves. Sorting by the number of
        // best moves would tie the last two; as fractions, 1/3 comes before 1/2 and 1/2 before
        // 2/3, hence ids 2, 3, 1.
        const tbilan bilans[] = {{3, 2, 1}, {3, 1, 4}, {2, 1, 1}};
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            lignes[i].id = qint64(i + 1);
            lignes[i].bilan_bas = lignes[i].bilan_haut = bilans[i];
        }
        modele.remplacer(lignes);
        tfiltreParties filtre;
        filtre.setSourceModel(&modele);
        filtre.setSortRole(tmodeleParties::role_tri);
        for (const int colonne :
             {int(tmodeleParties::meilleurs_bas), int(tmodeleParties::meilleurs_haut)}) {
            filtre.sort(colonne, Qt::AscendingOrder);
            QList<qint64> ids;
            // The filter's rows are mapped back to the model's before reading the ids, since the
            // model itself keeps its order while the filter sorts.
            for (int r = 0; r < filtre.rowCount(); ++r)
                ids << modele.ligne(filtre.mapToSource(filtre.index(r, 0)).row()).id;
            QCOMPARE(ids, (QList<qint64>{2, 3, 1}));
        }
    }

    // Runs after a failed test too. The library is closed before its folder is deleted.
    void cleanup() {
        bibliotheque_.reset();
        dossier_.reset();
    }

    // Another copy (a second connection) deleted the game the third row shows, then finished a
    // game: acting on the stale row refuses, says why, and reads the table again; the other
    // copy's new game is neither deleted nor opened.
    void aStaleRowIsRefused_data() {
        QTest::addColumn<QString>("geste");
        QTest::addRow("Supprimer") << "Supprimer";
        QTest::addRow("Suppr") << "Suppr";
        QTest::addRow("Entrée") << "Entrée";
        QTest::addRow("Enregistrer sous…") << "Enregistrer";
    }
    void aStaleRowIsRefused() {
        QFETCH(QString, geste);
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QSignalSpy ouverte(&fenetre, &tfenetreParties::partieARevoir);
        QTableView& table = fenetre.table();
        table.selectRow(2);
        // Noted before the other copy writes, since this is the game the person believes they are
        // acting on.
        const qint64 montree = fenetre.modele().ligne(2).id;
        int fichiers_demandes = 0;
        // Counts the file dialogs asked for. It refers to a local variable, and init() puts the
        // neutral answer back before the next test.
        reponses_.fichier = [&](bool) {
            ++fichiers_demandes;
            return QString();
        };

        tbase autre(dossier_->filePath("bibliotheque.sqlite"));
        QCOMPARE(autre.ouvrir(), tetat::prete);
        QCOMPARE(autre.supprimer({montree}), std::nullopt);
        std::mt19937 hasard(5);
        // One game less and one more leave six, but row 2 of a fresh list would now be ids_[1]:
        // acting on the row's number instead of the id shown would hit another game. Nothing runs
        // the event loop before the gesture, so the table is still out of date.
        const qint64 nouvelle = std::get<qint64>(autre.ajouter(
            partieTermineeAuHasard(hasard, true, false, 9), QDateTime::currentDateTime()));

        QStringList textes;
        fermerLaBoite(textes);
        if (geste == "Supprimer")
            QTest::mouseClick(&fenetre.boutonSupprimer(), Qt::LeftButton);
        else if (geste == "Suppr")
            QTest::keyClick(&table, Qt::Key_Delete);
        else if (geste == "Entrée")
            QTest::keyClick(&table, Qt::Key_Return);
        else
            QTest::mouseClick(&fenetre.boutonEnregistrer(), Qt::LeftButton);

        // One box, shown before anything else: no game opened, no file asked for and no question
        // about deleting.
        QCOMPARE(textes, QStringList{"Cette partie a été supprimée par un autre Grenalo ouvert."});
        QCOMPARE(ouverte.count(), 0);
        QCOMPARE(fichiers_demandes, 0);
        QVERIFY(reponses_.suppressions.isEmpty());
        bibliotheque_->attendre();
        QCOMPARE(bibliotheque_->lister().size(), std::size(fixture));
        QVERIFY(bibliotheque_->ligne(nouvelle).has_value());
        QCOMPARE(table.model()->rowCount(), int(std::size(fixture)));
        // The row count is the same as before the other copy wrote, so only the id on top proves
        // that the table was read again.
        QCOMPARE(fenetre.modele().ligne(0).id, nouvelle);
    }

    // What another copy adds or deletes shows without a gesture here.
    void theTableFollowsAnotherCopy() {
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QTableView& table = fenetre.table();
        tbase autre(dossier_->filePath("bibliotheque.sqlite"));
        QCOMPARE(autre.ouvrir(), tetat::prete);
        QCOMPARE(autre.supprimer({ids_[0], ids_[1]}), std::nullopt);
        // Nothing is clicked or called on the window: the waiting loop just lets events run until
        // the table notices the change by itself.
        QTRY_COMPARE(table.model()->rowCount(), int(std::size(fixture)) - 2);
        QCOMPARE(fenetre.modele().ligne(0).id, ids_[2]);
        QVERIFY(fenetre.boutonSupprimer().isEnabled()); // the newest left is selected
    }

    // Suppr and the button's mnemonic ask the same question as the button.
    void theKeyboardDeletes_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addRow("Suppr") << int(Qt::Key_Delete) << int(Qt::NoModifier);
        QTest::addRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier);
    }
    void theKeyboardDeletes() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        fenetre.table().selectRow(1);
        reponses_.supprimer = true;
        // A button's mnemonic works only in the active window, so the test waits for activation
        // before sending Alt+S. Both keys are sent to the table, where the focus of a person
        // choosing a row would be.
        fenetre.table().setFocus();
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QTest::keyClick(&fenetre.table(), Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        // A mnemonic clicks its button a moment later, as a person sees it pressed.
        QTRY_COMPARE(reponses_.suppressions,
                     QStringList{"Supprimer cette partie de la bibliothèque\u00a0?"});
        // Only now, once the question has been answered, is there a deletion for the library to
        // finish; waiting earlier could return before it was asked for.
        bibliotheque_->attendre();
        QTRY_COMPARE(fenetre.table().model()->rowCount(), int(std::size(fixture)) - 1);
    }

    // Every text of the table shows whole in its column, and the window lies within its screen.
    void everyColumnShowsWhole() {
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTableView& table = fenetre.table();
        const QFontMetrics texte(table.font());
        for (int c = 0; c < table.model()->columnCount(); ++c)
            for (int r = 0; r < table.model()->rowCount(); ++r) {
                const QString t = table.model()->index(r, c).data().toString();
                // Strictly narrower than the column, as a text that fills it exactly leaves no
                // room for the cell's margins.
                QVERIFY2(texte.horizontalAdvance(t) < table.columnWidth(c), qPrintable(t));
            }
        // The frame counts as well: a title bar beyond the screen's edge could not be reached.
        QVERIFY(fenetre.screen()->availableGeometry().contains(fenetre.frameGeometry()));
        int somme = 0;
        for (int c = 0; c < table.model()->columnCount(); ++c)
            somme += table.columnWidth(c);
        // On a narrow screen the table may scroll sideways; with at least 100 pixels to spare
        // beyond the columns, it must show them all without scrolling.
        if (fenetre.screen()->availableGeometry().width() > somme + 100)
            QVERIFY(table.viewport()->width() >= somme);
    }

    // A library this version cannot read says why where its games would show.
    void aNewerLibrarySaysWhyItShowsNoGame() {
        // The library is closed first, so that the file is changed while nothing else has it open
        // and is then read anew.
        bibliotheque_.reset();
        const QString chemin = dossier_->filePath("bibliotheque.sqlite");
        {
            // The inner block ends the connection's handle and its query before removeDatabase(),
            // which Qt requires to be called with none of them left in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plus-recente");
            db.setDatabaseName(chemin);
            QVERIFY(db.open());
            // One above the schema number this program knows is enough to make the file count as
            // newer.
            QVERIFY(
                QSqlQuery(db).exec("PRAGMA user_version = " + QString::number(version_schema + 1)));
        }
        QSqlDatabase::removeDatabase("plus-recente");
        bibliotheque_ = std::make_unique<tbibliotheque>(chemin);
        QSignalSpy ouverte(bibliotheque_.get(), &tbibliotheque::ouverte);
        QVERIFY(ouverte.wait());
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QCOMPARE(fenetre.table().model()->rowCount(), 0);
        const auto etiquettes = fenetre.findChildren<QLabel*>();
        const bool dit_pourquoi = std::any_of(etiquettes.begin(), etiquettes.end(), [](QLabel* l) {
            // The label must be visible, not just present: a message kept hidden in the window
            // would tell the person nothing.
            return l->isVisible() &&
                   l->text().contains("vient d'une version plus récente de Grenalo");
        });
        QVERIFY(dit_pourquoi);
    }

    // The game selected, saved under the name chosen, ".grenalo" added, reads back as itself.
    void aGameIsSavedAsAFile() {
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QTableView& table = fenetre.table();
        table.selectRow(3);
        QVERIFY(fenetre.boutonEnregistrer().isEnabled());
        const QString chemin = dossier_->filePath("copie");
        // Gives the path only when asked for a file to save, so a request to open one instead
        // would write nothing and the reading below would fail.
        reponses_.fichier = [&](bool enregistrer) { return enregistrer ? chemin : QString(); };
        QTest::mouseClick(&fenetre.boutonEnregistrer(), Qt::LeftButton);
        // The path was given without an extension, so the file is found only if the window added
        // it. Comparing the whole variant also makes a reading error fail, since that is the other
        // alternative.
        QCOMPARE(lireFichierPartie(chemin + ".grenalo"),
                 (std::variant<tpartieEnregistree, QString>(partieDe(3))));
        // The name proposed is the game's own moment, not today's.
        QCOMPARE(reponses_.proposee, bibliotheque_->ligne(ids_[3])->terminee);
    }

    void anEmptyLibrarySaysSo() {
        QVERIFY(bibliotheque_->lister().size() == std::size(fixture));
        // The deletion is finished before the window is created, so this tests opening on an empty
        // library rather than a table emptied while shown.
        bibliotheque_->supprimer(ids_);
        bibliotheque_->attendre();
        tfenetreParties fenetre(*bibliotheque_, reponses_);
        fenetre.show();
        QCOMPARE(fenetre.table().model()->rowCount(), 0);
        QVERIFY(!fenetre.boutonSupprimer().isEnabled());
        QVERIFY(!fenetre.boutonEnregistrer().isEnabled());
        const auto etiquettes = fenetre.findChildren<QLabel*>();
        const auto vide = std::find_if(etiquettes.begin(), etiquettes.end(), [](QLabel* l) {
            return l->text() == "Aucune partie terminée pour l'instant.";
        });
        QVERIFY(vide != etiquettes.end());
        QVERIFY((*vide)->isVisible());
    }
};

// The application object is created before the test object and outlives it, as widgets need one to
// exist. The result of qExec is 0 when every test passes, which makes it usable as the exit code.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    GamesDialogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "games_dialog_test.moc"
