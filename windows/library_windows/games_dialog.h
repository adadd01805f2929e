// "Mes parties…": the finished games of the library in a table, newest first, sortable by any
// column and filtered by mode and depth. A game opens for review with a double click or Entrée:
// the dialog only says which game by its id (partieARevoir) and closes; the programme reads and
// opens it, so that its review is the library's. A game is saved as a file like any other, and
// deleting (the button or Suppr) asks once for every game selected, through the person's answers.
// The rows are read from the library when the dialog opens, and again only when another connection
// committed since (SQLite's data_version, looked at when the dialog is activated and every two
// seconds): another copy of the program may delete or add games meanwhile. The row of a game
// recorded or reviewed here is read again at once, and a deletion goes through the library's writer
// and leaves the table when it is done. Before a game is opened, saved or deleted, its row is
// checked to be still that game; a game another copy deleted is said so, and the table read again.
// A library that cannot be read says why where its games would show.
#pragma once

#include "windows/library/games_model.h"
#include "windows/library/library.h"
#include "windows/programme/answers.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace bibliotheque {

class tfenetreParties : public QDialog {
    Q_OBJECT

  public:
    // The save dialog and the deletion's question are the person's answers, through reponses.
    // The rows are those of partagees when given (the programme's, which "Progrès…" reads too),
    // else the dialog's own.
    tfenetreParties(tbibliotheque& bibliotheque, treponses& reponses, QWidget* parent = nullptr,
                    tmodeleParties* partagees = nullptr);

    // For the tests: the parts a person uses.
    QTableView& table() { return *table_; }
    QComboBox& choixMode() { return *mode_; }
    QComboBox& choixProfondeur() { return *profondeur_; }
    QPushButton& boutonEnregistrer() { return *enregistrer_; }
    QPushButton& boutonSupprimer() { return *supprimer_; }
    const tmodeleParties& modele() const { return modele_; }

    // That game was recorded or its review finished: its row follows. The board window connects
    // the library's enregistree and the background review's partieRevue here.
    void suivre(qint64 id);

    // Reads the rows again when another connection committed since they were read.
    void suivreLesAutres();

  signals:
    void partieARevoir(qint64 id);

  protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    tbibliotheque& bibliotheque_;
    treponses& reponses_;
    tmodeleParties propres_;
    tmodeleParties& modele_;
    tfiltreParties filtre_;
    QComboBox* mode_;
    QComboBox* profondeur_;
    QTableView* table_;
    QLabel* vide_;
    QPushButton* enregistrer_;
    QPushButton* supprimer_;
    std::optional<qint64> version_lue_;

    void charger();
    void dimensionner();
    // Whether the rows of those ids still show the games they name; if not, says so and reads
    // the table again.
    bool encoreLa(const std::vector<qint64>& ids);
    const tligne* ligneDe(qint64 id) const;
    void remplirProfondeurs();
    void appliquerFiltre();
    void suivreSelection();
    std::vector<qint64> choisies() const;
    void ouvrir(const QModelIndex& index);
    void enregistrerSous();
    void demanderSuppression();
    void retirer(const std::vector<qint64>& ids);
};

} // namespace bibliotheque
