#include "windows/flow/board_review.h"

#include <algorithm>
#include <utility>

void trevuePlateau::oublier() {
    arreter();
    voulue_ = false;
    jugements_.clear();
    prof_connus_.reset();
    a_placer_ = false;
}

void trevuePlateau::connaitre(std::vector<tjugement> jugements, int32_t prof) {
    jugements_ = std::move(jugements);
    prof_connus_ = prof;
    a_placer_ = true;
}

bool trevuePlateau::vouloir(bool voulue) {
    if (!voulue)
        arreter();
    return std::exchange(voulue_, voulue) != voulue;
}

bool trevuePlateau::arreter() {
    if (!demandee_)
        return false;
    reviseur_.abandonner();
    demandee_.reset();
    return true;
}

bool trevuePlateau::recevoir(treviseur::tnumero numero, const std::vector<tjugement>& faits,
                             std::size_t total) {
    if (demandee_ != numero)
        return false;
    // The moves to redo may be known beyond the moves asked for.
    if (faits.size() > jugements_.size())
        jugements_ = faits;
    if (faits.size() >= total)
        demandee_.reset();
    return true;
}

// The judgements of the moves still in the game stay, those to redo included; a request runs
// while asked for and permitted, whenever a move up to the one on the board is left to judge, and
// only for those moves: the moves to redo are judged once played again.
bool trevuePlateau::suivre(std::vector<tcoupAJuger> coups, std::size_t courants, bool permise,
                           int32_t prof) {
    bool change = false;
    // Judgements known at another depth are not this review's.
    if (prof_connus_ && *prof_connus_ != prof) {
        prof_connus_.reset();
        change = !jugements_.empty();
        jugements_.clear();
    }
    if (coups != coups_) {
        const auto [a, b] = std::ranges::mismatch(coups, coups_);
        const std::size_t communs = std::size_t(a - coups.begin());
        if (a_placer_ && !coups.empty()) {
            // The judgements known before are of the first moves of the game set up; more of
            // them than moves are of another game.
            a_placer_ = false;
            if (jugements_.size() > coups.size())
                jugements_.clear();
        } else if (!a_placer_ && jugements_.size() > communs) {
            jugements_.resize(communs);
        }
        coups_ = std::move(coups);
        arreter();
        change = true;
    }
    if (courants != courants_) {
        courants_ = courants;
        change = true;
    }
    permise = permise && voulue_;
    if (!permise || (demandee_ && jusqua_ != courants_))
        change = arreter() || change;
    if (!permise || demandee_ || jugements_.size() >= courants_)
        return change;
    jusqua_ = courants_;
    // What is known already, the judgements of the moves to redo included, is not searched again.
    if (prof_connus_)
        reviseur_.connaitre(
            {coups_.begin(),
             coups_.begin() + std::ptrdiff_t(std::min(jugements_.size(), coups_.size()))},
            prof, jugements_);
    demandee_ =
        reviseur_.lancer({coups_.begin(), coups_.begin() + std::ptrdiff_t(courants_)}, prof);
    return true;
}
