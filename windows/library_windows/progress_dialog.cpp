/*
 * Builds the progress window and keeps its curve in step with the chosen depth. Both public
 * constructors end in the private one, which stores the rows in lignes_, fills the table once,
 * then sets up the combo box, the chart and the layout. montrerCourbe runs at the end of
 * construction and again whenever the combo box changes: it takes the points of that depth from
 * lignes_, puts them in two series sharing one pair of axes, and updates the axes, the difficulty
 * text and the notice. With no depth to choose, the notice shows above an empty chart.
 */
#include "windows/library_windows/progress_dialog.h"
#include "windows/widgets/label.h"

#include "windows/widgets/chart_axes.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace progres {

namespace {

// Leaving out ItemIsEditable keeps the cell selectable but read-only, whatever the table's own
// edit triggers. The item has no owner until setItem hands it to the table.
QTableWidgetItem* nombre(int n) {
    auto* item = new QTableWidgetItem(QString::number(n));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString texteDifficulte(const std::vector<tpoint>& points) {
    // minmax_element returns end iterators for an empty range, which must not be dereferenced
    // below; the empty text also clears the label.
    if (points.empty())
        return {};
    const auto [min, max] =
        std::minmax_element(points.begin(), points.end(), [](const tpoint& a, const tpoint& b) {
            return a.difficulte < b.difficulte;
        });
    // One figure when all games share a difficulty, a range otherwise: 40 and 40 give "40 %",
    // while 20, 60 and 40 give "de 20 % à 60 %".
    if (min->difficulte == max->difficulte)
        return QString("Difficulté\u00a0: %1\u00a0%").arg(min->difficulte);
    return QString("Difficulté\u00a0: de %1\u00a0% à %2\u00a0%")
        .arg(min->difficulte)
        .arg(max->difficulte);
}

} // namespace

tfenetreProgres::tfenetreProgres(bibliotheque::tbibliotheque& bibliotheque, QWidget* parent)
    : tfenetreProgres(bibliotheque.lister(), bibliotheque.raisonIndisponible(), parent) {}

tfenetreProgres::tfenetreProgres(const bibliotheque::tmodeleParties& parties,
                                 const QString& raison_indisponible, QWidget* parent)
    : tfenetreProgres(parties.lignes(), raison_indisponible, parent) {}

// lignes_ is declared before the widgets and is filled in the initializer list, so remplirTableau
// and the loops below can already read it.
tfenetreProgres::tfenetreProgres(std::vector<bibliotheque::tligne> lignes, const QString& raison,
                                 QWidget* parent)
    : QDialog(parent), lignes_(std::move(lignes)), tableau_(new QTableWidget(this)),
      profondeur_(new QComboBox(this)), difficulte_(nouvelleEtiquette(this)),
      vide_(nouvelleEtiquette(this)), vue_(new QChartView(this)) {
    setWindowTitle("Progrès");
    resize(760, 620);

    tableau_->setColumnCount(5);
    // The order of these headings must match the order of the values remplirTableau writes in each
    // row.
    tableau_->setHorizontalHeaderLabels(
        {"Profondeur", "Parties", "Gagnées", "Égalités", "Perdues"});
    tableau_->verticalHeader()->hide();
    tableau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau_->setAccessibleName("Parties contre l'ordinateur par profondeur");
    tableau_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    remplirTableau();

    auto* titre_courbe = new QLabel("&Perte par coup à la profondeur\u00a0:", this);
    titre_courbe->setBuddy(profondeur_);
    // The depth is stored as item data beside its text; findData below and currentData in
    // montrerCourbe work from that number, not from the label.
    for (const int32_t p : profondeursRevues(lignes_))
        profondeur_->addItem(QString::number(p), p);
    // The depth of the newest reviewed game first: the one the person plays at now.
    for (const bibliotheque::tligne& l : lignes_)
        if (l.contre_ordinateur && l.bilan_bas) {
            // The search stops at the first match, so it relies on lignes_ running from the newest
            // game to the oldest.
            profondeur_->setCurrentIndex(profondeur_->findData(l.profondeur));
            break;
        }
    // A library that cannot be read is said so, never taken for one without a reviewed game.
    vide_->setText(raison.isEmpty()
                       ? QString("Aucune partie contre l'ordinateur n'a encore été revue\u00a0: "
                                 "la courbe apparaîtra à mesure que Grenalo revoit vos parties.")
                       : raison);
    vide_->setWordWrap(true);

    QChart* c = new QChart;
    c->setMargins(QMargins(4, 4, 4, 4));
    c->setBackgroundRoundness(0);
    ecrireEnFrancais(*c);
    pertes_ = new QLineSeries(c);
    pertes_->setName("Perte par coup");
    pertes_->setPointsVisible(true);
    moyennes_ = new QLineSeries(c);
    moyennes_->setName(QString("Moyenne glissante sur %1 parties").arg(fenetre_moyenne));
    QPen pen = moyennes_->pen();
    pen.setWidth(3);
    moyennes_->setPen(pen);
    c->addSeries(pertes_);
    c->addSeries(moyennes_);
    axe_x_ = new QValueAxis(c);
    axe_x_->setLabelFormat("%d");
    axe_x_->setTitleText("Parties revues, de la plus ancienne à la plus récente");
    axe_y_ = new QValueAxis(c);
    axe_y_->setLabelFormat("%.1f");
    axe_y_->setTitleText("Graines perdues par coup");
    c->addAxis(axe_x_, Qt::AlignBottom);
    c->addAxis(axe_y_, Qt::AlignLeft);
    // An axis can be attached only to a series of the same chart, so this comes after addSeries
    // and addAxis. Sharing both axes keeps the losses and their mean on one scale.
    for (QLineSeries* s : {pertes_, moyennes_}) {
        s->attachAxis(axe_x_);
        s->attachAxis(axe_y_);
    }
    QChart* premier = vue_->chart(); // the view's own chart, released but not deleted by setChart
    vue_->setChart(c);
    delete premier;
    vue_->setRenderHint(QPainter::Antialiasing);
    vue_->setMinimumHeight(300);
    vue_->setAccessibleName("Courbe de la perte par coup");
    vue_->setToolTip("Pour chaque partie revue contre l'ordinateur à cette profondeur, les graines "
                     "que vos coups ont perdues en moyenne face au meilleur coup. Plus bas, "
                     "c'est mieux.");

    auto* boutons = new QHBoxLayout;
    auto* fermer = new QPushButton("&Fermer", this);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    boutons->addStretch();
    boutons->addWidget(fermer);

    auto* choix = new QHBoxLayout;
    choix->addWidget(titre_courbe);
    choix->addWidget(profondeur_);
    choix->addStretch();
    choix->addWidget(difficulte_);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(new QLabel("Parties contre l'ordinateur, par profondeur\u00a0:", this));
    mise->addWidget(tableau_);
    mise->addLayout(choix);
    mise->addWidget(vide_);
    // The only widget given a stretch factor: the table's height is fixed, so extra window height
    // goes to the curve.
    mise->addWidget(vue_, 1);
    mise->addLayout(boutons);

    // Connected only now because filling the combo box changes its index, and montrerCourbe would
    // then have used series and axes not yet created. The direct call draws the first curve.
    connect(profondeur_, &QComboBox::currentIndexChanged, this, &tfenetreProgres::montrerCourbe);
    montrerCourbe();
}

void tfenetreProgres::remplirTableau() {
    const std::map<int32_t, tcomptes> comptes = comptesParProfondeur(lignes_);
    // The rows must exist before setItem can place anything in them. The map is sorted by key, so
    // depths run upwards from the smallest.
    tableau_->setRowCount(int(comptes.size()));
    int rangee = 0;
    for (const auto& [profondeur, c] : comptes) {
        int colonne = 0;
        for (const int n : {int(profondeur), c.jouees, c.gagnees, c.nulles, c.perdues})
            tableau_->setItem(rangee, colonne++, nombre(n));
        ++rangee;
    }
    // Header, rows and the frame's two edges. The row count is held between 1 and 8: no depth
    // still leaves room for one row, and 12 depths give the height of 8, the rest reached by
    // scrolling.
    const int hauteur =
        tableau_->horizontalHeader()->sizeHint().height() +
        tableau_->verticalHeader()->defaultSectionSize() * std::clamp(int(comptes.size()), 1, 8) +
        2 * tableau_->frameWidth();
    tableau_->setFixedHeight(hauteur);
}

void tfenetreProgres::montrerCourbe() {
    // An empty combo box has no current data, and toInt() would turn that into depth 0; the curve
    // is therefore not asked for at all.
    const bool aucune = profondeur_->count() == 0;
    vide_->setVisible(aucune);
    profondeur_->setEnabled(!aucune);
    const std::vector<tpoint> points =
        aucune ? std::vector<tpoint>{}
               : courbeDesPertes(lignes_, profondeur_->currentData().toInt());
    QList<QPointF> pertes, moyennes;
    // Starting at 1 keeps the vertical axis from collapsing when there are no points or every loss
    // is 0, and stops tiny losses from filling the whole height.
    double plus_haut = 1;
    for (const tpoint& p : points) {
        pertes << QPointF(p.numero, p.perte);
        moyennes << QPointF(p.numero, p.moyenne);
        plus_haut = std::max(plus_haut, p.perte);
    }
    pertes_->replace(pertes);
    moyennes_->replace(moyennes);
    graduerEnEntiers(*axe_x_, 1, int(points.size()));
    // Rounds the top up to the next half seed: 2.3 doubles to 4.6, rounds up to 5 and gives 2.5.
    // applyNiceNumbers may then adjust this range to get round tick values, so it has to come
    // second.
    axe_y_->setRange(0, std::ceil(plus_haut * 2) / 2);
    axe_y_->applyNiceNumbers();
    difficulte_->setText(texteDifficulte(points));
}

} // namespace progres
