/*
 * Requests cross two threads here. demander records the request and its number in maps the worker
 * never touches, puts both in a_ecrire_ under the mutex and starts a job. The job empties that
 * map, acts on the disk and queues acteFait back, which matches the number before emitting fini.
 */
#include "windows/files/kept_game.h"

#include "windows/files/game_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

tgardePartie::tgardePartie() {
    ecrivain_.setMaxThreadCount(1);
}

tgardePartie::~tgardePartie() {
    // Jobs use this object's members, so they must end before those are destroyed.
    attendre();
}

void tgardePartie::attendre() {
    ecrivain_.waitForDone();
}

void tgardePartie::garder(const QString& chemin, const tpartieEnregistree& partie) {
    demander(chemin, partie);
}

void tgardePartie::connaitre(const QString& chemin, const tpartieEnregistree& partie) {
    dernieres_[chemin] = partie;
}

void tgardePartie::supprimer(const QString& chemin) {
    demander(chemin, std::nullopt);
}

const tgardePartie::tdemande* tgardePartie::derniere(const QString& chemin) const {
    const auto d = dernieres_.find(chemin);
    // Null means nothing is known of the file; a pointer to an empty optional means its removal
    // was asked for.
    return d == dernieres_.end() ? nullptr : &d->second;
}

bool tgardePartie::occupe(const QString& chemin) const {
    return demandes_.count(chemin) > 0;
}

void tgardePartie::demander(const QString& chemin, const tdemande& demande) {
    // Unchanged: not written again; a write that failed is tried again once the game changes.
    if (const auto d = dernieres_.find(chemin); d != dernieres_.end() && d->second == demande)
        return;
    dernieres_[chemin] = demande;
    const uint64_t numero = ++numero_;
    demandes_[chemin] = numero;
    {
        const std::lock_guard garde(verrou_);
        // If requests 1 and 2 for one file come before the worker takes the map, only 2 is left,
        // and the second job finds nothing to do.
        a_ecrire_[chemin] = {numero, demande};
    }
    ecrivain_.start([this] { ecrireLesDernieres(); });
}

// A failure is reported and the person's game goes on: the kept game is a safety net.
void tgardePartie::ecrireLesDernieres() {
    std::map<QString, tattente> demandes;
    {
        const std::lock_guard garde(verrou_);
        // Swapping frees the lock before the slow disk work, so demander is not held up by it.
        demandes.swap(a_ecrire_);
    }
    for (const auto& [chemin, attente] : demandes) {
        if (avant_ecriture)
            avant_ecriture();
        std::optional<QString> raison;
        if (!attente.demande) {
            raison = supprimerDuDisque(chemin);
        } else {
            QDir().mkpath(QFileInfo(chemin).absolutePath());
            raison = ecrirePartieSurDisque(chemin, *attente.demande);
            ++ecritures;
        }
        QMetaObject::invokeMethod(
            this,
            [this, chemin = chemin, numero = attente.numero, raison] {
                acteFait(chemin, numero, raison);
            },
            Qt::QueuedConnection);
    }
}

// Only the newest act for a file says how it is: an older one was overtaken.
void tgardePartie::acteFait(const QString& chemin, uint64_t numero,
                            const std::optional<QString>& raison) {
    const auto d = demandes_.find(chemin);
    // If act 4 ends after request 5 was made, the map holds 5: 4 is dropped and occupe stays true.
    if (d == demandes_.end() || d->second != numero)
        return;
    // Erased before the signal, so a directly connected slot already finds occupe false.
    demandes_.erase(d);
    emit fini(chemin, raison);
}
