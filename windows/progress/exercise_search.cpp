/*
 * Runs one search at a time off the caller's thread and brings its result back through a future
 * watcher. A request passes through commencer, which raises cherche_ and announces the work; the
 * watcher's report, or arreter, ends it through finir. The stop is atomic because the caller
 * writes it while the search reads it.
 */
#include "windows/progress/exercise_search.h"

#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace progres {

// Each task captures a shared pointer to this, so the engine lives until its task is done.
struct trechercheExercice::tmoteur {
    trevue revue;
    trecherche recherche{trecherche::taille_table_par_defaut, trecherche::filsParDefaut(),
                         tbareme::joueur};
    std::atomic<bool> arret{false};
};

trechercheExercice::trechercheExercice(QObject* parent) : QObject(parent) {
    connect(&verdict_en_cours_, &QFutureWatcherBase::finished, this, [this] {
        // Done before the result goes out: a slot that asks for another search at once would be
        // refused while cherche_ is still true.
        finir();
        emit verdictTrouve(verdict_en_cours_.result());
    });
    connect(&suite_en_cours_, &QFutureWatcherBase::finished, this, [this] {
        finir();
        emit suiteTrouvee(suite_en_cours_.result());
    });
}

trechercheExercice::~trechercheExercice() {
    arreter();
}

void trechercheExercice::arreter() {
    if (moteur_)
        moteur_->arret = true;
    verdict_en_cours_.waitForFinished();
    suite_en_cours_.waitForFinished();
    finir();
}

trechercheExercice::tmoteur& trechercheExercice::commencer() {
    if (!moteur_)
        moteur_ = std::make_shared<tmoteur>();
    moteur_->arret = false; // stopped for a window closed, and asked again by the next
    cherche_ = true;
    ++recherches_;
    emit occupation(true);
    return *moteur_;
}

// The guard keeps the end from being announced twice when arreter has told it and the watcher
// reports afterwards.
void trechercheExercice::finir() {
    if (!cherche_)
        return;
    cherche_ = false;
    emit occupation(false);
}

void trechercheExercice::chercherVerdict(const texercice& e, uint8_t colonne) {
    if (cherche_)
        return;
    commencer();
    verdict_en_cours_.setFuture(
        QtConcurrent::run([m = moteur_, e, colonne]() -> std::optional<tverdict> {
            return verdict(m->revue, e, colonne, m->arret);
        }));
}

void trechercheExercice::chercherSuite(const texercice& e) {
    if (cherche_)
        return;
    commencer();
    suite_en_cours_.setFuture(
        QtConcurrent::run([m = moteur_, e] { return meilleureSuite(m->recherche, e, m->arret); }));
}

} // namespace progres
