#include "windows/files/kept_game.h"

#include "windows/files/game_files.h"

#include <QDir>
#include <QFileInfo>

tgardePartie::tgardePartie() {
    ecrivain_.setMaxThreadCount(1);
}

tgardePartie::~tgardePartie() {
    attendre();
}

void tgardePartie::attendre() {
    ecrivain_.waitForDone();
}

bool tgardePartie::garderaUnePartie() const {
    if (demande_faite_)
        return derniere_demande_.has_value();
    return partieGardeeExiste();
}

void tgardePartie::garder(const tpartieEnregistree& partie) {
    demander(partie);
}

void tgardePartie::nePlusGarder() {
    demander(std::nullopt);
}

void tgardePartie::demander(const tdemande& demande) {
    if (demande_faite_ && derniere_demande_ == demande)
        return;
    demande_faite_ = true;
    derniere_demande_ = demande;
    {
        const std::lock_guard garde(verrou_);
        a_ecrire_ = demande;
    }
    ecrivain_.start([this] { ecrireLaDerniere(); });
}

// A failure is announced and the person's game goes on: the kept game is a safety net.
void tgardePartie::ecrireLaDerniere() {
    std::optional<tdemande> demande;
    {
        const std::lock_guard garde(verrou_);
        demande.swap(a_ecrire_);
    }
    if (!demande)
        return; // a later task took it already
    if (!*demande) {
        supprimerPartieGardee();
        return;
    }
    const QString chemin = cheminPartieGardee();
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    if (const std::optional<QString> raison = ecrirePartieSurDisque(chemin, **demande))
        emit echec(*raison);
}
