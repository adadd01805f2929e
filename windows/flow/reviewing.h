// The review of a game off the windows' thread. One review runs at a time on one worker, with
// the review's table kept from one request to the next: a request after a move, or after undo,
// finds the moves it judged already and searches only the new ones. A stopped review notices soon
// and gives way; what it judged until then stays known.
#pragma once

#include "windows/flow/reviewer.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class trevueEnFond : public QObject, public treviseur {
    Q_OBJECT

  public:
    trevueEnFond();
    ~trevueEnFond() override;

    tnumero lancer(const std::vector<tcoupAJuger>& coups, int32_t prof) override;
    void abandonner() override;
    void connaitre(const std::vector<tcoupAJuger>& coups, int32_t prof,
                   const std::vector<tjugement>& jugements) override;
    // Waits until the worker is done, a stopped review included.
    void attendre();
    // The positions the worker searched since the review was made: the tests count them.
    std::size_t positionsCherchees() const { return cherchees_->load(); }

  signals:
    // A review began while none was current (true), or the current one was finished or
    // abandoned (false): each true is followed by exactly one false.
    void occupation(bool revoit);

  private:
    std::shared_ptr<trevue> revue_; // touched on the worker only
    struct tconnus {
        std::vector<tcoupAJuger> coups;
        int32_t prof = 0;
        std::vector<tjugement> jugements;
    };
    std::optional<tconnus> connus_; // given to the worker with the next request
    std::shared_ptr<std::atomic<std::size_t>> cherchees_ =
        std::make_shared<std::atomic<std::size_t>>(0);
    std::shared_ptr<std::atomic<bool>> arret_;
    std::optional<tnumero> courante_;
    tnumero numero_ = 0;
    bool occupee_ = false; // occupation last told
    QThreadPool travailleur_;

    void direOccupation();
    void recevoir(tnumero numero, const std::vector<tjugement>& faits, std::size_t total);
};
