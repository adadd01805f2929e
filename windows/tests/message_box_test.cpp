// The game's message box as a person meets it: titled "Grenalo", in the windows' font, at least
// 250 pixels wide (wider when the text needs it), with a plain "OK", and answered by a click,
// Return or Escape.
#include "windows/program/application.h"
#include "windows/widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

enum class treponse { clic, retour, echap };

// Some desktops put an icon on every dialog button; the offscreen platform does not, so the test
// asks for them the way those desktops do.
class tstyleBoutonsAIcones : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, retour);
    }
};

// Looks at the box once it is the modal window, then answers it; gives up after five seconds so
// that a box that never shows fails the test instead of hanging it.
void repondreQuandOuverte(std::function<void(QMessageBox&)> regarder, treponse reponse,
                          int essais = 500) {
    QTimer::singleShot(10, [=] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible()) {
            if (essais > 0)
                repondreQuandOuverte(regarder, reponse, essais - 1);
            return;
        }
        regarder(*boite);
        switch (reponse) {
        case treponse::clic:
            QTest::mouseClick(boite->button(QMessageBox::Ok), Qt::LeftButton);
            break;
        case treponse::retour:
            QTest::keyClick(boite, Qt::Key_Return);
            break;
        case treponse::echap:
            QTest::keyClick(boite, Qt::Key_Escape);
            break;
        }
    });
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        presenterApplication();
        QApplication::setStyle(new tstyleBoutonsAIcones);
    }
    void looksLikeTheGameAndIsAnswered_data();
    void looksLikeTheGameAndIsAnswered();
    void staysAboveItsWindowAndIsCentredOnTheScreen();
};

void MessageBoxTest::looksLikeTheGameAndIsAnswered_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<treponse>("reponse");
    const QString court = "Egalité !";
    const QString long_ = "Le jeu va se terminer car les mêmes coups se reproduisent !";
    QTest::addRow("short text, OK clicked") << court << treponse::clic;
    QTest::addRow("short text, Return") << court << treponse::retour;
    QTest::addRow("short text, Escape") << court << treponse::echap;
    QTest::addRow("long text, OK clicked") << long_ << treponse::clic;
}

void MessageBoxTest::looksLikeTheGameAndIsAnswered() {
    QFETCH(QString, texte);
    QFETCH(treponse, reponse);
    bool vue = false;
    repondreQuandOuverte(
        [&](QMessageBox& boite) {
            vue = true;
            QCOMPARE(boite.windowTitle(), QString("Grenalo"));
            QVERIFY(boite.width() >= 250);
            QCOMPARE(boite.font().pixelSize(), 11);
            QCOMPARE(QFontInfo(boite.font()).family(), QString("Tahoma"));
            QAbstractButton* ok = boite.button(QMessageBox::Ok);
            QVERIFY(ok);
            QCOMPARE(ok->text(), QString("OK"));
            QVERIFY(ok->icon().isNull());
            // The whole text shows on its line.
            const auto etiquettes = boite.findChildren<QLabel*>();
            const auto porteuse = std::find_if(etiquettes.begin(), etiquettes.end(),
                                               [&](QLabel* l) { return l->text() == texte; });
            QVERIFY(porteuse != etiquettes.end());
            QCOMPARE(QFontInfo((*porteuse)->font()).family(), QString("Tahoma"));
            QVERIFY((*porteuse)->width() >= (*porteuse)->fontMetrics().horizontalAdvance(texte));
        },
        reponse);

    afficherMessage(texte);

    QVERIFY(vue);
    QVERIFY(!QApplication::activeModalWidget());
}

void MessageBoxTest::staysAboveItsWindowAndIsCentredOnTheScreen() {
    QWidget fenetre;
    fenetre.setGeometry(10, 10, 200, 100);
    fenetre.show();
    bool vue = false;
    repondreQuandOuverte(
        [&](QMessageBox& boite) {
            vue = true;
            QCOMPARE(boite.parentWidget(), &fenetre);
            QVERIFY(boite.isWindow());
            QCOMPARE(boite.windowModality(), Qt::ApplicationModal);
            const QPoint centre = boite.screen()->availableGeometry().center();
            // Centred, give or take the frame the window manager adds.
            QVERIFY2((boite.geometry().center() - centre).manhattanLength() <= 6,
                     qPrintable(QString("%1,%2")
                                    .arg(boite.geometry().center().x())
                                    .arg(boite.geometry().center().y())));
        },
        treponse::clic);
    afficherMessage("Egalité !", &fenetre);
    QVERIFY(vue);
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
