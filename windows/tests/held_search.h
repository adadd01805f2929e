// A search held on its worker at the steps a test chooses, until the test lets it go or the search
// is stopped, so that the test sees the moment between two steps however fast the machine is: an
// analysis shown short of its depth, the computer still thinking while its game is kept. Let go,
// it holds nothing more. Declared after the windows, it lets go before they wait for their
// workers.
#pragma once

#include "windows/flow/thinking.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

class tretenueRecherche {
  public:
    using tetape = treflexion::tetape;

    explicit tretenueRecherche(std::function<bool(const tetape&)> ou) : ou_(std::move(ou)) {
        treflexion::a_l_etape = [this](const tetape& etape, const std::atomic<bool>& arret) {
            retenir(etape, arret);
        };
    }
    ~tretenueRecherche() {
        lacher();
        treflexion::a_l_etape = nullptr;
    }
    tretenueRecherche(const tretenueRecherche&) = delete;
    tretenueRecherche& operator=(const tretenueRecherche&) = delete;

    void lacher() {
        {
            const std::lock_guard garde(verrou_);
            lachee_ = true;
        }
        libre_.notify_all();
    }
    // How many searches are held now.
    int retenues() const { return retenues_; }

  private:
    std::function<bool(const tetape&)> ou_;
    std::mutex verrou_;
    std::condition_variable libre_;
    bool lachee_ = false;
    std::atomic<int> retenues_{0};

    void retenir(const tetape& etape, const std::atomic<bool>& arret) {
        std::unique_lock garde(verrou_);
        if (lachee_ || !ou_(etape))
            return;
        ++retenues_;
        // A stop sets a flag and notifies no one: it is looked at every few milliseconds.
        while (!lachee_ && !arret)
            libre_.wait_for(garde, std::chrono::milliseconds(5));
        --retenues_;
    }
};
