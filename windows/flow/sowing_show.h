// One move shown slowly on the board: its steps (rules/sowing_steps.h) one after the other, at a
// pace of a timer on the windows' thread, so the window answers at every moment and a click can
// end the showing at once. The game itself has already moved: the showing only says which board
// to draw meanwhile, and says when each step is on it and when it is over.
//
// The pace is about 120 ms a step, shorter for long moves so that no move takes more than about
// 1.5 s: a person follows the seeds, and a long sowing of 13 or more is not a wait. Tests shorten
// both.
#pragma once

#include "rules/sowing_steps.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

// The board of the step being shown, and that step.
struct tvueSemailles {
    tjeu position;
    tetape etape;
};

class tsemailles : public QObject {
    Q_OBJECT

  public:
    static inline std::chrono::milliseconds pas{120};
    static inline std::chrono::milliseconds duree_max{1500};

    explicit tsemailles(QObject* parent = nullptr);

    // Shows joueur playing colonne from avant: the first step (the pit lifted) is on the board
    // before this returns. A move being shown is dropped, unfinished.
    void montrer(const tjeu& avant, int joueur, uint8_t colonne);
    bool enCours() const { return vue_.has_value(); }
    const std::optional<tvueSemailles>& vue() const { return vue_; }
    // The step on the board, 0 for the pit lifted, and the move's number of steps.
    std::size_t rang() const { return rang_; }
    std::size_t nombre() const { return etapes_.size(); }
    // The time between two steps of the move shown.
    std::chrono::milliseconds intervalle() const;

    // Ends the showing now, as its last step would: `finie` is emitted.
    void finir();
    // Drops the showing without a word: the game it belonged to is gone.
    void arreter();

  signals:
    void etapeMontree(std::size_t rang);
    // The showing is over, by its pace or by finir; the game's own board is to be drawn again.
    void finie();

  private:
    QTimer minuterie_;
    int32_t joueur_ = 0;
    std::vector<tetape> etapes_;
    std::size_t rang_ = 0;
    std::optional<tvueSemailles> vue_;

    void avancer();
};
