/*
 * Keeps one tcarnet on a pool of one thread, where it is created, used and destroyed with its
 * connection. Requests go through surLeFil, which counts them, queues them and opens the notebook
 * on first use. Outcomes return as calls queued to this object; attendre waits for the count to
 * reach zero, then delivers them.
 */
#include "windows/progress/notebook_worker.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace progres {

tcarnetEnFond::tcarnetEnFond(QString chemin_base) : chemin_(std::move(chemin_base)) {
    // One thread that lives as long as this object: a connection belongs to its thread.
    fil_.setMaxThreadCount(1);
    // By default an idle pool thread ends after a while; the next task would then run on another
    // thread than the one that opened the connection.
    fil_.setExpiryTimeout(-1);
}

tcarnetEnFond::~tcarnetEnFond() {
    surLeFil([this](tcarnet*) { carnet_.reset(); });
    attendreLeFil();
    fil_.waitForDone();
}

void tcarnetEnFond::attendreLeFil() {
    std::unique_lock<std::mutex> garde(verrou_);
    fait_.wait(garde, [this] { return en_attente_ == 0; });
}

void tcarnetEnFond::attendre() {
    attendreLeFil();
    // Queued signals would otherwise wait for the event loop; the caller must be on this object's
    // own thread.
    QCoreApplication::sendPostedEvents(this);
}

void tcarnetEnFond::surLeFil(std::function<void(tcarnet*)> travail) {
    {
        // Counted before the task is queued, so that a wait begun right afterwards cannot find
        // zero too early.
        const std::lock_guard<std::mutex> garde(verrou_);
        ++en_attente_;
    }
    (void)QtConcurrent::run(&fil_, [this, travail = std::move(travail)] {
        if (!carnet_) {
            carnet_ = std::make_unique<tcarnet>(chemin_);
            carnet_->ouvrir();
        }
        travail(carnet_.get());
        const std::lock_guard<std::mutex> garde(verrou_);
        --en_attente_;
        fait_.notify_all();
    });
}

void tcarnetEnFond::actualiser() {
    surLeFil([this](tcarnet* carnet) {
        // surLeFil ignores a failed opening, so it is tried again here at each refresh.
        if (!carnet->pret() && !carnet->ouvrir()) {
            QMetaObject::invokeMethod(
                this, [this, m = carnet->message()] { emit echec(m); }, Qt::QueuedConnection);
            return;
        }
        const QDate aujourdhui = QDate::currentDate();
        const auto examen = carnet->examiner(aujourdhui);
        // A failed examination does not stop the count: echec is queued first, then aFaire.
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
