// Qt's own texts read French once the program has installed Qt's translation, as it does before
// reading its command line and before building a window: the names of keys in shortcuts, the
// standard menu of a text field (the depth box's), and the usage's headings. Without the
// translation file Qt stays English, and the program says nothing about it.
#include "windows/program/application.h"
#include "windows/program/command_line.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"
#include "windows/widgets/spin_edit.h"

#include <QApplication>
#include <QDate>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

QStringList messagesDeQt;

void retenirMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    messagesDeQt << message;
}

// "Cop&ier\tCtrl+C" reads "Copier", as the menu shows it.
QStringList textesDuMenu(QMenu& menu) {
    QStringList textes;
    for (const QAction* a : menu.actions())
        textes << a->text().section('\t', 0, 0).remove('&');
    return textes;
}

const QKeySequence retablir(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

} // namespace

class QtFrenchTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();
    void shortcutsNameTheShiftKeyMaj();
    void theDepthBoxsMenuIsFrench();
    void theUsageIsFrench();
    void withoutTheFileQtStaysEnglishAndSaysNothing();
    void formatsAreFrenchWhateverTheSystemsLocale();

  private:
    QTranslator* traduction = nullptr;
};

// Each test starts from Qt's English.
void QtFrenchTest::cleanup() {
    delete traduction;
    traduction = nullptr;
}

void QtFrenchTest::shortcutsNameTheShiftKeyMaj() {
    QCOMPARE(retablir.toString(QKeySequence::NativeText), QString("Ctrl+Shift+Z"));
    traduction = traduireQt();
    QVERIFY(traduction);
    QCOMPARE(retablir.toString(QKeySequence::NativeText), QString("Ctrl+Maj+Z"));
}

void QtFrenchTest::theDepthBoxsMenuIsFrench() {
    traduction = traduireQt();
    QVERIFY(traduction);
    tprogramme programme;
    TForm1 form1{programme};
    auto* champ = form1.SpinEdit1->findChild<QLineEdit*>();
    QVERIFY(champ);
    const std::unique_ptr<QMenu> menu(champ->createStandardContextMenu());
    const QStringList textes = textesDuMenu(*menu);
    QVERIFY2(textes.contains("Copier") && textes.contains("Coller"), qPrintable(textes.join('|')));
    QVERIFY2(!textes.contains("Copy"), qPrintable(textes.join('|')));
}

void QtFrenchTest::theUsageIsFrench() {
    traduction = traduireQt();
    QVERIFY(traduction);
    const QString aide = lireLigneDeCommande({"grenalo", "--help"}).texte;
    QVERIFY2(aide.startsWith("Utilisation"), qPrintable(aide));
    QVERIFY2(!aide.contains("Usage"), qPrintable(aide));
}

void QtFrenchTest::withoutTheFileQtStaysEnglishAndSaysNothing() {
    const QTemporaryDir vide;
    QVERIFY(vide.isValid());
    messagesDeQt.clear();
    const QtMessageHandler avant = qInstallMessageHandler(retenirMessage);
    traduction = traduireQt(vide.path());
    qInstallMessageHandler(avant);
    QVERIFY(!traduction);
    QCOMPARE(messagesDeQt, QStringList());
    QCOMPARE(retablir.toString(QKeySequence::NativeText), QString("Ctrl+Shift+Z"));
    QVERIFY(lireLigneDeCommande({"grenalo", "--help"}).texte.startsWith("Usage"));
}

// As the file dialogs write a file's size and date: from the system's locale, here English.
void QtFrenchTest::formatsAreFrenchWhateverTheSystemsLocale() {
    QCOMPARE(QLocale::system().formattedDataSize(2048), QString("2,00 Kio"));
    QCOMPARE(QLocale().formattedDataSize(500), QString("500 octets"));
    QCOMPARE(QLocale::system().toString(QDate(2026, 12, 15), QLocale::LongFormat),
             QString("mardi 15 décembre 2026"));
}

// The system's locale is C here, English as a person's may be. The program sets Qt's formats as
// soon as its first application object exists, before the windows' one reads the system's locale.
int main(int argc, char** argv) {
    qputenv("LC_ALL", "C.UTF-8");
    {
        const QCoreApplication noyau(argc, argv);
        formatsFrancais();
    }
    QApplication application(argc, argv);
    QtFrenchTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "qt_french_test.moc"
