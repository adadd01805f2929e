/*
 * Runs searches in the background and emits only the result of the latest request. lancer gives
 * each request a number and its own stop flag; abandonner raises the flag and forgets the request
 * without waiting for the worker. The result comes back through the event loop to recevoir, in
 * this object's thread, so courante_ is not touched by the workers.
 */
#include "windows/thinking.h"

#include "computer/search.h"

#include <QtConcurrent/QtConcurrentRun>

treflexion::treflexion() : recherche_(std::make_shared<trecherche>()) {}

treflexion::~treflexion() {
    abandonner();
    // The worker's lambda uses this, so the object must not go away before it has returned;
    // raising the flag first shortens the wait.
    travailleurs_.waitForDone();
}

// A search object runs one search at a time; one still busy with a stopped search is left to it,
// and the next search gets a fresh one.
trecherche& treflexion::rechercheLibre() {
    if (!derniere_.isFinished()) {
        recherche_ = std::make_shared<trecherche>();
        derniere_ = QFuture<void>();
    }
    return *recherche_;
}

void treflexion::nouvellePartie() {
    abandonner();
    rechercheLibre().nouvellePartie();
}

void treflexion::lancer(const tjeu& position, int32_t prof) {
    abandonner();
    rechercheLibre();
    courante_ = tdemande{++numero_, std::make_shared<std::atomic<bool>>(false)};
    derniere_ =
        QtConcurrent::run(&travailleurs_, [this, recherche = recherche_, arret = courante_->arret,
                                           numero = courante_->numero, position, prof] {
            const tanalyse analyse = recherche->analyser(position, prof, *arret);
            QMetaObject::invokeMethod(
                this, [this, numero, analyse] { recevoir(numero, analyse); }, Qt::QueuedConnection);
        });
}

void treflexion::abandonner() {
    if (courante_)
        courante_->arret->store(true);
    courante_.reset();
}

void treflexion::recevoir(uint64_t numero, const tanalyse& analyse) {
    // A result may already be queued when its request is dropped: if request 4 replaces 3, the
    // late result of 3 is ignored here.
    if (!courante_ || courante_->numero != numero)
        return;
    courante_.reset();
    emit analyseTrouvee(analyse);
}
