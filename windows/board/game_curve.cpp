#include "windows/board/game_curve.h"

#include "windows/widgets/chart_axes.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// No lead in seeds is larger: a value beyond it is no margin, and sits at the chart's edge.
constexpr int32_t plus_grande_marge = nb_graines_total;

QString texteDeGraduation(int v) {
    return v < 0 ? QString("\u2212%1").arg(-v) : QString::number(v);
}

} // namespace

tcourbePartie::tcourbePartie(QWidget* parent) : QChartView(parent) {
    setAccessibleName("Courbe de la partie");
    setAccessibleDescription("Les mêmes valeurs se lisent dans l'historique des coups.");
    setToolTip("Valeur de la position après chaque coup, pour bas\u00a0: au-dessus de zéro, bas "
               "mène. Les erreurs et les gaffes («\u00a0?\u00a0», «\u00a0??\u00a0») sont en "
               "rouge, le coup affiché en bleu. Cliquer sur un point ramène la partie à ce coup.");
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
    axe_x_->setTitleText("Coups");
    // Category labels, so that negative values take the minus sign.
    axe_y_ = new QCategoryAxis(c);
    axe_y_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axe_y_->setTitleText("Graines");
    c->addAxis(axe_x_, Qt::AlignBottom);
    c->addAxis(axe_y_, Qt::AlignLeft);
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{valeurs_, erreurs_, courant_}) {
        s->attachAxis(axe_x_);
        s->attachAxis(axe_y_);
    }
    QChart* vide = chart(); // the view's own first chart, released but not deleted by setChart
    setChart(c);
    delete vide;
    actualiserAxes();
}

void tcourbePartie::suivre(const tmodeleCoups& modele) {
    modele_ = &modele;
    const auto lignes = [this](int premiere, int derniere) {
        actualiser(premiere - (modele_->avecOuverture() ? 0 : 1),
                   derniere - (modele_->avecOuverture() ? 0 : 1));
    };
    connect(&modele, &QAbstractItemModel::modelReset, this, &tcourbePartie::toutRefaire);
    connect(&modele, &QAbstractItemModel::dataChanged, this,
            [lignes](const QModelIndex& a, const QModelIndex& b) { lignes(a.row(), b.row()); });
    // Moves taken away or new ones change the axis and the points from there on.
    connect(&modele, &QAbstractItemModel::rowsRemoved, this,
            [lignes](const QModelIndex&, int a, int) { lignes(a, a); });
    connect(&modele, &QAbstractItemModel::rowsInserted, this,
            [lignes](const QModelIndex&, int a, int b) { lignes(a, b); });
    toutRefaire();
}

void tcourbePartie::fixerResultat(std::optional<int32_t> marge_bas) {
    if (marge_bas == resultat_)
        return;
    resultat_ = marge_bas;
    if (modele_ && modele_->nbCoups() > 0)
        actualiser(modele_->nbCoups() - 1, modele_->nbCoups() - 1);
}

// The move's value for bas; the last move of a finished game, its real result.
QPointF tcourbePartie::point(int i) const {
    const tmodeleCoups::tligne& l = modele_->coupNumero(i);
    double v = l.qui == bas ? l.jugement->joue : -l.jugement->joue;
    if (resultat_ && i == modele_->nbCoups() - 1)
        v = *resultat_;
    return {double(modele_->ligneDuCoup(i)), v};
}

void tcourbePartie::toutRefaire() {
    valeurs_->clear();
    erreurs_points_.clear();
    erreurs_->clear();
    bord_ = 0;
    if (modele_)
        actualiser(0, modele_->nbCoups() - 1);
}

// The points of the moves judged, the first ones: those from `premier` on that changed are
// replaced, new ones appended, and those no longer judged removed.
void tcourbePartie::actualiser(int premier, int dernier) {
    if (!modele_)
        return;
    premier = std::max(premier, 0);
    const int juges = modele_->coupsJuges();
    if (valeurs_->count() > juges)
        valeurs_->removePoints(juges, valeurs_->count() - juges);
    bool erreurs_changees = false;
    for (auto e = erreurs_points_.lower_bound(juges); e != erreurs_points_.end();) {
        e = erreurs_points_.erase(e);
        erreurs_changees = true;
    }
    int plus_grand = bord_ - 2;
    // The points stay the first moves' without a gap: from the first missing one on, if earlier.
    premier = std::min(premier, int(valeurs_->count()));
    dernier = std::min(std::max(dernier, int(valeurs_->count())), juges - 1);
    // One point changed or added is drawn again alone; many at once, in one replacement, since
    // the chart lays itself out again at each change of its series.
    const bool un_seul = dernier - premier < 2;
    QList<QPointF> points = un_seul ? QList<QPointF>() : valeurs_->points().mid(0, premier);
    for (int i = premier; i <= dernier; ++i) {
        const QPointF p = point(i);
        if (!un_seul)
            points << p;
        else if (i < valeurs_->count() && valeurs_->at(i) != p)
            valeurs_->replace(i, p);
        else if (i >= valeurs_->count())
            valeurs_->append(p);
        if (std::abs(p.y()) <= plus_grande_marge)
            plus_grand = std::max(plus_grand, int(std::abs(p.y())));
        const bool erreur = tmodeleCoups::marqueDeLigne(modele_->coupNumero(i)) >= tmarque::erreur;
        const auto e = erreurs_points_.find(i);
        if (erreur && (e == erreurs_points_.end() || e->second != p)) {
            erreurs_points_[i] = p;
            erreurs_changees = true;
        } else if (!erreur && e != erreurs_points_.end()) {
            erreurs_points_.erase(e);
            erreurs_changees = true;
        }
    }
    if (!un_seul)
        valeurs_->replace(points);
    if (erreurs_changees) {
        QList<QPointF> erreurs;
        for (const auto& [i, p] : erreurs_points_)
            erreurs << p;
        erreurs_->replace(erreurs);
    }
    const int bord = std::max(6, plus_grand + 2);
    if (bord != bord_ || premier == 0) {
        bord_ = bord;
        actualiserAxes();
    }
    actualiserCourant();
}

void tcourbePartie::actualiserAxes() {
    axe_y_->setRange(-bord_, bord_);
    for (const QString& l : axe_y_->categoriesLabels())
        axe_y_->remove(l);
    // Two or three marks on each side of zero, whose labels have room.
    int pas = 2;
    for (const int p : {2, 5, 10, 20, 25})
        if (2 * p >= bord_ || p == 25) {
            pas = p;
            break;
        }
    for (int v = -(bord_ / pas) * pas; v <= bord_; v += pas)
        axe_y_->append(texteDeGraduation(v), v);
    const int nb = modele_ ? modele_->nbCoups() : 0;
    const int premier = modele_ && !modele_->avecOuverture() ? 1 : 0;
    graduerEnEntiers(*axe_x_, premier, premier + nb - 1);
}

// The point of the move that led to the position on the board, when it is judged.
void tcourbePartie::actualiserCourant() {
    const int ligne = modele_ ? modele_->ligneCourante() : 0;
    const int i = ligne - (modele_ && modele_->avecOuverture() ? 0 : 1);
    QList<QPointF> courant;
    coup_marque_.reset();
    if (modele_ && i >= 0 && i < valeurs_->count()) {
        courant << valeurs_->at(i);
        coup_marque_ = std::size_t(ligne);
    }
    if (courant_->points() != courant)
        courant_->replace(courant);
}

std::optional<double> tcourbePartie::valeurDuCoup(std::size_t numero) const {
    const int i = int(numero) - (modele_ && modele_->avecOuverture() ? 0 : 1);
    if (i < 0 || i >= valeurs_->count() || valeurs_->at(i).x() != double(numero))
        return std::nullopt;
    return std::clamp(valeurs_->at(i).y(), double(-bord_), double(bord_));
}

std::optional<std::size_t> tcourbePartie::coupMarque() const {
    return coup_marque_;
}

QPoint tcourbePartie::positionDuCoup(std::size_t numero) const {
    // The axes' labels set the plot area, which the chart lays out only when its layout request
    // comes round: a new game's ticks would otherwise place the point where the old plot was.
    if (QGraphicsLayout* disposition = chart()->layout())
        disposition->activate();
    const QPointF p(double(numero), valeurDuCoup(numero).value_or(0));
    return mapFromScene(chart()->mapToPosition(p, valeurs_));
}

void tcourbePartie::mousePressEvent(QMouseEvent* event) {
    if (valeurs_->count() == 0)
        return;
    const QPointF valeur = chart()->mapToValue(mapToScene(event->position().toPoint()), valeurs_);
    const double x = std::round(valeur.x());
    const double premier = valeurs_->at(0).x();
    const double dernier = valeurs_->at(valeurs_->count() - 1).x();
    if (x < premier - 0.5 || x > dernier + 0.5)
        return;
    emit coupClique(std::size_t(std::clamp(x, premier, dernier)));
}
