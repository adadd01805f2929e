/*
 * Turns a copy of the game's view into that of one step: board and rings are replaced, the
 * last-played pit and the hint pass through.
 */
#include "windows/drawing/sowing_view.h"

tvuePlateau vueDEtape(tvuePlateau vue, const tjeu& position, const tetape& etape) {
    vue.tableau = position.tableau;
    vue.entourees.clear();
    vue.entourees_prises = false;
    switch (etape.genre) {
    case tgenre_etape::leve:
    case tgenre_etape::seme:
        vue.entourees.push_back(etape.trou);
        break;
    case tgenre_etape::prise:
        vue.entourees.push_back(etape.trou);
        vue.entourees_prises = true;
        break;
    case tgenre_etape::rendu:
        // Only the row of etape.trou counts here: its whole row is ringed, whatever its column.
        for (int colonne = 0; colonne < nb_colonnes; ++colonne)
            vue.entourees.push_back({colonne, etape.trou.rangee});
        vue.entourees_prises = true;
        break;
    case tgenre_etape::marque: // the score label changes; no pit does
        break;
    }
    return vue;
}
