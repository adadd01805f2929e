// The shapes of Grenalo's icon, drawn with a QPainter so that one drawing serves every icon: the
// window icon the program builds at start-up, and the PNG and SVG files that grenalo-icons renders
// at build time for the desktop. Only QtGui is needed, so the build-time program links no widgets.
#pragma once

class QPainter;

// The drawing's own grid: the painter is scaled so that it spans cote_grille_icone units each way.
inline constexpr int cote_grille_icone = 64;

// The sizes, in pixels, at which the icon is rendered; the desktop's icon themes look for these.
inline constexpr int cotes_icone[] = {16, 24, 32, 48, 64, 128, 256};

void dessinerIcone(QPainter& p);
