// Every statement goes through one helper that retries while another copy holds the lock: SQLite
// waits out a busy lock by itself for up to the busy timeout, but a few cases (a WAL file being
// recovered, a commit behind a checkpoint) answer busy at once, and a write lost to them would be
// a game lost. Failures become French reasons from SQLite's own code, never Qt's English text.
#include "windows/library/database.h"

#include "rules/game_file_disk.h"
#include "rules/replay.h"
#include "windows/library/checked_write.h"
#include "windows/library/data_folder.h"
#include "windows/library/process.h"
#include "windows/library/schema.h"
#include "windows/library/sql.h"
#include "windows/library/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <QVariant>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>

#include <sys/stat.h>

namespace bibliotheque {

namespace {

using sql::attente_occupee_ms;
using sql::codeDe;
using sql::enTransaction;
using sql::essais;
using sql::estOccupee;
using sql::raisonDe;
// The window's reads: in WAL mode a reader waits for no writer, and a rare lock (a journal being
// recovered) is not worth a frozen window.
constexpr int attente_fenetre_ms = 40;

// SQLite's primary result codes of a damaged file.
constexpr int corrompue = 11;
constexpr int pas_une_base = 26;

// Damage, as opposed to trouble in reaching the file: in ouvrirFichier() these codes can lead to
// the file being set aside, while a busy or locked file must stay where it is.
bool estAbimee(const QSqlError& e) {
    const int c = codeDe(e);
    return c == corrompue || c == pas_une_base;
}

QString nomEntreGuillemets(const QString& chemin) {
    return QString("«\u00a0%1\u00a0»").arg(QFileInfo(chemin).fileName());
}

QString messagePlusRecente(const QString& nom) {
    return "La bibliothèque des parties " + nom +
           " vient d'une version plus récente de Grenalo\u00a0: elle est laissée telle "
           "quelle, et les parties finies sont gardées en fichiers à côté d'elle en "
           "attendant.";
}

// Times are kept in UTC with milliseconds: text that sorts as time does.
QString enTexte(const QDateTime& moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

std::optional<tpartieEnregistree> partieDuTexte(const QString& texte) {
    // The bytes need a name of their own: the string_view given to lirePartie() points into them
    // and owns nothing.
    const QByteArray octets = texte.toUtf8();
    auto lu = lirePartie(std::string_view(octets.constData(), std::size_t(octets.size())));
    if (auto* partie = std::get_if<tpartieEnregistree>(&lu))
        return std::move(*partie);
    return std::nullopt;
}

// A query and its values, run again while the lock is busy.
struct trequete {
    QString sql;
    QVariantList valeurs;
};

bool executer(QSqlQuery& q, const trequete& r, int essais_max = essais) {
    return sql::executer(q, r.sql, r.valeurs, essais_max);
}

// The opening is kept apart from coups and counts as one more move: an opening and 20 moves make
// 21.
int nombreDeCoups(const tpartieEnregistree& p) {
    return int(p.coups.size()) + (p.ouverture ? 1 : 0);
}

// The ranges of what a row holds, as this program writes it: a file anyone can edit may hold
// anything, and a number out of them would overflow a sum or show a depth of -7.
constexpr int64_t profondeur_max = 20;
constexpr int64_t difficulte_max = 100;
constexpr int64_t perte_max_par_coup = 2 * nb_graines_total;        // from +48 to -48
constexpr int64_t nb_coups_max = int64_t(nb_coups_max_fichier) + 1; // the opening besides
// A date as enTexte writes it is 24 characters; a longer text is not read.
constexpr int longueur_date_max = 64;

// A whole number of the row within [min, max]; nothing for a text, a real, a blob or a number out
// of range.
std::optional<int32_t> entier(const QVariant& v, int64_t min, int64_t max) {
    if (v.isNull() || (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int))
        return std::nullopt;
    const qint64 n = v.toLongLong();
    if (n < min || n > max)
        return std::nullopt;
    return int32_t(n);
}

// A player's summary of a review of a game of nb_coups moves.
std::optional<tbilan> bilanDe(const QSqlQuery& q, int premiere, int32_t nb_coups) {
    const auto coups = entier(q.value(premiere), 0, nb_coups);
    if (!coups)
        return std::nullopt;
    const auto meilleurs = entier(q.value(premiere + 1), 0, *coups);
    const auto perte = entier(q.value(premiere + 2), 0, perte_max_par_coup * *coups);
    if (!meilleurs || !perte)
        return std::nullopt;
    return tbilan{*coups, *meilleurs, *perte};
}

// A row of the table of games, from the columns of lignes(); nothing when a value is out of its
// range.
std::optional<tligne> ligneDe(const QSqlQuery& q) {
    tligne l;
    const auto id = q.value(0);
    if (id.typeId() != QMetaType::LongLong || id.toLongLong() <= 0)
        return std::nullopt;
    l.id = id.toLongLong();
    if (q.value(1).typeId() != QMetaType::QString)
        return std::nullopt;
    l.terminee = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).toLocalTime();
    const auto contre = entier(q.value(2), 0, 1);
    const auto commencer = entier(q.value(3), 0, 1);
    const auto profondeur = entier(q.value(4), 0, profondeur_max);
    const auto difficulte = entier(q.value(5), 0, difficulte_max);
    const auto score_haut = entier(q.value(6), 0, nb_graines_total);
    const auto score_bas = entier(q.value(7), 0, nb_graines_total);
    const auto nb_coups = entier(q.value(8), 0, nb_coups_max);
    if (!l.terminee.isValid() || !contre || !commencer || !profondeur || !difficulte ||
        !score_haut || !score_bas || *score_haut + *score_bas > nb_graines_total || !nb_coups)
        return std::nullopt;
    l.contre_ordinateur = *contre == 1;
    l.commencer = *commencer == 1;
    l.profondeur = *profondeur;
    l.difficulte = *difficulte;
    l.score = {*score_haut, *score_bas};
    l.nb_coups = *nb_coups;
    if (!q.value(9).isNull()) {
        l.bilan_bas = bilanDe(q, 9, l.nb_coups);
        l.bilan_haut = bilanDe(q, 12, l.nb_coups);
        if (!l.bilan_bas || !l.bilan_haut || l.bilan_bas->coups + l.bilan_haut->coups > l.nb_coups)
            return std::nullopt;
    }
    return l;
}

// A move's judgement, from the columns of jugements(); nothing when a value is out of its range.
std::optional<tjugement> jugementDe(const QSqlQuery& q) {
    const auto joue = entier(q.value(1), -nb_graines_total, nb_graines_total);
    const auto meilleur = entier(q.value(2), -nb_graines_total, nb_graines_total);
    const auto meilleurs = coupsDuTexte(q.value(3));
    if (!joue || !meilleur || *joue > *meilleur || !meilleurs)
        return std::nullopt;
    return tjugement{*joue, *meilleur, *meilleurs};
}

// An exercise met in other games outlives the deletion of the game it is filed under: it moves,
// its progress with it, to the earliest other game it was met in. Run before the deleted game's
// rows go, in the deletion's transaction.
bool confierExercicesAUneAutrePartie(QSqlQuery& q, qint64 id) {
    struct tdeplacement {
        QString valeur, regle;
        qint64 rang = 0, partie = 0, nouveau_rang = 0;
    };
    std::vector<tdeplacement> deplacements;
    if (!executer(q, {"SELECT e.valeur, e.regle, e.rang, r.partie, r.rang FROM exercices e"
                      " JOIN exercices_rencontres r ON r.exercice_partie = e.partie AND"
                      " r.exercice_rang = e.rang AND r.valeur = e.valeur AND r.regle = e.regle"
                      " WHERE e.partie = ? AND r.partie <> e.partie ORDER BY r.partie, r.rang",
                      {id}}))
        return false;
    while (q.next()) {
        tdeplacement d{q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong(),
                       q.value(3).toLongLong(), q.value(4).toLongLong()};
        const bool deja = std::any_of(deplacements.begin(), deplacements.end(), [&](const auto& a) {
            return a.valeur == d.valeur && a.regle == d.regle && a.rang == d.rang;
        });
        if (!deja)
            deplacements.push_back(std::move(d));
    }
    q.finish();
    for (const tdeplacement& d : deplacements) {
        const QVariantList ancien{id, d.valeur, d.regle, d.rang};
        // The position, the depth and the verdict are the same in the game it moves to (they
        // make the exercise one); haut's move before it and the move's number are that game's.
        if (!executer(q, {"SELECT CASE WHEN typeof(texte) = 'text' AND length(texte) <= ?"
                          " THEN texte END FROM parties WHERE id = ?",
                          {qint64(taille_max_fichier), d.partie}}))
            return false;
        std::optional<tpartieEnregistree> autre;
        if (q.next() && !q.value(0).isNull())
            autre = partieDuTexte(q.value(0).toString());
        q.finish();
        const std::vector<tcoupAJuger> coups =
            autre ? coupsDeLaPartie(*autre) : std::vector<tcoupAJuger>{};
        const auto rang = std::size_t(d.nouveau_rang);
        const bool connu = autre && d.nouveau_rang >= 0 && rang < coups.size();
        if (connu && !executer(q, {"UPDATE exercices SET coup_de_haut = ?, numero = ? WHERE"
                                   " partie = ? AND valeur = ? AND regle = ? AND rang = ?",
                                   QVariantList{coupDeHautAvant(coups, rang),
                                                numeroDuCoup(autre->ouverture.has_value(), rang)} +
                                       ancien}))
            return false;
        if (!executer(q, {"UPDATE exercices SET partie = ?, rang = ? WHERE partie = ? AND"
                          " valeur = ? AND regle = ? AND rang = ?",
                          QVariantList{d.partie, d.nouveau_rang} + ancien}) ||
            !executer(q, {"UPDATE exercices_rencontres SET exercice_partie = ?, exercice_rang = ?"
                          " WHERE exercice_partie = ? AND valeur = ? AND regle = ? AND"
                          " exercice_rang = ?",
                          QVariantList{d.partie, d.nouveau_rang} + ancien}))
            return false;
    }
    return executer(q, {"DELETE FROM exercices_rencontres WHERE partie = ?", {id}});
}

} // namespace

// Passed to executer() by the reads, so that a window gives up early on a locked library where the
// worker can afford to insist.
int tbase::essaisDeLecture() const {
    return patience_ == tpatience::fenetre ? 0 : essais;
}

// Part of the key of every stored judgement and review. Changing either text hides the earlier
// reviews from lignes() and makes reclamer() offer those games again; the old rows stay until
// their game is deleted.
tmethode methodeActuelle() {
    return {"joueur-1", "alignee-1"};
}

// Fills what the game itself tells; the id, the end time and the two summaries are left to the
// caller. A game for which resultatDe() gives nothing gets a default score.
tligne decrire(const tpartieEnregistree& partie) {
    tligne l;
    l.contre_ordinateur = partie.contre_ordinateur;
    l.commencer = partie.commencer;
    l.profondeur = partie.profondeur;
    l.difficulte = partie.difficulte;
    l.score = resultatDe(partie).value_or(tscores{});
    l.nb_coups = nombreDeCoups(partie);
    return l;
}

tbase::tbase(QString chemin, tpatience patience) : chemin_(std::move(chemin)), patience_(patience) {
    // Qt keeps connections by name for the whole process, and adding a name twice replaces the
    // first connection. The counter gives each object its own name, and is atomic because the
    // background worker makes its object on another thread.
    static std::atomic<int> compteur{0};
    connexion_ = "grenalo-bibliotheque-" + QString::number(++compteur);
}

tbase::~tbase() {
    fermer();
}

QString tbase::cheminParDefaut() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           "/bibliotheque.sqlite";
}

void tbase::fermer() {
    if (!QSqlDatabase::contains(connexion_))
        return;
    // The false keeps database() from opening a closed connection just to close it again. The
    // handle is a temporary, gone before removeDatabase(), which wants no handle or query left on
    // the connection.
    QSqlDatabase::database(connexion_, false).close();
    QSqlDatabase::removeDatabase(connexion_);
}

namespace {

std::optional<std::pair<uint64_t, uint64_t>> identiteDe(const QString& chemin) {
    struct stat etat {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return std::nullopt;
    return std::pair<uint64_t, uint64_t>(uint64_t(etat.st_dev), uint64_t(etat.st_ino));
}

} // namespace

bool tbase::fichierInchange() const {
    return !identite_ || identiteDe(chemin_) == identite_;
}

bool tbase::rouvrirSiRemplace() {
    if (etat_ != tetat::prete || fichierInchange())
        return false;
    ouvrir(false);
    return true;
}

QSqlDatabase tbase::pourEcrire() {
    rouvrirSiRemplace();
    return QSqlDatabase::database(connexion_, false);
}

tetat tbase::ouvrir(bool verifier) {
    identite_.reset();
    etat_en_cours_ = tetat::fermee;
    message_.clear();
    mis_de_cote_.clear();
    std::optional<tetat> etat = ouvrirFichier(verifier);
    if (!etat) {
        // Every query of the damaged file is gone by now: the connection can be closed.
        mettreDeCote();
        etat = ouvrirFichier(false);
    }
    etat_ = etat.value_or(tetat::inaccessible);
    if (etat_ != tetat::prete)
        fermer();
    else
        identite_ = identiteDe(chemin_);
    if (etat_ == tetat::prete && !mis_de_cote_.isEmpty())
        message_ = "La bibliothèque des parties " + nomEntreGuillemets(chemin_) +
                   " était abîmée\u00a0: elle a été mise de côté sous " +
                   nomEntreGuillemets(mis_de_cote_) + ", et une nouvelle a été commencée.";
    if (!mis_de_cote_.isEmpty() && nb_lisibles_ > 0)
        message_ +=
            QString(" %1 dans le dossier «\u00a0%2\u00a0», à côté d'elle\u00a0: "
                    "«\u00a0Ouvrir une partie…\u00a0» les ouvre.")
                .arg(nb_lisibles_ == 1
                         ? QString("La seule partie qui a pu y être lue a été écrite en fichier")
                         : QString("Les %1 parties qui ont pu y être lues ont été écrites "
                                   "en fichiers")
                               .arg(nb_lisibles_),
                     QFileInfo(lisibles_).fileName());
    return etat_;
}

std::optional<tetat> tbase::ouvrirFichier(bool verifier) {
    fermer();
    const QString nom = nomEntreGuillemets(chemin_);
    if (const std::optional<QString> refus = preparerDossier(QFileInfo(chemin_).absolutePath())) {
        message_ =
            "La bibliothèque des parties " + nom + " ne peut pas être ouverte\u00a0: " + *refus;
        return tetat::inaccessible;
    }
    // SQLite follows links and creates with the umask's mode: the file is made the program's own
    // first, and its journals, which SQLite gives the file's own mode, are never links.
    std::optional<QString> refus = fichierAMoi(chemin_);
    for (const char* suffixe : {"-wal", "-shm", "-journal"})
        if (!refus)
            refus = bibliotheque::avantEcriture(chemin_ + suffixe);
    if (refus) {
        message_ =
            "La bibliothèque des parties " + nom + " ne peut pas être ouverte\u00a0: " + *refus;
        return tetat::inaccessible;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connexion_);
    db.setDatabaseName(chemin_);
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=" + QString::number(patience_ == tpatience::fenetre
                                                                       ? attente_fenetre_ms
                                                                       : attente_occupee_ms));
    if (!db.open()) {
        message_ = "La bibliothèque des parties " + nom + " ne peut pas être ouverte. " +
                   raisonDe(db.lastError());
        return tetat::inaccessible;
    }
    QSqlQuery q(db);
    // The first read of the file: a file that is not a database fails here. The window's
    // connection gives up at once, as its reads do.
    if (!executer(q, {"PRAGMA user_version", {}}, essaisDeLecture()) || !q.next()) {
        if (estAbimee(q.lastError()) && verifier)
            return std::nullopt;
        message_ = "La bibliothèque des parties " + nom + " ne peut pas être lue. " +
                   raisonDe(q.lastError());
        return tetat::inaccessible;
    }
    const int version = q.value(0).toInt();
    q.finish();
    const tfamille& parties = famillePartiesDeLaBibliotheque();
    if (version > parties.version()) {
        message_ = messagePlusRecente(nom);
        raison_inutilisable_ = "La bibliothèque vient d'une version plus récente de Grenalo.";
        return tetat::plus_recente;
    }
    if (verifier) {
        const bool saine =
            executer(q, {"PRAGMA quick_check", {}}) && q.next() && q.value(0).toString() == "ok";
        q.finish();
        if (!saine && (estAbimee(q.lastError()) || q.lastError().type() == QSqlError::NoError))
            return std::nullopt;
    }
    // Before anything is read or written: a view or a trigger of the file would run then.
    const tverification verification = verifierSchema(db, essaisDeLecture());
    switch (verification.conformite) {
    case tconformite::conforme:
        break;
    case tconformite::plus_recente:
        message_ = messagePlusRecente(nom);
        raison_inutilisable_ = "La bibliothèque vient d'une version plus récente de Grenalo.";
        return tetat::plus_recente;
    case tconformite::etrangere:
        message_ = "La bibliothèque des parties " + nom +
                   " ne contient pas exactement les tables de cette version de Grenalo\u00a0: "
                   "elle est laissée telle quelle, et les parties finies sont gardées en fichiers "
                   "à côté d'elle en attendant.";
        raison_inutilisable_ =
            "La bibliothèque ne contient pas exactement les tables de cette version de Grenalo.";
        return tetat::plus_recente;
    case tconformite::illisible:
        if (estAbimee(verification.erreur) && verifier)
            return std::nullopt;
        message_ = "La bibliothèque des parties " + nom + " ne peut pas être lue. " +
                   raisonDe(verification.erreur);
        return tetat::inaccessible;
    }
    // A file that cannot be written stays in its journal mode; its writes fail, and say so.
    executer(q, {"PRAGMA journal_mode=WAL", {}}, essaisDeLecture());
    q.finish();
    // Every commit on the disk before it returns: a move reported kept survives a power cut.
    executer(q, {"PRAGMA synchronous=FULL", {}});
    q.finish();
    if (version < parties.version()) {
        // Another copy may have made the tables between the read and the lock: the steps
        // start from the version read inside the transaction.
        const auto erreur =
            enTransaction(db, [&parties](QSqlQuery& t) { return mettreAJour(t, parties); });
        if (erreur) {
            message_ =
                "La bibliothèque des parties " + nom +
                (version == 0 ? " ne peut pas être créée. " : " ne peut pas être mise à jour. ") +
                raisonDe(*erreur);
            return tetat::inaccessible;
        }
    }
    if (const std::optional<QString> refus_en_cours = creerEnCours();
        refus_en_cours && etat_en_cours_ == tetat::plus_recente)
        message_ = *refus_en_cours;
    return tetat::prete;
}

// Renamed beside the others with its journal, under a name no file has; never removed.
void tbase::mettreDeCote() {
    fermer();
    const QString base = chemin_.chopped(QString(".sqlite").size()) + "-abimee-" +
                         QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString cote = base + ".sqlite";
    for (int n = 2; QFileInfo::exists(cote); ++n)
        cote = base + "-" + QString::number(n) + ".sqlite";
    if (!QFile::rename(chemin_, cote))
        return;
    for (const char* suffixe : {"-wal", "-shm"})
        if (QFileInfo::exists(chemin_ + suffixe))
            QFile::rename(chemin_ + suffixe, cote + suffixe);
    mis_de_cote_ = cote;
    ecrireLesLisibles();
}

// With one store, a damaged file would take every game with it: each row that can still be read,
// finished or in progress, is written out as a game file, one by one, so that a bad page loses
// only the games on it.
void tbase::ecrireLesLisibles() {
    lisibles_.clear();
    nb_lisibles_ = 0;
    const QString connexion = connexion_ + "-abimee";
    std::vector<std::pair<QString, QString>> textes; // the file's name, its text
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connexion);
        db.setDatabaseName(mis_de_cote_);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery q(db);
            for (const auto& [table, moment, prefixe] :
                 {std::tuple{"parties", "terminee", "partie-terminee-"},
                  std::tuple{"en_cours", "premier_coup", "partie-en-cours-"}}) {
                std::vector<qint64> ids;
                // Not through an index, which may be the damaged part.
                if (q.exec(QString("SELECT id FROM %1 NOT INDEXED").arg(table)))
                    while (q.next())
                        ids.push_back(q.value(0).toLongLong());
                q.finish();
                for (const qint64 id : ids) {
                    if (!q.exec(QString("SELECT %1, texte FROM %2 WHERE id = %3")
                                    .arg(moment, table)
                                    .arg(id)) ||
                        !q.next())
                        continue;
                    QString erreur;
                    const QString texte = q.value(1).toString();
                    const QByteArray octets = texte.toUtf8();
                    if (octets.size() > qsizetype(taille_max_fichier) ||
                        !std::holds_alternative<tpartieEnregistree>(lirePartie(
                            std::string_view(octets.constData(), std::size_t(octets.size())))))
                        continue;
                    const QDateTime quand =
                        QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs)
                            .toLocalTime();
                    textes.emplace_back(prefixe + quand.toString("yyyyMMdd-HHmmss") + "-" +
                                            QString::number(textes.size() + 1) + ".grenalo",
                                        texte);
                    q.finish();
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(connexion);
    if (textes.empty())
        return;
    const QString dossier = mis_de_cote_.chopped(QString(".sqlite").size()) + "-parties";
    if (preparerDossier(dossier))
        return;
    for (const auto& [nom, texte] : textes)
        if (!ecrireVerifie(dossier + "/" + nom, texte.toUtf8(), tdestination::donnees))
            ++nb_lisibles_;
    if (nb_lisibles_ > 0)
        lisibles_ = dossier;
}

// Inside a transaction: a game added twice at the same moment (one file taken in by two copies)
// is kept once.
bool tbase::insererPartie(QSqlQuery& q, const tpartieEnregistree& partie, const QDateTime& terminee,
                          qint64& id) {
    const tligne l = decrire(partie);
    const QString moment = enTexte(terminee);
    const QString texte = QString::fromStdString(ecrirePartie(partie));
    if (!executer(q, {"INSERT OR IGNORE INTO parties (terminee, texte, contre_ordinateur,"
                      " commencer, profondeur, difficulte, score_haut, score_bas, nb_coups)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {moment, texte, int(l.contre_ordinateur), int(l.commencer), l.profondeur,
                       l.difficulte, l.score.score_haut, l.score.score_bas, l.nb_coups}}))
        return false;
    if (!executer(q,
                  {"SELECT id FROM parties WHERE terminee = ? AND texte = ?", {moment, texte}}) ||
        !q.next())
        return false;
    id = q.value(0).toLongLong();
    q.finish();
    return true;
}

std::variant<qint64, QString> tbase::ajouter(const tpartieEnregistree& partie,
                                             const QDateTime& terminee) {
    const QString debut = "La partie n'a pas pu être rangée dans la bibliothèque. ";
    switch (etat_) {
    case tetat::prete:
        break;
    case tetat::plus_recente:
        return debut + raison_inutilisable_;
    case tetat::inaccessible:
        return debut + "La bibliothèque ne peut pas être ouverte.";
    case tetat::fermee:
        return debut + "La bibliothèque n'est pas ouverte.";
    }
    QSqlDatabase db = pourEcrire();
    qint64 id = 0;
    const auto erreur =
        enTransaction(db, [&](QSqlQuery& q) { return insererPartie(q, partie, terminee, id); });
    if (erreur)
        return debut + raisonDe(*erreur);
    return id;
}

std::optional<QString> tbase::supprimer(const std::vector<qint64>& ids) {
    QSqlDatabase db = pourEcrire();
    const auto erreur = enTransaction(db, [&](QSqlQuery& q) {
        std::vector<QString> tables;
        if (!tablesQuiNommentUnePartie(q, tables))
            return false;
        const bool rencontres =
            std::find(tables.begin(), tables.end(), "exercices_rencontres") != tables.end();
        for (const qint64 id : ids)
            if (rencontres && !confierExercicesAUneAutrePartie(q, id))
                return false;
        for (const qint64 id : ids)
            for (const QString& table : tables)
                if (!executer(q, {"DELETE FROM " + table + " WHERE partie = ?", {id}}))
                    return false;
        for (const qint64 id : ids)
            if (!executer(q, {"DELETE FROM parties WHERE id = ?", {id}}))
                return false;
        return true;
    });
    if (erreur)
        return (ids.size() == 1 ? "La partie n'a pas pu être supprimée. "
                                : "Les parties n'ont pas pu être supprimées. ") +
               raisonDe(*erreur);
    return std::nullopt;
}

// Every row, or the one of that id.
std::vector<tligne> tbase::lignes(std::optional<qint64> seule) {
    std::vector<tligne> lignes;
    if (etat_ != tetat::prete)
        return lignes;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    q.setForwardOnly(true);
    const tmethode m = methodeActuelle();
    QVariantList valeurs{m.valeur, m.regle};
    if (seule)
        valeurs << *seule;
    if (!executer(q,
                  {QString("SELECT p.id, CASE WHEN length(p.terminee) <= %1 THEN p.terminee END,"
                           " p.contre_ordinateur, p.commencer,"
                           " p.profondeur, p.difficulte, p.score_haut, p.score_bas, p.nb_coups,"
                           " r.coups_bas, r.meilleurs_bas, r.perte_bas,"
                           " r.coups_haut, r.meilleurs_haut, r.perte_haut"
                           " FROM parties p LEFT JOIN revues r"
                           " ON r.partie = p.id AND r.valeur = ? AND r.regle = ?")
                           .arg(longueur_date_max) +
                       (seule ? " WHERE p.id = ?" : " ORDER BY p.terminee DESC, p.id DESC"),
                   valeurs},
                  essaisDeLecture()))
        return lignes;
    while (q.next()) {
        if (auto l = ligneDe(q))
            lignes.push_back(*l);
        else
            refuser(q.value(0));
    }
    return lignes;
}

void tbase::refuser(const QVariant& id) {
    // An id that is not a number is told by the number it reads as, 0 when none.
    if (refusees_.size() < refusees_max)
        refusees_.insert(id.toLongLong());
}

std::set<qint64> tbase::prendreRefusees() {
    return std::exchange(refusees_, {});
}

tbase::tpresence tbase::presence(const tligne& montree) {
    if (etat_ != tetat::prete)
        return tpresence::illisible;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q,
                  {"SELECT terminee, contre_ordinateur, commencer, profondeur, difficulte,"
                   " score_haut, score_bas, nb_coups FROM parties WHERE id = ?",
                   {montree.id}},
                  essaisDeLecture()))
        return tpresence::illisible;
    if (!q.next())
        return tpresence::supprimee;
    const bool meme =
        QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs) == montree.terminee &&
        q.value(1).toBool() == montree.contre_ordinateur &&
        q.value(2).toBool() == montree.commencer && q.value(3).toInt() == montree.profondeur &&
        q.value(4).toInt() == montree.difficulte &&
        tscores{q.value(5).toInt(), q.value(6).toInt()} == montree.score &&
        q.value(7).toInt() == montree.nb_coups;
    return meme ? tpresence::presente : tpresence::supprimee;
}

std::optional<qint64> tbase::versionDesDonnees() {
    if (etat_ != tetat::prete)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q, {"PRAGMA data_version", {}}, essaisDeLecture()) || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

std::vector<tligne> tbase::lister() {
    return lignes(std::nullopt);
}

std::optional<tligne> tbase::ligne(qint64 id) {
    std::vector<tligne> une = lignes(id);
    if (une.empty())
        return std::nullopt;
    return une.front();
}

std::optional<tpartieEnregistree> tbase::lire(qint64 id) {
    if (etat_ != tetat::prete)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    // A text longer than any game file is refused by its length, never read into memory. SQLite
    // counts characters, a byte or more each, so the file reader checks the bytes once read.
    if (!executer(q,
                  {"SELECT CASE WHEN typeof(texte) = 'text' AND length(texte) <= ? THEN texte END"
                   " FROM parties WHERE id = ?",
                   {qint64(taille_max_fichier), id}},
                  essaisDeLecture()) ||
        !q.next())
        return std::nullopt;
    std::optional<tpartieEnregistree> partie;
    if (!q.value(0).isNull())
        partie = partieDuTexte(q.value(0).toString());
    if (!partie)
        refuser(id);
    return partie;
}

// Sorted as lister() sorts, the id settling equal times, so that this is the game at the top of
// that list.
std::optional<qint64> tbase::plusRecente() {
    if (etat_ != tetat::prete)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q, {"SELECT id FROM parties ORDER BY terminee DESC, id DESC LIMIT 1", {}},
                  essaisDeLecture()) ||
        !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

// Among the newest rows only, by the date's index: the game looked for has just ended, or was
// just read from the library.
std::optional<qint64> tbase::trouverRecente(const tpartieEnregistree& partie) {
    if (etat_ != tetat::prete)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q,
                  {"SELECT id FROM (SELECT id, texte FROM parties ORDER BY terminee DESC, id DESC"
                   " LIMIT 32) WHERE texte = ? LIMIT 1",
                   {QString::fromStdString(ecrirePartie(partie))}},
                  essaisDeLecture()) ||
        !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

std::vector<qint64> tbase::parDate() {
    std::vector<qint64> ids;
    if (etat_ != tetat::prete)
        return ids;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    q.setForwardOnly(true);
    if (!executer(q, {"SELECT id FROM parties ORDER BY terminee DESC, id DESC", {}},
                  essaisDeLecture()))
        return ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    return ids;
}

std::vector<tjugement> tbase::jugements(qint64 id, const tmethode& methode) {
    std::vector<tjugement> faits;
    if (etat_ != tetat::prete)
        return faits;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    q.setForwardOnly(true);
    // Only the moves of the game; the list stops before a row out of range, which is judged
    // again and replaced.
    if (!executer(q,
                  {"SELECT j.rang, j.joue, j.meilleur,"
                   " CASE WHEN length(j.meilleurs) <= 16 THEN j.meilleurs END"
                   " FROM jugements j JOIN parties p ON p.id = j.partie"
                   " WHERE j.partie = ? AND j.valeur = ? AND j.regle = ? AND j.rang < p.nb_coups"
                   " ORDER BY j.rang",
                   {id, methode.valeur, methode.regle}},
                  essaisDeLecture()))
        return faits;
    while (q.next() && q.value(0).toLongLong() == qint64(faits.size())) {
        const auto fait = jugementDe(q);
        if (!fait)
            break;
        faits.push_back(*fait);
    }
    return faits;
}

std::optional<QString> tbase::ajouterJugements(qint64 id, const tmethode& methode,
                                               std::size_t premier,
                                               const std::vector<tjugement>& faits) {
    QSqlDatabase db = pourEcrire();
    const auto erreur = enTransaction(db, [&](QSqlQuery& q) {
        // A game deleted while it was reviewed keeps nothing of its review.
        if (!executer(q, {"SELECT 1 FROM parties WHERE id = ?", {id}}))
            return false;
        if (!q.next())
            return true;
        for (std::size_t i = 0; i < faits.size(); ++i)
            if (!executer(q,
                          {"INSERT OR REPLACE INTO jugements VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {id, methode.valeur, methode.regle, qint64(premier + i), faits[i].joue,
                            faits[i].meilleur, coupsEnTexte(faits[i].meilleurs)}}))
                return false;
        return true;
    });
    if (erreur)
        return "Les jugements de la partie n'ont pas pu être rangés. " + raisonDe(*erreur);
    return std::nullopt;
}

std::optional<QString> tbase::finirRevue(qint64 id, const tmethode& methode, const tbilan& bas_,
                                         const tbilan& haut_) {
    QSqlDatabase db = pourEcrire();
    const auto erreur = enTransaction(db, [&](QSqlQuery& q) {
        return executer(q, {"INSERT OR REPLACE INTO revues SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?"
                            " WHERE EXISTS (SELECT 1 FROM parties WHERE id = ?)",
                            {id, methode.valeur, methode.regle, bas_.coups, bas_.meilleurs,
                             bas_.perte, haut_.coups, haut_.meilleurs, haut_.perte, id}});
    });
    if (erreur)
        return "La revue de la partie n'a pas pu être rangée. " + raisonDe(*erreur);
    return std::nullopt;
}

std::optional<qint64> tbase::reclamer(const tmethode& methode) {
    if (etat_ != tetat::prete)
        return std::nullopt;
    const tprocessus moi = ceProcessus();
    std::optional<qint64> partie;
    QSqlDatabase db = pourEcrire();
    const auto erreur = enTransaction(db, [&](QSqlQuery& q) {
        partie.reset();
        if (!executer(q, {"SELECT pid, demarrage FROM reclamation", {}}))
            return false;
        if (q.next()) {
            const tprocessus tenant{q.value(0).toLongLong(), q.value(1).toLongLong()};
            const bool a_moi = tenant.pid == moi.pid && tenant.demarrage == moi.demarrage;
            if (!a_moi && estVivant(tenant))
                return true; // another copy reviews: nothing claimed
        }
        if (!executer(q, {"SELECT id FROM parties p WHERE NOT EXISTS (SELECT 1 FROM revues r"
                          " WHERE r.partie = p.id AND r.valeur = ? AND r.regle = ?)"
                          " ORDER BY p.terminee DESC, p.id DESC LIMIT 1",
                          {methode.valeur, methode.regle}}))
            return false;
        if (!q.next())
            return executer(q, {"DELETE FROM reclamation", {}});
        partie = q.value(0).toLongLong();
        return executer(q, {"INSERT OR REPLACE INTO reclamation VALUES (1, ?, ?, ?, ?)",
                            {*partie, qint64(moi.pid), qint64(moi.demarrage),
                             enTexte(QDateTime::currentDateTime())}});
    });
    if (erreur)
        return std::nullopt;
    return partie;
}

void tbase::liberer() {
    if (etat_ != tetat::prete)
        return;
    const tprocessus moi = ceProcessus();
    QSqlDatabase db = pourEcrire();
    enTransaction(db, [&](QSqlQuery& q) {
        return executer(q, {"DELETE FROM reclamation WHERE pid = ? AND demarrage = ?",
                            {qint64(moi.pid), qint64(moi.demarrage)}});
    });
}

// The file is removed only once the game is in the library, so a failure on the way does not lose
// it. The file's modification time serves as the end time: if the file could not be removed and is
// taken in again unchanged, ajouter() finds the same row.
std::variant<qint64, QString> importer(tbase& base, const QString& chemin_fichier) {
    auto lu = disque::lireFichierPartie(
        std::filesystem::path(QFile::encodeName(chemin_fichier).toStdString()));
    if (const auto* message = std::get_if<std::string>(&lu))
        return QString::fromStdString(*message);
    const auto ajout =
        base.ajouter(std::get<tpartieEnregistree>(lu), QFileInfo(chemin_fichier).lastModified());
    if (std::holds_alternative<QString>(ajout))
        return ajout;
    // Another copy taking the same file in may have removed it first.
    if (!QFile::remove(chemin_fichier) && QFileInfo::exists(chemin_fichier))
        return "La partie " + nomEntreGuillemets(chemin_fichier) +
               " est rangée dans la bibliothèque, mais son fichier n'a pas pu être supprimé.";
    return ajout;
}

} // namespace bibliotheque
