/*
 * Builds the program's fonts from lists of families in order of preference, sized in pixels, and
 * loads a Tahoma file first when no installed family has that name.
 */
#include "windows/widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// fonts-wine puts its faces here without registering them with fontconfig.
constexpr auto tahoma_de_wine = "/usr/share/wine/fonts/tahoma.ttf";

void chargerTahomaSiAbsente() {
    // The static is initialised on the first call only, so the file is loaded at most once,
    // however many fonts are asked for.
    static const bool fait = [] {
        if (!QFontDatabase::hasFamily("Tahoma"))
            QFontDatabase::addApplicationFont(tahoma_de_wine);
        return true;
    }();
    (void)fait;
}

QFont police(const QStringList& familles, int pixels) {
    QFont f;
    f.setFamilies(familles);
    f.setPixelSize(pixels);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace

QFont policeComic(int pixels) {
    return police({"Comic Sans MS", "Comic Neue", "DejaVu Sans"}, pixels);
}

QFont policeTahoma(int pixels) {
    chargerTahomaSiAbsente();
    return police({"Tahoma", "DejaVu Sans"}, pixels);
}
