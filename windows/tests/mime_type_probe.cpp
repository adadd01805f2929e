// Prints the MIME type Qt's database gives each file named on the command line, one a line: the
// desktop's view of a file, for the test of the installed file type (packaging/tests).
#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QMimeDatabase types;
    for (const QString& fichier : QCoreApplication::arguments().mid(1))
        std::printf("%s\n", qPrintable(types.mimeTypeForFile(fichier).name()));
    return 0;
}
