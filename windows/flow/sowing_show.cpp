/*
 * Plays one move's steps on a timer: montrer puts step 0 on the board, each tick of avancer
 * applies the next step to the same position, and vue_ holds a value exactly while a showing runs.
 */
#include "windows/flow/sowing_show.h"

#include <algorithm>
#include <utility>

tsemailles::tsemailles(QObject* parent) : QObject(parent) {
    connect(&minuterie_, &QTimer::timeout, this, &tsemailles::avancer);
}

std::chrono::milliseconds tsemailles::intervalle() const {
    if (etapes_.empty())
        return pas;
    // With the default times, up to 12 steps keep the full 120 ms, and 15 steps get 1500 / 15 =
    // 100 ms each.
    return std::min(pas, duree_max / long(etapes_.size()));
}

void tsemailles::montrer(const tjeu& avant, int joueur, uint8_t colonne) {
    arreter();
    etapes_ = etapesCoup(avant, joueur, colonne);
    if (etapes_.empty())
        return;
    joueur_ = joueur;
    rang_ = 0;
    tjeu position = avant;
    appliquerEtape(position, joueur_, etapes_[0]);
    vue_ = tvueSemailles{position, etapes_[0]};
    // The last step stays on the board one interval, then the showing ends.
    minuterie_.start(intervalle());
    emit etapeMontree(0);
}

void tsemailles::avancer() {
    if (!vue_)
        return minuterie_.stop();
    if (rang_ + 1 == etapes_.size())
        return finir();
    ++rang_;
    appliquerEtape(vue_->position, joueur_, etapes_[rang_]);
    vue_->etape = etapes_[rang_];
    emit etapeMontree(rang_);
}

void tsemailles::finir() {
    if (!vue_)
        return;
    arreter();
    emit finie();
}

void tsemailles::arreter() {
    minuterie_.stop();
    vue_.reset();
}
