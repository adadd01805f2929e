// The store's writer held before each write until the test opens the gate, so that the test
// sees the moment a write is pending however fast the disk and the machine. Declared after the
// keeper, the gate opens before the keeper waits for its writer, even when a check fails. The hook
// stays behind, open, until the next test sets its own: resetting it while a writer may still read
// it would race.
#pragma once

#include "windows/library/library.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class tportillonEcrivain {
  public:
    tportillonEcrivain() : etat_(std::make_shared<tetat>()) {
        bibliotheque::tbibliotheque::avant_ecriture_en_cours = [etat = etat_] {
            std::unique_lock garde(etat->verrou);
            etat->ouverture.wait(garde, [&] { return etat->ouvert; });
        };
    }
    ~tportillonEcrivain() { ouvrir(); }
    tportillonEcrivain(const tportillonEcrivain&) = delete;
    tportillonEcrivain& operator=(const tportillonEcrivain&) = delete;

    void ouvrir() {
        {
            const std::lock_guard garde(etat_->verrou);
            etat_->ouvert = true;
        }
        etat_->ouverture.notify_all();
    }

  private:
    struct tetat {
        std::mutex verrou;
        std::condition_variable ouverture;
        bool ouvert = false;
    };
    std::shared_ptr<tetat> etat_;
};
