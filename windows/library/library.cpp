/*
 * Keeps finished games and games in progress in one library file and serves both to the window.
 * Writes are handed as jobs to ecrivain_ and work on ecriture_; reads answer at once on the
 * caller's thread through a second connection, lecture_. A job reports back by a queued call on
 * this object, which then emits the signal there. A game the library cannot take goes to a file
 * beside it, and a later opening takes such files in. Both sides read etat_, and demands for games
 * in progress pass between them under verrou_en_cours_.
 */
#include "windows/library/library.h"

#include "rules/game_file_disk.h"
#include "windows/library/checked_write.h"
#include "windows/library/older_files.h"
#include "windows/library/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>

namespace bibliotheque {

namespace {

QString dossierDe(const QString& chemin) {
    return QFileInfo(chemin).absolutePath();
}

// A new name, beside the library, that no other copy of the program can pick.
QString nouveauFichierEnAttente(const QString& chemin) {
    // The counter separates two names asked for within the same millisecond by this process; the
    // process id separates running copies.
    static std::atomic<int> compteur{0};
    return dossierDe(chemin) + "/" + tbibliotheque::prefixeEnAttente() +
           QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz") + "-" +
           QString::number(QCoreApplication::applicationPid()) + "-" + QString::number(++compteur) +
           QString::fromLatin1(extension_fichier.data(), qsizetype(extension_fichier.size()));
}

// The file a game in progress waits in while the library cannot take it: its first move, the
// process that keeps it (no other copy takes it in while that one runs) and its id.
QString fichierEnCours(const QString& chemin, qint64 id, const QDateTime& premier_coup) {
    // The order of the parts is a format: reprendreEnCoursEnFichiers reads the first move, process
    // id, start time and game id back from the name, so its pattern must change together with this
    // one.
    const tprocessus moi = ceProcessus();
    return dossierDe(chemin) + "/" + tbibliotheque::prefixeEnCours() +
           premier_coup.toString("yyyyMMdd-HHmmss") + "-" + QString::number(moi.pid) + "-" +
           QString::number(moi.demarrage) + "-" + QString::number(id) +
           QString::fromLatin1(extension_fichier.data(), qsizetype(extension_fichier.size()));
}

// Turns the reader's two-way result into a game or nothing. erreur is set only on failure and
// keeps its old value otherwise.
std::optional<tpartieEnregistree> lireUnePartie(const QString& chemin, QString& erreur) {
    auto lu =
        disque::lireFichierPartie(std::filesystem::path(QFile::encodeName(chemin).toStdString()));
    if (const auto* message = std::get_if<std::string>(&lu)) {
        erreur = QString::fromStdString(*message);
        return std::nullopt;
    }
    return std::get<tpartieEnregistree>(std::move(lu));
}

} // namespace

// The types are registered so that queued signals can carry them. The opening is the first job
// handed over, so the constructor returns before the library is ready; until then etat_ makes the
// reads answer with nothing.
tbibliotheque::tbibliotheque(QString chemin) : chemin_(std::move(chemin)) {
    qRegisterMetaType<tpartieEnregistree>();
    qRegisterMetaType<std::vector<qint64>>();
    qRegisterMetaType<bibliotheque::tetat>();
    qRegisterMetaType<bibliotheque::tfaitEnCours>();
    surLEcrivain([this](tbase&) {
        ecriture_ = std::make_unique<tbase>(chemin_);
        ouvrirEtReprendre(*ecriture_);
    });
}

// The writing connection is closed by a job, on the side that uses it, and the wait then keeps
// this object alive until the jobs that captured it are done.
tbibliotheque::~tbibliotheque() {
    surLEcrivain([this](tbase&) { ecriture_.reset(); });
    attendre();
}

void tbibliotheque::attendre() {
    ecrivain_.attendre();
}

// Jobs run later, so whatever they capture must be held by value. Before a job, a library file
// that was removed or replaced is begun again, so that the job writes into the new one.
void tbibliotheque::surLEcrivain(std::function<void(tbase&)> travail) {
    ecrivain_.confier([this, travail = std::move(travail)] {
        if (ecriture_ && ecriture_->etat() == tetat::prete && !ecriture_->fichierInchange())
            recreer(*ecriture_);
        if (ecriture_)
            travail(*ecriture_);
        else {
            // With no writing connection yet, as for the very first job, the work still runs, on a
            // tbase that has not been opened here. A job therefore has to handle refusals and
            // cannot assume an open library.
            tbase aucune(chemin_);
            travail(aucune);
        }
    });
}

// Runs as a job. etat_ becomes ready as soon as the file is open, so the window can already read
// while waiting files are still being taken in; the ouverte signal comes after them.
void tbibliotheque::ouvrirEtReprendre(tbase& base) {
    etat_ = base.ouvrir(true);
    QString message = base.message();
    if (etat_ == tetat::prete) {
        // After the prefix, the names begin with the date and time down to the millisecond, so
        // sorting by name takes the oldest games first.
        const QStringList en_attente =
            QDir(dossierDe(chemin_))
                .entryList({prefixeEnAttente() + "*" +
                            QString::fromLatin1(extension_fichier.data(),
                                                qsizetype(extension_fichier.size()))},
                           QDir::Files, QDir::Name);
        // One file that fails does not stop the others: its error is added to the message on a
        // line of its own.
        for (const QString& nom : en_attente)
            if (const auto lu = bibliotheque::importer(base, dossierDe(chemin_) + "/" + nom);
                const auto* erreur = std::get_if<QString>(&lu))
                message = message.isEmpty() ? *erreur : message + "\n" + *erreur;
        reprendreEnCoursEnFichiers(base);
    }
    // message_ouverture_ is set on this object's own thread, where raisonIndisponible reads it, so
    // it needs no lock.
    QMetaObject::invokeMethod(
        this,
        [this, e = etat_.load(), message] {
            message_ouverture_ = message;
            emit ouverte(e, message);
        },
        Qt::QueuedConnection);
}

// The data folder was removed (or the file replaced) while the program ran: SQLite would go on
// writing into the removed file and lose it all at exit. A new library is begun at the path, the
// games finished in this run written into it again, and the person told.
void tbibliotheque::recreer(tbase& base) {
    // If the new file cannot be opened, etat_ is no longer ready and surLEcrivain does not come
    // back here for the following jobs: the person is told once, not at every write.
    base.rouvrirSiRemplace();
    etat_ = base.etat();
    int remises = 0;
    // A game being recorded by the job that led here is not in the list yet, since enregistrer
    // adds it after this check, so it is not written twice. Games refused again are not counted in
    // the message.
    for (const auto& [partie, terminee] : finies_ici_)
        if (std::holds_alternative<qint64>(base.ajouter(partie, terminee)))
            ++remises;
    const QString nom = "«\u00a0" + QFileInfo(chemin_).fileName() + "\u00a0»";
    QString message;
    if (base.etat() != tetat::prete)
        message = "La bibliothèque des parties " + nom +
                  " a disparu pendant que Grenalo était ouvert, et n'a pas pu être recréée. " +
                  base.message();
    else
        message = "La bibliothèque des parties " + nom +
                  " a disparu pendant que Grenalo était ouvert\u00a0: elle a été recréée" +
                  (remises == 0 ? QString(".")
                   : remises == 1
                       ? QString(", avec la partie finie depuis le lancement de Grenalo.")
                       : QString(", avec les %1 parties finies depuis le lancement de Grenalo.")
                             .arg(remises));
    QMetaObject::invokeMethod(
        this, [this, message] { emit echec(message); }, Qt::QueuedConnection);
}

// Ends in one of three signals: enregistree when the library took the game, gardeeEnFichier when a
// file did, perdue when neither could. une_fois_gardee runs after the signal in the first two
// cases and not in the third, so it may rely on the game being on disk.
void tbibliotheque::enregistrer(const tpartieEnregistree& partie,
                                std::function<void()> une_fois_gardee) {
    // Taken at the call, not in the job, so that a busy writer does not shift the moment the game
    // ended.
    const QDateTime terminee = QDateTime::currentDateTime();
    surLEcrivain([this, partie, terminee, une_fois_gardee](tbase& base) {
        finies_ici_.emplace_back(partie, terminee);
        const auto ajout = base.ajouter(partie, terminee);
        if (const auto* id = std::get_if<qint64>(&ajout)) {
            QMetaObject::invokeMethod(
                this,
                [this, id = *id, une_fois_gardee] {
                    emit enregistree(id);
                    if (une_fois_gardee)
                        une_fois_gardee();
                },
                Qt::QueuedConnection);
            return;
        }
        const QString raison = std::get<QString>(ajout);
        const QString fichier = nouveauFichierEnAttente(chemin_);
        // ecrireVerifie gives back an error, so an empty result is the success. The name carries
        // the prefix that ouvrirEtReprendre looks for, which is how the game gets into the library
        // at a later start.
        if (!ecrireVerifie(fichier, QByteArray::fromStdString(ecrirePartie(partie)),
                           tdestination::donnees)) {
            QMetaObject::invokeMethod(
                this,
                [this, fichier, raison, une_fois_gardee] {
                    emit gardeeEnFichier(fichier, raison);
                    if (une_fois_gardee)
                        une_fois_gardee();
                },
                Qt::QueuedConnection);
            return;
        }
        // The file was not written: the folder is named, not a name that does not exist.
        const QString message = raison +
                                " La partie n'a pas pu être gardée non plus en fichier dans le "
                                "dossier «\u00a0" +
                                QDir::toNativeSeparators(dossierDe(chemin_)) + "\u00a0».";
        // The signal carries the game itself, as no copy of it could be written to disk.
        QMetaObject::invokeMethod(
            this, [this, partie, message] { emit perdue(partie, message); }, Qt::QueuedConnection);
    });
}

void tbibliotheque::importer(const QString& chemin_fichier) {
    surLEcrivain([this, chemin_fichier](tbase& base) {
        const auto lu = bibliotheque::importer(base, chemin_fichier);
        if (const auto* erreur = std::get_if<QString>(&lu))
            QMetaObject::invokeMethod(
                this, [this, message = *erreur] { emit echec(message); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(
                this, [this, id = std::get<qint64>(lu)] { emit enregistree(id); },
                Qt::QueuedConnection);
    });
}

// The judgements are written first and the review closed only if that worked: the || stops at the
// first error. Both use the one methode read in this job, the same methodeActuelle that jugements
// asks for when reading.
void tbibliotheque::rangerRevue(qint64 id, const std::vector<tcoupAJuger>& coups,
                                const std::vector<tjugement>& jugements) {
    surLEcrivain([this, id, coups, jugements](tbase& base) {
        const tmethode methode = methodeActuelle();
        // Not stored, the review is the background's to do again: nothing is lost.
        if (base.ajouterJugements(id, methode, 0, jugements) ||
            base.finirRevue(id, methode, bilan(coups, jugements, bas),
                            bilan(coups, jugements, haut)))
            return;
        QMetaObject::invokeMethod(
            this, [this, id] { emit revueRangee(id); }, Qt::QueuedConnection);
    });
}

// The ids are announced as a whole once the deletion has succeeded; on an error echec is emitted
// and no id is announced.
void tbibliotheque::supprimer(const std::vector<qint64>& ids) {
    surLEcrivain([this, ids](tbase& base) {
        if (const auto erreur = base.supprimer(ids))
            QMetaObject::invokeMethod(
                this, [this, message = *erreur] { emit echec(message); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(
                this, [this, ids] { emit supprimees(ids); }, Qt::QueuedConnection);
    });
}

// The games in progress a copy that is gone kept as files: taken in, each file removed only once
// its row is committed.
void tbibliotheque::reprendreEnCoursEnFichiers(tbase& base) {
    // When the tables of games in progress are refused, the files stay where they are for a later
    // start.
    if (base.enCoursRefuse())
        return;
    // A name ending in -4321-987-55 after its date gives process 4321, start time 987 and game 55.
    // The extension is spelled out here while fichierEnCours takes it from extension_fichier, so
    // the two must stay equal.
    static const QRegularExpression nom("^" + prefixeEnCours() +
                                        "(\\d{8}-\\d{6})-(\\d+)-(\\d+)-(\\d+)\\.grenalo$");
    for (const QFileInfo& f : QDir(dossierDe(chemin_))
                                  .entryInfoList({prefixeEnCours() + "*.grenalo"},
                                                 QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        const QRegularExpressionMatch m = nom.match(f.fileName());
        if (!m.hasMatch())
            continue;
        const tprocessus tenant{m.captured(2).toLongLong(), m.captured(3).toLongLong()};
        const qint64 id = m.captured(4).toLongLong();
        // A file whose process still runs belongs to that copy, which may write it again. An id
        // too long for 64 bits converts to 0 and is passed over as well.
        if (estVivant(tenant) || id <= 0)
            continue;
        QString erreur;
        const std::optional<tpartieEnregistree> partie =
            lireUnePartie(f.absoluteFilePath(), erreur);
        const QDateTime premier = QDateTime::fromString(m.captured(1), "yyyyMMdd-HHmmss");
        // The order matters: garderEnCours is reached only with a readable game and a real date,
        // and a month 13 in the name, for example, stops before it.
        if (!partie || !premier.isValid() || base.garderEnCours(id, premier, *partie))
            continue; // left where it is: a damaged file stays for the person to see
        // Writing the row took the claim; it is let go because nobody is playing this game yet,
        // and any copy may resume it. If the program stops before the file is removed, the next
        // start meets the same id again.
        base.lacherEnCours(id);
        supprimerVerifie(f.absoluteFilePath());
    }
}

// Only the latest demand for a game is kept until the writer gets to it, whatever its kind. If
// demands 4, 5 and 6 for one game arrive while the writer is busy, 6 alone is written and
// answered, and the jobs left over find nothing to do.
void tbibliotheque::demanderEnCours(qint64 id, quint64 numero, const tdemandeEnCours& demande) {
    {
        const std::lock_guard<std::mutex> garde(verrou_en_cours_);
        en_cours_a_ecrire_[id] = {numero, demande};
    }
    surLEcrivain([this](tbase& base) { ecrireLesEnCours(base); });
}

void tbibliotheque::ecrireLesEnCours(tbase& base) {
    std::map<qint64, tattenteEnCours> demandes;
    {
        const std::lock_guard<std::mutex> garde(verrou_en_cours_);
        // The swap empties the shared map in one short step, so the window can add demands while
        // the slow writes below run without the lock.
        demandes.swap(en_cours_a_ecrire_);
    }
    for (const auto& [id, attente] : demandes) {
        if (avant_ecriture_en_cours)
            avant_ecriture_en_cours();
        ++ecritures_en_cours;
        const tfaitEnCours fait = ecrireEnCours(base, id, attente.demande);
        // numero goes back with the result, so that the receiver can tell an answer to its latest
        // demand from an answer to an earlier one.
        QMetaObject::invokeMethod(
            this,
            [this, id = id, numero = attente.numero, fait] {
                emit enCoursFait(id, numero, fait);
                if (fait.terminee > 0) // the finished game's row, as for any game recorded
                    emit enregistree(fait.terminee);
            },
            Qt::QueuedConnection);
    }
}

// A write the library refused keeps the game in a file beside it, by the one checked write; a
// game another running copy holds is never written at all.
tfaitEnCours tbibliotheque::ecrireEnCours(tbase& base, qint64 id, const tdemandeEnCours& demande) {
    using tgenre = tdemandeEnCours::tgenre;
    // Handles the three kinds of demand: finish, delete, and otherwise keep. fichiers_en_cours_
    // remembers which games this process has in a file; it has no lock because it is used from the
    // writer's jobs.
    tfaitEnCours fait;
    const auto fichier = fichiers_en_cours_.find(id);
    // The entry is dropped only when the file is really gone, so a failed removal is tried again
    // after a later write. Erasing makes the iterator fichier invalid, which is why each branch
    // returns right after calling this.
    const auto oublierFichier = [&] {
        if (fichier != fichiers_en_cours_.end() && !supprimerVerifie(fichier->second))
            fichiers_en_cours_.erase(fichier);
    };
    if (demande.genre == tgenre::terminer) {
        const auto fin = base.terminerEnCours(id, demande.partie, QDateTime::currentDateTime());
        if (const auto* terminee = std::get_if<qint64>(&fin)) {
            fait.terminee = *terminee;
            oublierFichier();
            return fait;
        }
        fait.raison = std::get<QString>(fin);
        fait.fichier = nouveauFichierEnAttente(chemin_);
        if (ecrireVerifie(fait.fichier, QByteArray::fromStdString(ecrirePartie(demande.partie)),
                          tdestination::donnees)) {
            // With neither the library nor a file holding the finished game, the game in progress
            // is left untouched: it is the last copy on disk.
            fait.fichier.clear();
            fait.perdue = true;
            return fait;
        }
        // The finished game waits in its file: the game in progress goes, or it would be both.
        if (!base.enCoursRefuse())
            base.supprimerEnCours(id);
        // The file of the game in progress must go too, or reprendreEnCoursEnFichiers would bring
        // the finished game back as one still being played.
        oublierFichier();
        return fait;
    }
    if (demande.genre == tgenre::supprimer) {
        fait.raison = base.supprimerEnCours(id);
        // When the tables are refused but the game waits in a file, removing that file is the
        // deletion, so the refusal is not reported.
        if (!fait.raison || (base.enCoursRefuse() && fichier != fichiers_en_cours_.end())) {
            fait.raison.reset();
            oublierFichier();
        }
        return fait;
    }
    fait.raison = base.garderEnCours(id, demande.premier_coup, demande.partie);
    if (!fait.raison) {
        // The row now holds the newest state, and an older file left behind would be taken in at a
        // later start.
        oublierFichier();
        return fait;
    }
    // The refusal is recognised by its text, so the tables must give exactly this constant as the
    // reason.
    if (*fait.raison == raison_tenue_ailleurs)
        return fait;
    // A game already in a file is written to the same one again, so that successive saves do not
    // leave several files for one game.
    const QString chemin_fichier = fichier != fichiers_en_cours_.end()
                                       ? fichier->second
                                       : fichierEnCours(chemin_, id, demande.premier_coup);
    if (ecrireVerifie(chemin_fichier, QByteArray::fromStdString(ecrirePartie(demande.partie)),
                      tdestination::donnees)) {
        fait.perdue = true;
        return fait;
    }
    // Noted only after the write succeeded. raison stays set beside fichier, so the receiver
    // learns both where the game is and why the library did not take it.
    fichiers_en_cours_[id] = chemin_fichier;
    fait.fichier = chemin_fichier;
    return fait;
}

// Goes through the window's connection instead of the writer's queue, because the caller needs the
// answer before it resumes the game. An unavailable library gives echec.
ttenue tbibliotheque::tenirEnCours(qint64 id) {
    tbase* base = lecture();
    return base ? base->tenirEnCours(id) : ttenue::echec;
}

void tbibliotheque::lacherEnCours(qint64 id) {
    surLEcrivain([this, id](tbase& base) {
        // Demands still waiting are written before the claim is let go; otherwise another copy
        // could take the game and the last moves would be refused.
        ecrireLesEnCours(base);
        base.lacherEnCours(id);
    });
}

std::vector<tenCours> tbibliotheque::listerEnCours() {
    tbase* base = lecture();
    return base ? base->listerEnCours() : std::vector<tenCours>{};
}

// Nothing can mean an unavailable library as well as an unknown game; raisonIndisponible tells the
// two apart.
std::optional<tenCours> tbibliotheque::lireEnCours(qint64 id) {
    tbase* base = lecture();
    return base ? base->lireEnCours(id) : std::nullopt;
}

// Moves a game file of the older kind into the tables under a new id. The row is written before
// the file is removed, so a stop in between leaves two copies and not none. It ends in one of
// ancienneTenue, ancienneRefusee or ancienneImportee.
void tbibliotheque::importerEnCours(const QString& chemin_fichier) {
    surLEcrivain([this, chemin_fichier](tbase& base) {
        // Emits the given signal from this object's thread, with the file's path as its first
        // argument; the other values are copied into the queued call.
        const auto dire = [this, chemin_fichier](auto signal, auto... valeurs) {
            QMetaObject::invokeMethod(
                this, [=, this] { (this->*signal)(chemin_fichier, valeurs...); },
                Qt::QueuedConnection);
        };
        if (tenueParUneAncienneCopie(chemin_fichier))
            return dire(&tbibliotheque::ancienneTenue);
        QString erreur;
        const std::optional<tpartieEnregistree> partie = lireUnePartie(chemin_fichier, erreur);
        if (!partie)
            return dire(&tbibliotheque::ancienneRefusee, erreur);
        const qint64 id = nouvelIdEnCours();
        if (const auto refus = base.garderEnCours(id, premierCoupDuNom(chemin_fichier), *partie))
            return dire(&tbibliotheque::ancienneRefusee, *refus);
        base.lacherEnCours(id);
        if (const auto refus = supprimerVerifie(chemin_fichier)) {
            // Both now: the row goes again, the file stays as it was.
            base.supprimerEnCours(id);
            return dire(&tbibliotheque::ancienneRefusee, *refus);
        }
        // The lock goes last, once the game file is gone, and a failure to remove it does not undo
        // the import.
        supprimerVerifie(verrouDe(chemin_fichier));
        dire(&tbibliotheque::ancienneImportee, id);
    });
}

// Opens the window's connection at the first read that needs it. The pointer is null when the
// library cannot be read, and a later call may replace the object behind it, so callers ask again
// each time and do not keep it.
tbase* tbibliotheque::lecture() {
    if (etat_ != tetat::prete)
        return nullptr;
    // The window's connection gives up at once behind another copy's lock: opened again at the
    // next read, rather than never.
    if (!lecture_ || lecture_->etat() != tetat::prete) {
        lecture_ = std::make_unique<tbase>(chemin_, tpatience::fenetre);
        lecture_->ouvrir(false);
    } else if (!lecture_->fichierInchange() && QFileInfo::exists(chemin_))
        // The writer began a new file where the old one went: the window reads that one.
        lecture_->ouvrir(false);
    return lecture_->etat() == tetat::prete ? lecture_.get() : nullptr;
}

// Each game left out is told once, on the window's thread, after the read that met it.
void tbibliotheque::direRefusees(tbase& base) {
    // dites_ remembers the ids already told: if game 7 is met by lister and later by lire, the
    // second insert reports nothing new and no second message is sent.
    for (const qint64 id : base.prendreRefusees())
        if (dites_.insert(id).second)
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    emit echec(
                        "La bibliothèque des parties «\u00a0" + QFileInfo(chemin_).fileName() +
                        "\u00a0» contient une partie illisible (n°\u00a0" + QString::number(id) +
                        "). Grenalo la laisse de côté sans modifier la bibliothèque.");
                },
                Qt::QueuedConnection);
}

std::optional<qint64> tbibliotheque::trouverRecente(const tpartieEnregistree& partie) {
    tbase* base = lecture();
    return base ? base->trouverRecente(partie) : std::nullopt;
}

std::vector<tjugement> tbibliotheque::jugements(qint64 id) {
    tbase* base = lecture();
    return base ? base->jugements(id, methodeActuelle()) : std::vector<tjugement>{};
}

std::vector<tligne> tbibliotheque::lister() {
    tbase* base = lecture();
    if (!base)
        return {};
    std::vector<tligne> lignes = base->lister();
    // Comes after the read, since reading is what collects the refused ids; the same order holds
    // in ligne, lire and plusRecente.
    direRefusees(*base);
    return lignes;
}

// An unavailable library answers illisible, so the caller does not take the game for deleted.
tbase::tpresence tbibliotheque::presence(const tligne& montree) {
    tbase* base = lecture();
    return base ? base->presence(montree) : tbase::tpresence::illisible;
}

std::optional<qint64> tbibliotheque::versionDesDonnees() {
    tbase* base = lecture();
    return base ? base->versionDesDonnees() : std::nullopt;
}

// An empty text means that the library can be used. For the two failing states it prefers the
// opening's message, with a general sentence when that is empty or has not arrived yet.
QString tbibliotheque::raisonIndisponible() {
    switch (etat_.load()) {
    case tetat::fermee:
        return "La bibliothèque des parties est en cours d'ouverture.";
    case tetat::plus_recente:
    case tetat::inaccessible:
        return message_ouverture_.isEmpty()
                   ? QString("La bibliothèque des parties ne peut pas être lue.")
                   : message_ouverture_;
    case tetat::prete:
        break;
    }
    // A ready writer does not prove that the window can read, so a read is tried. lecture_ may
    // still be null here if etat_ changed after the switch, hence the test before its message is
    // used.
    if (lecture() == nullptr)
        return lecture_ && !lecture_->message().isEmpty()
                   ? lecture_->message()
                   : QString("La bibliothèque des parties ne peut pas être lue.");
    return {};
}

std::optional<tligne> tbibliotheque::ligne(qint64 id) {
    tbase* base = lecture();
    if (!base)
        return std::nullopt;
    std::optional<tligne> l = base->ligne(id);
    direRefusees(*base);
    return l;
}

std::optional<tpartieEnregistree> tbibliotheque::lire(qint64 id) {
    tbase* base = lecture();
    if (!base)
        return std::nullopt;
    std::optional<tpartieEnregistree> partie = base->lire(id);
    direRefusees(*base);
    return partie;
}

bool tbibliotheque::aDesParties() {
    tbase* base = lecture();
    return base && base->plusRecente().has_value();
}

// The newest game that can be read: one that cannot is told and passed over.
std::optional<tpartieEnregistree> tbibliotheque::plusRecente() {
    tbase* base = lecture();
    if (!base)
        return std::nullopt;
    std::optional<tpartieEnregistree> partie;
    // Stops at the first game that reads. With ids 9, 8 and 5 and 9 unreadable, 8 is returned, 5
    // is not read and 9 is told below; when none can be read, partie is left empty.
    for (const qint64 id : base->parDate())
        if ((partie = base->lire(id)))
            break;
    direRefusees(*base);
    return partie;
}

} // namespace bibliotheque
