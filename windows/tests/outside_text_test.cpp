// What comes from outside and shows in a window is shown as written: a game file's bad line or a
// file's name holding markup, told by the program's own route, in the game's real message box; a
// library's name in the label of "Mes parties". Qt reads any text that looks like it has a tag as
// rich text: a heading, italics, or an image of a local file wide enough to push the box's OK
// off the screen. The program's own rich texts stay rich.
#include "fixture.h"
#include "rules/testing/watchdog.h"
#include "windows/help/about_box.h"
#include "windows/library_windows/games_dialog.h"
#include "windows/program/application.h"
#include "windows/program/start_up.h"
#include "windows/widgets/label.h"
#include "windows/widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace bibliotheque;

namespace {

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

// What the program tells when it is started on that file, as `grenalo FICHIER` starts it.
QStringList ditAuDemarrage(const QString& chemin) {
    reinitialiserEtat();
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    demarrer(programme, form1, {std::nullopt, false, chemin});
    return textes(enregistreur.messages);
}

// The message box's text label, as the box shows it.
QLabel* etiquetteDe(QMessageBox& boite) {
    return boite.findChild<QLabel*>("qt_msgbox_label");
}

// Looks at the game's real box once it is the modal window, then closes it.
void regarderLaBoite(const QString& texte, const std::function<void(QMessageBox&)>& regarder) {
    bool vue = false;
    std::function<void()> essayer;
    essayer = [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible()) {
            QTimer::singleShot(10, essayer);
            return;
        }
        regarder(*boite);
        vue = true;
        boite->accept();
    };
    QTimer::singleShot(0, essayer);
    tchienDeGarde chien("the message box");
    afficherMessage(texte);
    QVERIFY(vue);
}

} // namespace

class OutsideTextTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { presenterApplication(); }

    void aFilesMarkupIsShownAsWritten_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QString>("cite");
        QTest::newRow("a bad line with a heading and italics")
            << "partie.grenalo" << QByteArray("Grenalo partie 1\n<h1>ALERTE</h1><i>virus</i>: x\n")
            << "<h1>ALERTE</h1><i>virus</i>";
        QTest::newRow("a bad line loading a wide local image")
            << "partie.grenalo"
            << QByteArray("Grenalo partie 1\nmode: <img src=/un/fichier.png width=1800>\n")
            << "<img src=/un/fichier.png width=1800>";
        QTest::newRow("a file named with a heading")
            << "<h1>GROS.grenalo" << QByteArray("pas une partie\n") << "<h1>GROS.grenalo";
        QTest::newRow("a file named with a wide image")
            << "<img src=x width=1800>.grenalo" << QByteArray("pas une partie\n")
            << "<img src=x width=1800>.grenalo";
    }
    void aFilesMarkupIsShownAsWritten() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, texte);
        QFETCH(QString, cite);
        QTemporaryDir d;
        ecrire(d.filePath(nom), texte);
        const QStringList dits = ditAuDemarrage(d.filePath(nom));
        QCOMPARE(dits.size(), 1);
        QVERIFY2(dits.front().contains(cite), qPrintable(dits.front()));

        regarderLaBoite(dits.front(), [&](QMessageBox& boite) {
            QCOMPARE(boite.textFormat(), Qt::PlainText);
            QLabel* etiquette = etiquetteDe(boite);
            QVERIFY(etiquette);
            QCOMPARE(etiquette->textFormat(), Qt::PlainText);
            QCOMPARE(etiquette->text(), dits.front());
            // Read as rich text, the image alone is 1800 pixels wide: the box and its OK would
            // leave the screen.
            const QRect ecran = boite.screen()->availableGeometry();
            QVERIFY2(boite.frameGeometry().width() <= ecran.width(),
                     qPrintable(QString::number(boite.frameGeometry().width())));
            const QAbstractButton* ok = boite.button(QMessageBox::Ok);
            QVERIFY(ecran.contains(QRect(ok->mapToGlobal(QPoint()), ok->size())));
        });
    }

    // A label given a text from outside shows it as written, however it was made.
    void aLabelShowsMarkupAsWritten() {
        const QString ligne = "<img src=/un/fichier.png width=1800><h1>ALERTE</h1>";
        QWidget fenetre;
        for (QLabel* etiquette :
             {nouvelleEtiquette(&fenetre, ligne), creerEtiquette(&fenetre, {0, 0}, ligne),
              creerEtiquette(&fenetre, {0, 0}, ligne, fenetre.font())}) {
            QCOMPARE(etiquette->textFormat(), Qt::PlainText);
            QCOMPARE(etiquette->text(), ligne);
            QVERIFY(etiquette->sizeHint().width() < 1800);
        }
    }

    // "Mes parties" says why a library cannot be used, its name within: as written.
    void theLibrarysNameIsShownAsWrittenInMesParties() {
        QTemporaryDir d;
        const QString chemin = d.filePath("<h1>GROS<i>.sqlite");
        {
            tbibliotheque faite(chemin);
            faite.attendre();
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "main");
            db.setDatabaseName(chemin);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE VIEW autre AS SELECT 1"));
        }
        QSqlDatabase::removeDatabase("main");
        tbibliotheque b(chemin);
        QSignalSpy ouverte(&b, &tbibliotheque::ouverte);
        QVERIFY(ouverte.wait());
        QCOMPARE(b.etat(), tetat::plus_recente);
        treponsesAbsentes reponses;
        tfenetreParties parties(b, reponses);
        parties.show();
        QLabel* raison = nullptr;
        for (QLabel* l : parties.findChildren<QLabel*>())
            if (l->text().contains("<h1>GROS<i>.sqlite"))
                raison = l;
        QVERIFY(raison);
        QVERIFY(raison->isVisible());
        QCOMPARE(raison->textFormat(), Qt::PlainText);
    }

    // The program's own rich text stays rich: the about box's heading.
    void theAboutBoxStaysRich() {
        montrerAPropos(nullptr);
        QMessageBox* boite = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible())
                boite = m;
        QVERIFY(boite);
        QCOMPARE(boite->textFormat(), Qt::RichText);
        QVERIFY(boite->text().contains("<h2>Grenalo</h2>"));
        boite->close();
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    OutsideTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "outside_text_test.moc"
