/*
 * Turns each request for a game into a numbered act for the library and reports only the outcome
 * of the newest. The request is compared with the last one for that game, recorded, numbered and
 * handed over; the library's signal brings the number back, and a match ends the wait and emits
 * the outcome.
 */
#include "windows/files/kept_game.h"

#include <QMetaObject>

using bibliotheque::tdemandeEnCours;
using bibliotheque::tfaitEnCours;

tgardePartie::tgardePartie() = default;

void tgardePartie::utiliser(bibliotheque::tbibliotheque* bibliotheque) {
    bibliotheque_ = bibliotheque;
    connect(bibliotheque_, &bibliotheque::tbibliotheque::enCoursFait, this,
            &tgardePartie::acteFait);
}

void tgardePartie::garder(qint64 id, const QDateTime& premier_coup,
                          const tpartieEnregistree& partie) {
    demander(id, partie, {tdemandeEnCours::tgenre::garder, premier_coup, partie});
}

// Takes no number, so no report follows; keeping an equal game afterwards writes nothing.
void tgardePartie::connaitre(qint64 id, const tpartieEnregistree& partie) {
    dernieres_[id] = partie;
}

void tgardePartie::supprimer(qint64 id) {
    demander(id, std::nullopt, {tdemandeEnCours::tgenre::supprimer, {}, {}});
}

void tgardePartie::terminer(qint64 id, const tpartieEnregistree& finie) {
    // Never skipped as unchanged: the finished game must reach the library.
    dernieres_.erase(id);
    // This records a removal, so a later supprimer of the same game is skipped as unchanged.
    demander(id, std::nullopt, {tdemandeEnCours::tgenre::terminer, {}, finie});
}

// Null means nothing is known of the game; a pointer to an empty optional means its removal was
// asked for.
const tgardePartie::tdemande* tgardePartie::derniere(qint64 id) const {
    const auto d = dernieres_.find(id);
    return d == dernieres_.end() ? nullptr : &d->second;
}

bool tgardePartie::occupe(qint64 id) const {
    return demandes_.count(id) > 0;
}

void tgardePartie::demander(qint64 id, const tdemande& demande, const tdemandeEnCours& d) {
    // Unchanged: not written again; a write that failed is tried again once the game changes.
    if (const auto e = dernieres_.find(id); e != dernieres_.end() && e->second == demande)
        return;
    dernieres_[id] = demande;
    const quint64 numero = ++numero_;
    demandes_[id] = numero;
    fins_[id] = d.genre == tdemandeEnCours::tgenre::terminer;
    if (bibliotheque_)
        return bibliotheque_->demanderEnCours(id, numero, d);
    tfaitEnCours refus;
    refus.raison = QString("la bibliothèque des parties n'est pas ouverte.");
    refus.perdue = true;
    // Queued, so that the caller returns before the refusal is reported.
    QMetaObject::invokeMethod(
        this, [this, id, numero, refus] { acteFait(id, numero, refus); }, Qt::QueuedConnection);
}

// Only the newest act for a game says how it is: an older one was overtaken.
void tgardePartie::acteFait(qint64 id, quint64 numero, const tfaitEnCours& fait) {
    // With acts 5 and 6 asked for one game, the report of 5 finds 6 here and is dropped.
    const auto d = demandes_.find(id);
    if (d == demandes_.end() || d->second != numero)
        return;
    // Erased before the signal, so that occupe is already false for whoever receives it.
    demandes_.erase(d);
    emit fini(id, fait, fins_[id]);
}
