// The computer thinks off the windows' thread. The search values the computer's moves on a copy of
// the position in a worker thread; its result comes back as a queued call and is handed to the one
// who asked (tchercheur's surAnalyse and surValeurs) on the windows' thread, where the game's state
// lives and the move is chosen and played.
//
// A stopped search (its game closed, or a new game begun) keeps its own stop flag and its own
// search object until it notices, so a new search never waits behind an old one and a result is
// only ever delivered for the search that is current. The search object is touched on the worker
// only (forgetting a game clears a large table, which the windows' thread should not wait for).
// The destructor stops and waits for every worker, so the program never exits with a search
// running.
#pragma once

#include "computer/analysis.h"
#include "windows/flow/searcher.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class trecherche;

class treflexion : public QObject, public tchercheur {
    Q_OBJECT

  public:
    // The computer's own moves search by its valuation; the hint and the analysis, which a person
    // reads as advice, by the player's value. Each search object keeps to one, so that one table
    // never holds both.
    explicit treflexion(tbareme bareme = tbareme::ordinateur);
    ~treflexion() override;

    // A new game: the search forgets what earlier games taught it.
    void nouvellePartie() override;
    // Starts valuing the computer's moves from the position, prof moves deep below each.
    tnumero lancer(const tjeu& position, int32_t prof) override;
    // Starts valuing every move of the computer exactly, with the line the best one leads to,
    // each depth announced as it is finished.
    tnumero lancerTout(const tjeu& position, int32_t prof, ttete_de_ligne tete) override;
    // Asks the running search to stop and drops its result.
    void abandonner() override;
    bool enCours() const { return courante_.has_value(); }

  signals:
    // A search began while none was current (true), or the current one ended, was answered or
    // was abandoned (false): each true is followed by exactly one false. The background review of
    // the library gives way while any is searching.
    void occupation(bool cherche);

  public:
    // Waits until no worker runs, stopped searches included.
    void attendreTravailleurs();

    // Where a search stands on its worker: its answer about to leave (a move's search), or one of
    // its depths just announced, not its last (an analysis).
    struct tetape {
        bool analyse = false;
        int32_t profondeur = 0;
    };
    // Runs on the worker at each step; tests hold a search there, however fast the machine, until
    // they let it go or the search is stopped (arret).
    static inline std::function<void(const tetape&, const std::atomic<bool>& arret)> a_l_etape;

  private:
    struct tdemande {
        uint64_t numero = 0;
        std::shared_ptr<std::atomic<bool>> arret;
    };

    tbareme bareme_;
    std::shared_ptr<trecherche> recherche_;
    QFuture<void> derniere_; // the last search run on recherche_
    std::optional<tdemande> courante_;
    uint64_t numero_ = 0;
    bool vider_table_ = false; // the next search first forgets the earlier games
    bool occupee_ = false;     // occupation last told
    QThreadPool travailleurs_;

    void prendreRechercheLibre();
    void direOccupation();
    // Runs the work on a worker with the current request's search object and stop flag.
    tnumero demarrer(std::function<void(trecherche&, const std::atomic<bool>&, uint64_t)> travail);
    void recevoir(uint64_t numero, const tanalyse& analyse);
    void recevoirValeurs(uint64_t numero, const tvaleurs_racine& valeurs);
};
