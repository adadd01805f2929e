// "À propos de Grenalo": the version the build gives the program, the licence in French spacing,
// a plain OK; one box however often it is asked for, closed by Escape, and not in the way of the
// game's modal messages.
#include "windows/help/about_box.h"

#include "french_spacing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include <vector>

namespace {

std::vector<QMessageBox*> boitesAPropos() {
    std::vector<QMessageBox*> trouvees;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == "À propos de Grenalo")
            if (auto* b = qobject_cast<QMessageBox*>(w))
                trouvees.push_back(b);
    return trouvees;
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheNameTheVersionAndTheLicence();
    void oneBoxThatEscapeCloses();
};

void AboutBoxTest::showsTheNameTheVersionAndTheLicence() {
    // The build takes the version from the project's.
    QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(GRENALO_VERSION).hasMatch());
    QWidget parent;
    montrerAPropos(&parent);
    QCOMPARE(boitesAPropos().size(), size_t(1));
    QMessageBox& boite = *boitesAPropos().front();
    QVERIFY(boite.isVisible());
    QVERIFY(!boite.isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(boite.text().contains("Grenalo"));
    QVERIFY(boite.text().contains(QString("Version ") + GRENALO_VERSION));
    QVERIFY(boite.text().contains("GNU GPL, version 3 ou ultérieure (GPL-3.0-or-later)"));
    QVERIFY2(fautesDEspacement(boite.text()).isEmpty(), qPrintable(boite.text()));
    QAbstractButton* ok = boite.button(QMessageBox::Ok);
    QVERIFY(ok);
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->icon().isNull());

    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!boite.isVisible());
}

void AboutBoxTest::oneBoxThatEscapeCloses() {
    QWidget parent;
    montrerAPropos(&parent);
    montrerAPropos(&parent);
    QCOMPARE(boitesAPropos().size(), size_t(1));
    QMessageBox* boite = boitesAPropos().front();
    QVERIFY(QTest::qWaitForWindowActive(boite));

    QTest::keyClick(boite, Qt::Key_Escape);
    QVERIFY(!boite->isVisible());

    montrerAPropos(&parent);
    QCOMPARE(boitesAPropos(), std::vector<QMessageBox*>{boite});
    QVERIFY(boite->isVisible());
}

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
