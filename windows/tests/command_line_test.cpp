// grenalo's command line as a shell passes it: what starts the game, what answers and quits, and
// what is refused. Qt's own options must get through, or QApplication never sees them.
#include "windows/program/command_line.h"

#include <QTest>

// Gives lists of arguments to lireLigneDeCommande and checks the kind of request and the text that
// come back, without starting a process or opening a window. One table covers the kinds of
// request, with the text compared as a fragment so that the wording around it may change. Help has
// its own test, since what must be absent from it matters as much as what is there.
class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void readsTheArguments_data();
    void readsTheArguments();
    void helpShowsOnlyTheGamesOptions();
};

void CommandLineTest::readsTheArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("genre");
    QTest::addColumn<QString>("contenu");

    // Adds the program's name as the first argument, as a shell does, and stores the kind as an
    // int so that the enum needs no metatype declaration. An empty contenu checks nothing about
    // the text, since each string contains the empty one.
    const auto ligne = [](const char* nom, QStringList arguments, tcommande::tgenre genre,
                          QString contenu) {
        arguments.prepend("grenalo");
        QTest::newRow(nom) << arguments << int(genre) << contenu;
    };
    ligne("nothing starts the game", {}, tcommande::jouer, "");
    ligne("Qt's options with their values", {"-platform", "offscreen", "-style", "fusion"},
          tcommande::jouer, "");
    // The values matter here: if "Grenalo" were not consumed by -qwindowtitle, it would be read as
    // a file and the kind would become ouvrir.
    ligne("Qt's options with two dashes or an equals sign",
          {"--platform", "offscreen", "-style=fusion", "-reverse", "-qwindowtitle", "Grenalo"},
          tcommande::jouer, "");
    ligne("a demonstration", {"--demo"}, tcommande::demonstration, "");
    ligne("a demonstration beside a Qt option", {"-platform", "offscreen", "--demo"},
          tcommande::demonstration, "");
    // This row looks for the description of --version and the next for that of --help, so the two
    // together cover both entries.
    ligne("--help", {"--help"}, tcommande::aide, "Affiche la version et quitte.");
    ligne("-h", {"-h"}, tcommande::aide, "Affiche cette aide et quitte.");
    ligne("help beside a Qt option", {"-platform", "offscreen", "--help"}, tcommande::aide,
          "--version");
    // GRENALO_VERSION has to be a string literal, because it is joined to its neighbours at
    // compile time.
    ligne("--version", {"--version"}, tcommande::version, "grenalo " GRENALO_VERSION "\n");
    ligne("-v", {"-v"}, tcommande::version, "grenalo " GRENALO_VERSION "\n");
    ligne("unknown option", {"--fast"}, tcommande::refus,
          "grenalo\u00a0: option inconnue\u00a0: --fast");
    // The refusal wins even though --help comes first on the line.
    ligne("unknown option beside help", {"--help", "--fast"}, tcommande::refus,
          "option inconnue\u00a0: --fast");
    ligne("unknown single letter", {"-x"}, tcommande::refus, "option inconnue\u00a0: -x");
    ligne("Qt option without its value", {"-platform"}, tcommande::refus, "platform");
    // A file manager opens a saved game as `grenalo FILE`.
    ligne("a file to open", {"partie.grenalo"}, tcommande::ouvrir, "partie.grenalo");
    // The space belongs to a single argument, so the path must come back whole, and "offscreen"
    // must not count as a second file.
    ligne("a file beside a Qt option", {"-platform", "offscreen", "/tmp/a b.grenalo"},
          tcommande::ouvrir, "/tmp/a b.grenalo");
    // Both names must appear in the message, in the order given.
    ligne("two files", {"a.grenalo", "b.grenalo"}, tcommande::refus,
          "grenalo\u00a0: un seul fichier à la fois (lu\u00a0: a.grenalo, b.grenalo)");
    ligne("a file and a demonstration", {"--demo", "a.grenalo"}, tcommande::refus,
          "une démonstration n'ouvre pas de fichier");
}

void CommandLineTest::readsTheArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, genre);
    QFETCH(QString, contenu);
    const tcommande demande = lireLigneDeCommande(arguments);
    QCOMPARE(int(demande.genre), genre);
    // Prints the whole text on failure, as the fragment alone would not show what was answered.
    QVERIFY2(demande.texte.contains(contenu), qPrintable(demande.texte));
    // A refusal shows the usage after the fault.
    if (demande.genre == tcommande::refus)
        QVERIFY2(demande.texte.contains("--help"), qPrintable(demande.texte));
}

void CommandLineTest::helpShowsOnlyTheGamesOptions() {
    // Called directly, so the program's name has to be written out here.
    const QString aide = lireLigneDeCommande({"grenalo", "--help"}).texte;
    QVERIFY2(aide.contains("-h, --help"), qPrintable(aide));
    QVERIFY2(aide.contains("-v, --version"), qPrintable(aide));
    // Qt's options are accepted on the command line but must not be listed, which the table above
    // cannot express because it only looks for text that is present.
    QVERIFY2(!aide.contains("--platform") && !aide.contains("--style"), qPrintable(aide));
    QVERIFY2(aide.contains("[fichier]"), qPrintable(aide));
    // The program's own lines keep their French spaces: none breaks before ; or :.
    QVERIFY2(!aide.contains(" ;") && !aide.contains("s :"), qPrintable(aide));
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
