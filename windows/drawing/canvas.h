// A drawing surface that speaks the board's language on top of QPainter: shapes measured by their
// bounding box (right and bottom edges outside), arcs run counter-clockwise from the direction of
// one point to the direction of another, and text placed by its top-left corner on a cell filled
// with the brush. Outlines are one pixel wide and sit on pixel centres, so that they stay crisp
// with antialiasing and at any device pixel ratio.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

class tcanevas {
  public:
    explicit tcanevas(QPainter& peintre);

    void couleurCrayon(QColor couleur);  // outlines and lines
    void couleurPinceau(QColor couleur); // fills, and the cell behind text
    void police(const QFont& police);
    void couleurTexte(QColor couleur);

    void ellipse(const QRect& boite);
    void rectangle(const QRect& boite);
    // The outline of an ellipse alone, in the pen's colour, `epaisseur` pixels wide.
    void anneau(const QRect& boite, int epaisseur);
    // On the ellipse of the box, from where the ray from its centre towards `debut` crosses it,
    // counter-clockwise to where the ray towards `fin` does.
    void arc(const QRect& boite, QPoint debut, QPoint fin);
    void deplacerVers(QPoint point);
    void ligneVers(QPoint point);
    void ecrire(QPoint coin, const QString& texte);

  private:
    QPainter& peintre_;
    QColor crayon_ = Qt::black;
    QColor pinceau_ = Qt::white;
    QColor texte_ = Qt::black;
    QPoint position_;

    void preparerContour();
    void preparerRemplissage();
};
