// The analysis, in a band below the board that the window grows by while it is on: for each of
// the six pits of the player to move, "vide", "interdit" (a move the rules exclude) or the value
// the player's value gives that move, the best moves marked, the line the first of them leads
// to, and the depth reached. Values are the lead in seeds of the player to move at the end of the
// line; while the game goes on there, the seeds still on the board are not counted, so a player
// behind can still win. Where the line ends the game, each row's seeds go to its owner and the
// value is the final margin, which the line says in words. A tooltip says all this where the
// values are read. The band only shows what it is given; the board window runs the search.
#pragma once

#include "computer/analysis.h"

#include <QWidget>

#include <array>

class QLabel;

// What the band shows: an analysis made for `joueur` on the board as positionAAnalyser gives it.
struct tanalyseAffichee {
    int32_t joueur = bas;
    tvaleurs_racine valeurs;
    int32_t prof_demandee = 0;
    ttab plateau{}; // the board analysed, as the game shows it: its empty pits are said so
};

class tbandeAnalyse : public QWidget {
    Q_OBJECT

  public:
    explicit tbandeAnalyse(QWidget* parent);

    QLabel* titre;
    std::array<QLabel*, nb_colonnes> trous; // pits 1 to 6 from the left
    QLabel* ligne;

    void afficher(const tanalyseAffichee& a);
    // No values to show: the reason instead (the computer is thinking, the search has begun).
    void attendre(const QString& raison);
};

// A value as the band writes it: signed, with the minus sign.
QString texteDeValeur(int32_t valeur);

// What the values mean, shown as the band's tooltip.
QString explicationDesValeurs();
