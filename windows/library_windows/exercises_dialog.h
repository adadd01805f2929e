// "Exercices…": the positions where the person went wrong in their reviewed games against the
// computer, due today, one after the other. The board shows the position as it was, bas to move;
// a click or a key 1 to 6 plays a pit, and Grenalo says whether it is one of the best, with the
// player's value of the move and of the best. The first answer to an exercise is the one the
// schedule keeps: solved, it comes back days later; failed, it comes back today after the others.
// Further pits may be tried, for their values, without changing the schedule; an exercise passed
// over unanswered stays due.
//
// A pit the stored judgement does not value is searched, and the best line on demand, on a thread
// of the window's own (rechercheCommencee and rechercheFinie, for the background review to give
// way), with a stop that closing the window sets. Reads are on the window's thread: the keys of
// the exercises due in one query when the list comes, then each exercise's game as it is shown;
// every write goes through the exercises' writer.
#pragma once

#include "windows/progress/notebook.h"
#include "windows/progress/notebook_worker.h"
#include "windows/progress/verdict.h"

#include <QDateTime>
#include <QDialog>
#include <QFutureWatcher>

#include <deque>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace progres {

class tplateauExercice;

class tfenetreExercices : public QDialog {
    Q_OBJECT

  public:
    // Takes in the games reviewed since through the writer, then shows the exercises due today.
    explicit tfenetreExercices(tcarnetEnFond& carnet, QWidget* parent = nullptr);
    // Stops a search and waits for it.
    ~tfenetreExercices() override;

    // Plays a pit of bas's row, 0 to 5 left to right, as a click on it does.
    void jouer(int colonne);

    // For the tests: what a person sees and presses.
    tplateauExercice& plateau() { return *plateau_; }
    QLabel& enTete() { return *en_tete_; }
    QLabel& verdict() { return *verdict_; }
    QLabel& suite() { return *suite_; }
    QPushButton& boutonSuite() { return *bouton_suite_; }
    QPushButton& boutonSuivant() { return *bouton_suivant_; }
    const texercice* exercice() const { return courant_ ? &*courant_ : nullptr; }
    // The exercises still to show after this one, this session.
    std::size_t restants() const { return file_.size(); }
    bool cherche() const { return cherche_; }
    bool charge() const { return charge_; }

  signals:
    void rechercheCommencee();
    void rechercheFinie();
    // The list of exercises is shown: the first one, or the word that none is due.
    void pret();
    // A verdict or a line is shown.
    void reponseMontree();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape and Fermer too: no search goes on behind a hidden window.
    void done(int resultat) override;

  private:
    struct tmoteur;
    tcarnetEnFond& carnet_;
    tcarnet lecture_;
    QString raison_;                // why the exercises cannot be read; empty when they can
    std::deque<tcleExercice> file_; // read one by one, as they are shown
    std::optional<texercice> courant_;
    bool repondu_ = false; // the first answer is given, and kept
    bool reussi_ = false;  // it was one of the best
    bool charge_ = false;
    bool cherche_ = false;
    int numero_ = 0;
    int passes_ = 0; // shown and passed over unanswered: still due today
    std::shared_ptr<tmoteur> moteur_;
    QFutureWatcher<std::optional<tverdict>> verdict_en_cours_;
    QFutureWatcher<std::vector<tcoup_de_ligne>> suite_en_cours_;

    QLabel* en_tete_;
    QLabel* consigne_;
    tplateauExercice* plateau_;
    QLabel* verdict_;
    QLabel* suite_;
    QPushButton* bouton_suite_;
    QPushButton* bouton_suivant_;

    void charger();
    void montrerSuivant();
    void montrerVerdict(const tverdict& v);
    void demanderSuite();
    void commencerRecherche();
    void finirRecherche();
    void arreter();
    tmoteur& moteur();
};

// "+3 graines", "−1 graine", "0 graine": the player's value as the exercises say it.
QString texteValeurGraines(int32_t valeur);
// One game an exercise's position was met in: when it ended (invalid when unknown) and the move's
// number in it, as its move list shows it.
struct tpartieDeLExercice {
    QDateTime terminee;
    int32_t coup = 0;
};
// "Exercice 2 (3 après celui-ci) : coup 9 de votre partie du 03/01/2027 à 22 h 09, profondeur 4.
// Score : haut 2, bas 4." A position met in several games names two of them, or counts them.
QString texteEnTete(int numero, std::size_t restants,
                    const std::vector<tpartieDeLExercice>& parties, int32_t profondeur,
                    const tscores& score);
// "trou 3", "trous 2 et 5", "trous 1, 2 et 5": columns 0..5 as the pits 1 to 6.
QString texteTrous(const tcoups& colonnes);

} // namespace progres
