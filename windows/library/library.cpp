#include "windows/library/library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QtConcurrent/QtConcurrentRun>

#include <unistd.h>

namespace bibliotheque {

namespace {

QString nomEntreGuillemets(const QString& chemin) {
    return QString("«\u00a0%1\u00a0»").arg(QFileInfo(chemin).fileName());
}

QString dossierDe(const QString& chemin) {
    return QFileInfo(chemin).absolutePath();
}

// A new name, beside the library, that no other copy of the program can pick.
QString nouveauFichierEnAttente(const QString& chemin) {
    static std::atomic<int> compteur{0};
    return dossierDe(chemin) + "/" + tbibliotheque::prefixeEnAttente() +
           QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz") + "-" +
           QString::number(QCoreApplication::applicationPid()) + "-" + QString::number(++compteur) +
           QString::fromLatin1(extension_fichier.data(), qsizetype(extension_fichier.size()));
}

// Flushed and synced before the rename, so that a full disk leaves no empty file behind.
bool ecrireEnAttente(const QString& chemin_fichier, const tpartieEnregistree& partie) {
    const QByteArray texte = QByteArray::fromStdString(ecrirePartie(partie));
    QDir().mkpath(dossierDe(chemin_fichier));
    QSaveFile fichier(chemin_fichier);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    if (fichier.write(texte) != texte.size() || !fichier.flush() ||
        ::fsync(fichier.handle()) != 0) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

} // namespace

tbibliotheque::tbibliotheque(QString chemin) : chemin_(std::move(chemin)) {
    qRegisterMetaType<tpartieEnregistree>();
    qRegisterMetaType<std::vector<qint64>>();
    qRegisterMetaType<bibliotheque::tetat>();
    // One thread that never ends while the library lives: a connection belongs to the thread
    // that opened it.
    ecrivain_.setMaxThreadCount(1);
    ecrivain_.setExpiryTimeout(-1);
    surLEcrivain([this](tbase&) {
        ecriture_ = std::make_unique<tbase>(chemin_);
        ouvrirEtReprendre(*ecriture_);
    });
}

tbibliotheque::~tbibliotheque() {
    surLEcrivain([this](tbase&) { ecriture_.reset(); });
    attendre();
    ecrivain_.waitForDone();
}

void tbibliotheque::attendre() {
    std::unique_lock<std::mutex> garde(verrou_);
    fait_.wait(garde, [this] { return en_attente_ == 0; });
}

void tbibliotheque::surLEcrivain(std::function<void(tbase&)> travail) {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        ++en_attente_;
    }
    (void)QtConcurrent::run(&ecrivain_, [this, travail = std::move(travail)] {
        if (ecriture_)
            travail(*ecriture_);
        else {
            tbase aucune(chemin_);
            travail(aucune);
        }
        const std::lock_guard<std::mutex> garde(verrou_);
        --en_attente_;
        fait_.notify_all();
    });
}

void tbibliotheque::ouvrirEtReprendre(tbase& base) {
    etat_ = base.ouvrir(true);
    QString message = base.message();
    if (etat_ == tetat::prete) {
        const QStringList en_attente =
            QDir(dossierDe(chemin_))
                .entryList({prefixeEnAttente() + "*" +
                            QString::fromLatin1(extension_fichier.data(),
                                                qsizetype(extension_fichier.size()))},
                           QDir::Files, QDir::Name);
        for (const QString& nom : en_attente)
            if (const auto lu = bibliotheque::importer(base, dossierDe(chemin_) + "/" + nom);
                const auto* erreur = std::get_if<QString>(&lu))
                message = message.isEmpty() ? *erreur : message + "\n" + *erreur;
    }
    QMetaObject::invokeMethod(
        this, [this, e = etat_.load(), message] { emit ouverte(e, message); },
        Qt::QueuedConnection);
}

void tbibliotheque::enregistrer(const tpartieEnregistree& partie) {
    const QDateTime terminee = QDateTime::currentDateTime();
    surLEcrivain([this, partie, terminee](tbase& base) {
        const auto ajout = base.ajouter(partie, terminee);
        if (const auto* id = std::get_if<qint64>(&ajout)) {
            QMetaObject::invokeMethod(
                this, [this, id = *id] { emit enregistree(id); }, Qt::QueuedConnection);
            return;
        }
        const QString raison = std::get<QString>(ajout);
        const QString fichier = nouveauFichierEnAttente(chemin_);
        if (ecrireEnAttente(fichier, partie)) {
            QMetaObject::invokeMethod(
                this, [this, fichier, raison] { emit gardeeEnFichier(fichier, raison); },
                Qt::QueuedConnection);
            return;
        }
        const QString message = raison + " Elle n'a pas pu être gardée non plus dans " +
                                nomEntreGuillemets(fichier) + ".";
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

tbase* tbibliotheque::lecture() {
    if (etat_ != tetat::prete)
        return nullptr;
    // The window's connection gives up at once behind another copy's lock: opened again at the
    // next read, rather than never.
    if (!lecture_ || lecture_->etat() != tetat::prete) {
        lecture_ = std::make_unique<tbase>(chemin_, tpatience::fenetre);
        lecture_->ouvrir(false);
    }
    return lecture_->etat() == tetat::prete ? lecture_.get() : nullptr;
}

std::vector<tligne> tbibliotheque::lister() {
    tbase* base = lecture();
    return base ? base->lister() : std::vector<tligne>{};
}

std::optional<tligne> tbibliotheque::ligne(qint64 id) {
    tbase* base = lecture();
    return base ? base->ligne(id) : std::nullopt;
}

std::optional<tpartieEnregistree> tbibliotheque::lire(qint64 id) {
    tbase* base = lecture();
    return base ? base->lire(id) : std::nullopt;
}

bool tbibliotheque::aDesParties() {
    tbase* base = lecture();
    return base && base->plusRecente().has_value();
}

std::optional<tpartieEnregistree> tbibliotheque::plusRecente() {
    tbase* base = lecture();
    if (!base)
        return std::nullopt;
    const auto id = base->plusRecente();
    return id ? base->lire(*id) : std::nullopt;
}

} // namespace bibliotheque
