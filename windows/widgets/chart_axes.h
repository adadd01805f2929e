// The charts' axes as a French reader expects them. A value axis left to itself spreads a fixed
// number of ticks over its range, so that a count of games or moves gets ticks between whole
// numbers, which "%d" then truncates into repeated or skipped labels ("1 1 1 1 2"); counted
// things get ticks on whole numbers only, a round step apart. Qt Charts writes decimals with a
// point unless the chart is told to write its numbers in its own locale: French writes "0,2".
#pragma once

#include <QChart>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>

// Ticks on the whole numbers from premier to dernier (dernier at least premier + 1), a step of 1,
// 2 or 5 times a power of ten apart so that at most graduations_max are drawn, each on a multiple
// of the step.
inline void graduerEnEntiers(QValueAxis& axe, int premier, int dernier, int graduations_max = 10) {
    dernier = std::max(dernier, premier + 1);
    int pas = 1;
    for (int puissance = 1; (dernier - premier) / pas + 1 > graduations_max; puissance *= 10)
        for (const int m : {1, 2, 5}) {
            pas = m * puissance;
            if ((dernier - premier) / pas + 1 <= graduations_max)
                break;
        }
    axe.setRange(premier, dernier);
    axe.setTickType(QValueAxis::TicksDynamic);
    axe.setTickAnchor(pas == 1 ? premier : 0);
    axe.setTickInterval(pas);
    axe.setMinorTickCount(0);
    // A precision, which a chart writing numbers in its locale needs to write any label at all.
    axe.setLabelFormat("%.0f");
}

// The chart's numbers with a decimal comma.
inline void ecrireEnFrancais(QChart& chart) {
    chart.setLocale(QLocale(QLocale::French, QLocale::France));
    chart.setLocalizeNumbers(true);
}
