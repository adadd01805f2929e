/*
 * Reviews finished games on a pool of one thread: a worker opens its own connection to the
 * library, claims a game, judges its moves in order, stores them and goes on until nothing can be
 * claimed, a game is left unfinished or the stop flag is up. It reports back by queued calls, so
 * the counters and flags that are plain members stay on the object's own thread. Each suspendre()
 * needs one reprendre() before the work goes on.
 */
#include "windows/library/background_review.h"

#include "windows/library/database.h"

#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace bibliotheque {

namespace {

constexpr int relance_ms = 60'000;
// Judgements are stored at least this often, so that a copy that dies loses little work.
constexpr qint64 rangement_ms = 500;

// Reviews one claimed game, storing its judgements as they come: true once every move is judged.
bool revoirPartie(tbase& base, qint64 id, trevue& revue, const std::atomic<bool>& arret,
                  std::atomic<std::size_t>& cherchees) {
    const tmethode methode = methodeActuelle();
    const std::optional<tpartieEnregistree> partie = base.lire(id);
    if (!partie) // a text this program cannot read: left out of the reviews rather than retried
        return !base.finirRevue(id, methode, {}, {});
    std::size_t a_retablir = 0;
    std::vector<tcoupAJuger> coups = coupsDeLaPartie(*partie, &a_retablir);
    coups.resize(a_retablir);
    // Judgements stored by an earlier run are the starting point: with 12 of them, the search
    // resumes at coups[12] and ranges keeps those 12 from being written again.
    std::vector<tjugement> faits = base.jugements(id, methode);
    std::size_t ranges = faits.size();
    QElapsedTimer depuis;
    depuis.start();
    // Writes the tail not yet stored, ranges being the rank of its first judgement. A failed write
    // ends this run, so no later batch is stored past a gap.
    const auto ranger = [&] {
        if (ranges == faits.size())
            return true;
        const bool ok = !base.ajouterJugements(
            id, methode, ranges, {faits.begin() + std::ptrdiff_t(ranges), faits.end()});
        ranges = faits.size();
        depuis.restart();
        return ok;
    };
    // One move a call: each judgement depends only on its position and the depth, and the
    // review's table carries what one search learnt over to the next.
    while (faits.size() < coups.size() && !arret) {
        const std::size_t avant = revue.positionsCherchees();
        const std::vector<tjugement> un =
            revue.revoir({coups[faits.size()]}, partie->profondeur, arret);
        cherchees += revue.positionsCherchees() - avant;
        if (un.empty())
            break;
        faits.push_back(un.front());
        if (trevueDeFond::apres_coup)
            trevueDeFond::apres_coup();
        if (depuis.elapsed() >= rangement_ms && !ranger())
            return false;
    }
    if (!ranger() || faits.size() < coups.size())
        return false;
    return !base.finirRevue(id, methode, bilan(coups, faits, bas), bilan(coups, faits, haut));
}

} // namespace

trevueDeFond::trevueDeFond(QString chemin_base, std::size_t octets_table)
    : chemin_(std::move(chemin_base)), revue_(std::make_shared<trevue>(octets_table, 1)),
      cherchees_(std::make_shared<std::atomic<std::size_t>>(0)) {
    fil_.setMaxThreadCount(1);
    relance_.setInterval(relance_ms);
    connect(&relance_, &QTimer::timeout, this, &trevueDeFond::demarrer);
    relance_.start();
}

trevueDeFond::~trevueDeFond() {
    // The flag goes up before the wait, which would otherwise last as long as there are games to
    // review.
    if (arret_)
        arret_->store(true);
    fil_.waitForDone();
}

void trevueDeFond::demarrer() {
    if (suspensions_ > 0)
        return;
    // A worker told to stop may still be giving way when reprendre() comes: the request is
    // remembered, and fini() starts the next run.
    if (en_cours_) {
        redemander_ = true;
        return;
    }
    lancer();
}

void trevueDeFond::suspendre() {
    ++suspensions_;
    if (arret_)
        arret_->store(true);
}

void trevueDeFond::reprendre() {
    if (suspensions_ == 0)
        return;
    if (--suspensions_ == 0)
        demarrer();
}

void trevueDeFond::lancer() {
    en_cours_ = true;
    redemander_ = false;
    // A new flag for each run: clearing the old one could set going again a worker that was told
    // to stop.
    arret_ = std::make_shared<std::atomic<bool>>(false);
    (void)QtConcurrent::run(
        &fil_, [this, chemin = chemin_, revue = revue_, arret = arret_, cherchees = cherchees_] {
            {
                // The inner block destroys the connection on the thread that made it, as Qt SQL
                // requires, before fini() is posted.
                tbase base(chemin);
                if (base.ouvrir() == tetat::prete) {
                    while (!*arret) {
                        const std::optional<qint64> id = base.reclamer(methodeActuelle());
                        if (!id)
                            break;
                        if (!revoirPartie(base, *id, *revue, *arret, *cherchees))
                            break;
                        QMetaObject::invokeMethod(
                            this, [this, id = *id] { emit partieRevue(id); }, Qt::QueuedConnection);
                    }
                    base.liberer();
                }
            }
            QMetaObject::invokeMethod(this, &trevueDeFond::fini, Qt::QueuedConnection);
        });
}

void trevueDeFond::fini() {
    en_cours_ = false;
    if (redemander_ && suspensions_ == 0) {
        lancer();
        return;
    }
    emit auRepos();
}

} // namespace bibliotheque
