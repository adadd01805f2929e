#include "windows/drawing/canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// A one-pixel outline of a box whose right and bottom edges are outside: its line runs through
// the centres of the box's outer pixels.
QRectF contour(const QRect& boite) {
    return QRectF(boite).adjusted(0.5, 0.5, -0.5, -0.5);
}

QPointF centrePixel(QPoint p) {
    return QPointF(p) + QPointF(0.5, 0.5);
}

// Direction of a point seen from a centre, in degrees, counter-clockwise from the x axis as it
// appears on screen (y grows downwards).
double angleVers(QPointF centre, QPointF point) {
    return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180.0 / std::numbers::pi;
}

} // namespace

tcanevas::tcanevas(QPainter& peintre) : peintre_(peintre) {
    peintre_.setRenderHint(QPainter::Antialiasing);
    peintre_.setRenderHint(QPainter::TextAntialiasing);
}

void tcanevas::couleurCrayon(QColor couleur) {
    crayon_ = couleur;
}
void tcanevas::couleurPinceau(QColor couleur) {
    pinceau_ = couleur;
}
void tcanevas::police(const QFont& police) {
    peintre_.setFont(police);
}
void tcanevas::couleurTexte(QColor couleur) {
    texte_ = couleur;
}

void tcanevas::preparerContour() {
    peintre_.setPen(QPen(crayon_, 1.0));
    peintre_.setBrush(Qt::NoBrush);
}

void tcanevas::preparerRemplissage() {
    peintre_.setPen(QPen(crayon_, 1.0));
    peintre_.setBrush(pinceau_);
}

void tcanevas::ellipse(const QRect& boite) {
    preparerRemplissage();
    peintre_.drawEllipse(contour(boite));
}

void tcanevas::anneau(const QRect& boite, int epaisseur) {
    peintre_.setPen(QPen(crayon_, epaisseur));
    peintre_.setBrush(Qt::NoBrush);
    peintre_.drawEllipse(contour(boite));
}

void tcanevas::rectangle(const QRect& boite) {
    preparerRemplissage();
    peintre_.drawRect(contour(boite));
}

void tcanevas::arc(const QRect& boite, QPoint debut, QPoint fin) {
    const QRectF r = contour(boite);
    const double depart = angleVers(r.center(), centrePixel(debut));
    double etendue = angleVers(r.center(), centrePixel(fin)) - depart;
    // Counter-clockwise, and all the way round when both directions agree.
    while (etendue <= 0)
        etendue += 360.0;
    preparerContour();
    peintre_.drawArc(r, int(std::lround(depart * 16)), int(std::lround(etendue * 16)));
}

void tcanevas::deplacerVers(QPoint point) {
    position_ = point;
}

void tcanevas::ligneVers(QPoint point) {
    preparerContour();
    peintre_.drawLine(centrePixel(position_), centrePixel(point));
    position_ = point;
}

void tcanevas::ecrire(QPoint coin, const QString& texte) {
    const QFontMetrics mesures(peintre_.font());
    const QRect cellule(coin, QSize(mesures.horizontalAdvance(texte), mesures.height()));
    peintre_.fillRect(cellule, pinceau_);
    peintre_.setPen(texte_);
    peintre_.drawText(coin + QPoint(0, mesures.ascent()), texte);
}
