/*
 * Each request becomes a job queued on the worker thread, where surLeFil hands it the one
 * notebook, created by the first job. Jobs never emit directly: they post the emission to this
 * object's thread with a queued call, carrying copies of the values, since the notebook itself
 * stays on the worker.
 */
#include "windows/progress/notebook_worker.h"

#include <QCoreApplication>

namespace progres {

tcarnetEnFond::tcarnetEnFond(QString chemin_base) : chemin_(std::move(chemin_base)) {}

tcarnetEnFond::~tcarnetEnFond() {
    // The last job destroys the notebook on the thread that opened its SQLite connection, as Qt
    // requires; surLeFil therefore tests carnet_ again after running a job.
    surLeFil([this](tcarnet*) { carnet_.reset(); });
    fil_.attendre();
}

void tcarnetEnFond::attendre() {
    fil_.attendre();
    // Finished jobs have only posted their signals: this delivers them now, without waiting for
    // the event loop.
    QCoreApplication::sendPostedEvents(this);
}

void tcarnetEnFond::surLeFil(std::function<void(tcarnet*)> travail) {
    fil_.confier([this, travail = std::move(travail)] {
        if (!carnet_) {
            carnet_ = std::make_unique<tcarnet>(chemin_);
            carnet_->ouvrir();
        }
        travail(carnet_.get());
        // A write that found the library's file gone followed the new one: the person is told.
        if (const std::optional<QString> avis = carnet_ ? carnet_->prendreAvis() : std::nullopt)
            QMetaObject::invokeMethod(
                this, [this, m = *avis] { emit echec(m); }, Qt::QueuedConnection);
    });
}

void tcarnetEnFond::actualiser() {
    surLeFil([this](tcarnet* carnet) {
        // An opening that failed in surLeFil is tried again at each refresh.
        if (!carnet->pret() && !carnet->ouvrir()) {
            QMetaObject::invokeMethod(
                this, [this, m = carnet->message()] { emit echec(m); }, Qt::QueuedConnection);
            return;
        }
        const QDate aujourdhui = QDate::currentDate();
        const auto examen = carnet->examiner(aujourdhui);
        // A failed examination does not stop the count: echec comes first, then aFaire.
        if (const auto* erreur = std::get_if<QString>(&examen))
            QMetaObject::invokeMethod(
                this, [this, m = *erreur] { emit echec(m); }, Qt::QueuedConnection);
        const int n = carnet->nombreAFaire(aujourdhui);
        QMetaObject::invokeMethod(
            this, [this, n] { emit aFaire(n); }, Qt::QueuedConnection);
    });
}

void tcarnetEnFond::repondre(qint64 partie, int32_t rang, bool reussi) {
    surLeFil([this, partie, rang, reussi](tcarnet* carnet) {
        const auto r = carnet->repondre(partie, rang, reussi, QDate::currentDate());
        if (const auto* erreur = std::get_if<QString>(&r))
            QMetaObject::invokeMethod(
                this, [this, m = *erreur] { emit echec(m); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(
                this, [this, partie, rang, reussi] { emit repondu(partie, rang, reussi); },
                Qt::QueuedConnection);
    });
}

} // namespace progres
