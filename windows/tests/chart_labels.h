// The numbers a chart's axes draw, read from its scene as a person reads them: what the axis is
// told (a range, a format) is not what it shows, and a tick between two whole numbers only shows
// once drawn. The view must be shown and laid out.
#pragma once

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

struct tetiquettesDesAxes {
    QStringList bas;    // left to right
    QStringList gauche; // bottom to top
};

inline tetiquettesDesAxes etiquettesDesAxes(QChartView& vue) {
    static const QRegularExpression nombre(QString("^[-\u2212]?\\d+([.,]\\d+)?$"));
    const QRectF trace = vue.chart()->mapRectToScene(vue.chart()->plotArea());
    std::vector<std::pair<double, QString>> bas, gauche;
    for (QGraphicsItem* item : vue.scene()->items()) {
        if (!item->isVisible())
            continue;
        QString texte;
        if (const auto* t = dynamic_cast<const QGraphicsTextItem*>(item))
            texte = t->toPlainText();
        else if (const auto* s = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            texte = s->text();
        if (!nombre.match(texte).hasMatch())
            continue;
        const QPointF centre = item->sceneBoundingRect().center();
        if (centre.y() > trace.bottom())
            bas.emplace_back(centre.x(), texte);
        else if (centre.x() < trace.left())
            gauche.emplace_back(-centre.y(), texte);
    }
    tetiquettesDesAxes e;
    for (const auto& [liste, sortie] : {std::pair{&bas, &e.bas}, std::pair{&gauche, &e.gauche}}) {
        std::sort(liste->begin(), liste->end());
        for (const auto& [place, texte] : *liste)
            *sortie << texte;
    }
    return e;
}
