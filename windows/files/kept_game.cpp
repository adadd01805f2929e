#include "windows/files/kept_game.h"

#include "windows/files/game_files.h"

#include <QDir>
#include <QFile>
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

void tgardePartie::garder(const QString& chemin, const tpartieEnregistree& partie) {
    demander(chemin, partie);
}

void tgardePartie::connaitre(const QString& chemin, const tpartieEnregistree& partie) {
    dernieres_[chemin] = partie;
}

void tgardePartie::supprimer(const QString& chemin) {
    demander(chemin, std::nullopt);
}

void tgardePartie::demander(const QString& chemin, const tdemande& demande) {
    if (const auto d = dernieres_.find(chemin); d != dernieres_.end() && d->second == demande)
        return;
    dernieres_[chemin] = demande;
    {
        const std::lock_guard garde(verrou_);
        a_ecrire_[chemin] = demande;
    }
    ecrivain_.start([this] { ecrireLesDernieres(); });
}

// A failure is announced and the person's game goes on: the kept game is a safety net.
void tgardePartie::ecrireLesDernieres() {
    std::map<QString, tdemande> demandes;
    {
        const std::lock_guard garde(verrou_);
        demandes.swap(a_ecrire_);
    }
    for (const auto& [chemin, demande] : demandes) {
        if (avant_ecriture)
            avant_ecriture();
        if (!demande) {
            QFile::remove(chemin);
            continue;
        }
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        if (const std::optional<QString> raison = ecrirePartieSurDisque(chemin, *demande))
            emit echec(chemin, *raison);
    }
}
