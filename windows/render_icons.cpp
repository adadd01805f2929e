// grenalo-icons: renders the icon's drawing (icon_drawing.h) into the files the desktop looks for,
// under the folder given: hicolor/NxN/apps/grenalo.png at each size, and
// hicolor/scalable/apps/grenalo.svg. The build runs it, so the installed icons and the window icon
// cannot drift apart. It paints on a QImage and a QSvgGenerator, which need no application object
// and so no display.
#include "windows/icon/icon_drawing.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

QString dossierDeTaille(const QString& racine, const QString& taille) {
    const QString dossier = racine + "/hicolor/" + taille + "/apps";
    QDir().mkpath(dossier);
    return dossier;
}

bool ecrirePng(const QString& racine, int cote) {
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.scale(double(cote) / cote_grille_icone, double(cote) / cote_grille_icone);
        dessinerIcone(p);
    }
    const QString taille = QString("%1x%1").arg(cote);
    return image.save(dossierDeTaille(racine, taille) + "/grenalo.png", "PNG");
}

bool ecrireSvg(const QString& racine) {
    QSvgGenerator svg;
    svg.setFileName(dossierDeTaille(racine, "scalable") + "/grenalo.svg");
    svg.setSize(QSize(cote_grille_icone, cote_grille_icone));
    svg.setViewBox(QRect(0, 0, cote_grille_icone, cote_grille_icone));
    svg.setTitle("Grenalo");
    svg.setDescription("Icône de Grenalo");
    QPainter p;
    if (!p.begin(&svg))
        return false;
    dessinerIcone(p);
    return p.end();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: grenalo-icons FOLDER\n");
        return 2;
    }
    const QString racine = QString::fromLocal8Bit(argv[1]);
    bool ecrits = ecrireSvg(racine);
    for (const int cote : cotes_icone)
        ecrits = ecrirePng(racine, cote) && ecrits;
    if (!ecrits) {
        std::fprintf(stderr, "grenalo-icons: could not write the icons under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
