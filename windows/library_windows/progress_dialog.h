// "Progrès…": the games against the computer counted by depth (played, won, drawn, lost), and a
// curve of the person's loss per move over their reviewed games at one depth, chosen in the
// window, with its rolling mean, so that they see whether they improve. A curve never mixes two
// depths; the difficulty of its games is shown beside it. The rows are read once, from the
// programme's model of the library's games (or the library), when the window opens: changing the
// depth only redraws.
#pragma once

#include "windows/library/games_model.h"
#include "windows/library/library.h"
#include "windows/progress/statistics.h"

#include <QDialog>

class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QTableWidget;
class QValueAxis;

namespace progres {

class tfenetreProgres : public QDialog {
    Q_OBJECT

  public:
    explicit tfenetreProgres(bibliotheque::tbibliotheque& bibliotheque, QWidget* parent = nullptr);
    // The games as the programme holds them, which "Mes parties…" shows too, and why the
    // library cannot be read, empty when it can.
    tfenetreProgres(const bibliotheque::tmodeleParties& parties, const QString& raison_indisponible,
                    QWidget* parent = nullptr);

    // For the tests: what a person reads and chooses.
    QTableWidget& tableau() { return *tableau_; }
    QComboBox& choixProfondeur() { return *profondeur_; }
    QLabel& difficulte() { return *difficulte_; }
    QLineSeries& pertes() { return *pertes_; }
    QLineSeries& moyennes() { return *moyennes_; }
    QChartView& courbe() { return *vue_; }

  private:
    std::vector<bibliotheque::tligne> lignes_;

    tfenetreProgres(std::vector<bibliotheque::tligne> lignes, const QString& raison,
                    QWidget* parent);
    QTableWidget* tableau_;
    QComboBox* profondeur_;
    QLabel* difficulte_;
    QLabel* vide_;
    QChartView* vue_;
    QLineSeries* pertes_;
    QLineSeries* moyennes_;
    QValueAxis* axe_x_;
    QValueAxis* axe_y_;

    void remplirTableau();
    void montrerCourbe();
};

} // namespace progres
