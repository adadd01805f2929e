#include "windows/flow/thinking.h"

#include "computer/search.h"

#include <QtConcurrent/QtConcurrentRun>

#include <limits>
#include <utility>

namespace {

std::shared_ptr<trecherche> nouvelleRecherche(tbareme bareme) {
    return std::make_shared<trecherche>(trecherche::taille_table_par_defaut,
                                        trecherche::filsParDefaut(), bareme);
}

} // namespace

treflexion::treflexion(tbareme bareme) : bareme_(bareme), recherche_(nouvelleRecherche(bareme)) {
    // One thread for each search: a stopped search still finishing never holds a new one back, as
    // the pool's default limit of one thread a core would.
    travailleurs_.setMaxThreadCount(std::numeric_limits<int>::max());
}

treflexion::~treflexion() {
    abandonner();
    attendreTravailleurs();
}

void treflexion::attendreTravailleurs() {
    travailleurs_.waitForDone();
}

// A search object runs one search at a time; one still busy with a stopped search is left to it,
// and the next search gets a fresh one, which has nothing to forget.
void treflexion::prendreRechercheLibre() {
    if (derniere_.isFinished())
        return;
    recherche_ = nouvelleRecherche(bareme_);
    derniere_ = QFuture<void>();
    vider_table_ = false;
}

void treflexion::nouvellePartie() {
    abandonner();
    vider_table_ = true;
}

tchercheur::tnumero treflexion::lancer(const tjeu& position, int32_t prof) {
    return demarrer([this, position, prof](trecherche& recherche, const std::atomic<bool>& arret,
                                           uint64_t numero) {
        const tanalyse analyse = recherche.analyser(position, prof, arret);
        if (a_l_etape)
            a_l_etape({false, prof}, arret);
        QMetaObject::invokeMethod(
            this, [this, numero, analyse] { recevoir(numero, analyse); }, Qt::QueuedConnection);
    });
}

tchercheur::tnumero treflexion::lancerTout(const tjeu& position, int32_t prof,
                                           ttete_de_ligne tete) {
    return demarrer([this, position, prof, tete](trecherche& recherche,
                                                 const std::atomic<bool>& arret, uint64_t numero) {
        const auto annoncer = [this, numero, &arret](const tvaleurs_racine& valeurs) {
            QMetaObject::invokeMethod(
                this, [this, numero, valeurs] { recevoirValeurs(numero, valeurs); },
                Qt::QueuedConnection);
            if (a_l_etape && !valeurs.complete)
                a_l_etape({true, valeurs.profondeur}, arret);
        };
        // Every depth is announced as it is finished, the last one complete; a stopped search
        // announces nothing more.
        recherche.analyserTout(position, prof, arret, annoncer, tete);
    });
}

tchercheur::tnumero
treflexion::demarrer(std::function<void(trecherche&, const std::atomic<bool>&, uint64_t)> travail) {
    // The search replaced is stopped without telling an end: one goes on.
    if (courante_)
        courante_->arret->store(true);
    prendreRechercheLibre();
    courante_ = tdemande{++numero_, std::make_shared<std::atomic<bool>>(false)};
    derniere_ = QtConcurrent::run(&travailleurs_, [recherche = recherche_, arret = courante_->arret,
                                                   numero = courante_->numero,
                                                   vider_table = std::exchange(vider_table_, false),
                                                   travail = std::move(travail)] {
        if (vider_table)
            recherche->nouvellePartie();
        travail(*recherche, *arret, numero);
    });
    direOccupation();
    return courante_->numero;
}

void treflexion::direOccupation() {
    if (occupee_ == courante_.has_value())
        return;
    occupee_ = courante_.has_value();
    emit occupation(occupee_);
}

void treflexion::abandonner() {
    if (courante_)
        courante_->arret->store(true);
    courante_.reset();
    direOccupation();
}

void treflexion::recevoirValeurs(uint64_t numero, const tvaleurs_racine& valeurs) {
    if (!courante_ || courante_->numero != numero)
        return;
    if (valeurs.complete)
        courante_.reset();
    direOccupation();
    if (surValeurs)
        surValeurs(numero, valeurs);
}

void treflexion::recevoir(uint64_t numero, const tanalyse& analyse) {
    if (!courante_ || courante_->numero != numero)
        return;
    courante_.reset();
    direOccupation();
    if (surAnalyse)
        surAnalyse(numero, analyse);
}
