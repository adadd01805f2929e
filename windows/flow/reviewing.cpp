#include "windows/flow/reviewing.h"

#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <utility>

namespace {

// About a frame: what a person sees of a review filling in.
constexpr std::chrono::milliseconds intervalle_des_annonces{16};

} // namespace

trevueEnFond::trevueEnFond() : revue_(std::make_shared<trevue>()) {
    // One review at a time: the next request waits behind a stopped one, which stops soon, and
    // the review's table is never shared.
    travailleur_.setMaxThreadCount(1);
}

trevueEnFond::~trevueEnFond() {
    abandonner();
    attendre();
}

void trevueEnFond::attendre() {
    travailleur_.waitForDone();
}

treviseur::tnumero trevueEnFond::lancer(const std::vector<tcoupAJuger>& coups, int32_t prof) {
    // The review replaced is stopped without telling an end: one goes on.
    if (arret_)
        arret_->store(true);
    arret_ = std::make_shared<std::atomic<bool>>(false);
    courante_ = ++numero_;
    const auto annoncer = [this, numero = *courante_](const std::vector<tjugement>& faits,
                                                      std::size_t total) {
        QMetaObject::invokeMethod(
            this, [this, numero, faits, total] { recevoir(numero, faits, total); },
            Qt::QueuedConnection);
    };
    QThreadPool* pool = &travailleur_;
    // One move more each time: the review gives back the moves it knows without a search, and
    // the windows see each move as soon as it is judged, the known ones all at once. Moves judged
    // faster than the windows draw are told together, at most once a frame, so that a long game
    // reviewed at a shallow depth never floods the windows' thread.
    (void)QtConcurrent::run(pool, [revue = revue_, arret = arret_, coups, prof, annoncer,
                                   connus = std::exchange(connus_, std::nullopt),
                                   comptees = cherchees_] {
        if (connus)
            revue->connaitre(connus->coups, connus->prof, connus->jugements);
        std::vector<tjugement> faits;
        auto annonce = std::chrono::steady_clock::now();
        for (std::size_t n = 1; n <= coups.size(); ++n) {
            const std::size_t cherchees = revue->positionsCherchees();
            faits = revue->revoir({coups.begin(), coups.begin() + std::ptrdiff_t(n)}, prof, *arret);
            comptees->store(revue->positionsCherchees());
            if (faits.size() < n)
                return; // stopped
            const auto maintenant = std::chrono::steady_clock::now();
            if (revue->positionsCherchees() != cherchees && n < coups.size() &&
                maintenant - annonce >= intervalle_des_annonces) {
                annoncer(faits, coups.size());
                annonce = maintenant;
            }
        }
        annoncer(faits, coups.size());
    });
    direOccupation();
    return *courante_;
}

void trevueEnFond::connaitre(const std::vector<tcoupAJuger>& coups, int32_t prof,
                             const std::vector<tjugement>& jugements) {
    connus_ = tconnus{coups, prof, jugements};
}

void trevueEnFond::direOccupation() {
    if (occupee_ == courante_.has_value())
        return;
    occupee_ = courante_.has_value();
    emit occupation(occupee_);
}

void trevueEnFond::abandonner() {
    if (arret_)
        arret_->store(true);
    courante_.reset();
    direOccupation();
}

void trevueEnFond::recevoir(tnumero numero, const std::vector<tjugement>& faits,
                            std::size_t total) {
    if (courante_ != numero)
        return;
    if (faits.size() >= total)
        courante_.reset();
    direOccupation();
    if (surJugements)
        surJugements(numero, faits, total);
}
