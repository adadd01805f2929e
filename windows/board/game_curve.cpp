#include "windows/board/game_curve.h"

#include <QChart>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The value plotted for a move: for bas, clamped to the edge for a row emptied.
double valeurPourBas(const tcoupAJuger& coup, const tjugement& j, double bord) {
    const double v = coup.qui == bas ? j.joue : -j.joue;
    return std::clamp(v, -bord, bord);
}

} // namespace

tcourbePartie::tcourbePartie(QWidget* parent) : QChartView(parent) {
    setAccessibleName("Courbe de la partie");
    setAccessibleDescription("Les mêmes valeurs se lisent dans la liste des coups.");
    setToolTip("Valeur de la position après chaque coup, pour bas\u00a0: au-dessus de zéro, bas "
               "mène. Les erreurs sont marquées en rouge, le coup affiché en bleu. Un clic sur un "
               "point y mène.");
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(180);
    QChart* c = new QChart;
    c->legend()->hide();
    c->setMargins(QMargins(4, 4, 4, 4));
    c->setBackgroundRoundness(0);
    valeurs_ = new QLineSeries(c);
    erreurs_ = new QScatterSeries(c);
    erreurs_->setMarkerSize(9);
    erreurs_->setColor(QColor(200, 30, 30));
    erreurs_->setBorderColor(QColor(200, 30, 30));
    courant_ = new QScatterSeries(c);
    courant_->setMarkerSize(12);
    courant_->setColor(QColor(30, 80, 200));
    courant_->setBorderColor(QColor(30, 80, 200));
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{valeurs_, erreurs_, courant_})
        c->addSeries(s);
    axe_x_ = new QValueAxis(c);
    axe_x_->setLabelFormat("%d");
    axe_y_ = new QValueAxis(c);
    axe_y_->setLabelFormat("%d");
    c->addAxis(axe_x_, Qt::AlignBottom);
    c->addAxis(axe_y_, Qt::AlignLeft);
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{valeurs_, erreurs_, courant_}) {
        s->attachAxis(axe_x_);
        s->attachAxis(axe_y_);
    }
    QChart* vide = chart(); // the view's own first chart, released but not deleted by setChart
    setChart(c);
    delete vide;
}

void tcourbePartie::afficher(const tcourbeAffichee& courbe) {
    const std::size_t n = std::min(courbe.coups.size(), courbe.jugements.size());
    int32_t plus_grande = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!valeurDeFin(courbe.jugements[i].joue))
            plus_grande = std::max(plus_grande, std::abs(courbe.jugements[i].joue));
    bord_ = std::max(6, plus_grande + 2);
    premier_numero_ = courbe.ouverture ? 0 : 1;
    nb_points_ = n;
    QList<QPointF> points, erreurs, courant;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF p(double(premier_numero_ + i),
                        valeurPourBas(courbe.coups[i], courbe.jugements[i], bord_));
        points << p;
        if (marqueDe(courbe.jugements[i]) >= tmarque::erreur)
            erreurs << p;
        if (i + 1 == courbe.courant)
            courant << p;
    }
    valeurs_->replace(points);
    erreurs_->replace(erreurs);
    courant_->replace(courant);
    const double dernier = double(premier_numero_ + std::max<std::size_t>(courbe.coups.size(), 1));
    axe_x_->setRange(double(premier_numero_), std::max(dernier - 1, double(premier_numero_) + 1));
    axe_y_->setRange(-bord_, bord_);
}

QPoint tcourbePartie::positionDuCoup(std::size_t numero) const {
    const std::size_t i = numero - premier_numero_;
    const QPointF p = valeurs_->at(int(i));
    return mapFromScene(chart()->mapToPosition(p, valeurs_));
}

void tcourbePartie::mousePressEvent(QMouseEvent* event) {
    if (nb_points_ == 0)
        return;
    const QPointF valeur = chart()->mapToValue(mapToScene(event->position().toPoint()), valeurs_);
    const double x = std::round(valeur.x());
    const double premier = double(premier_numero_);
    const double dernier = double(premier_numero_ + nb_points_ - 1);
    if (x < premier - 0.5 || x > dernier + 0.5)
        return;
    emit coupClique(std::size_t(std::clamp(x, premier, dernier)));
}
