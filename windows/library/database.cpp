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
#include "windows/library/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <QVariant>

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

bool estAbimee(const QSqlError& e) {
    const int c = codeDe(e);
    return c == corrompue || c == pas_une_base;
}

QString nomEntreGuillemets(const QString& chemin) {
    return QString("«\u00a0%1\u00a0»").arg(QFileInfo(chemin).fileName());
}

// Times are kept in UTC with milliseconds: text that sorts as time does.
QString enTexte(const QDateTime& moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

// Never a null text, which SQLite would store as NULL.
QString enTexte(const tcoups& coups) {
    QString t("");
    for (int i = 0; i < coups.nb_coups; ++i)
        t += (i > 0 ? "," : "") + QString::number(coups.coups[std::size_t(i)]);
    return t;
}

tcoups coupsDe(const QString& texte) {
    tcoups coups;
    for (const QString& c : texte.split(',', Qt::SkipEmptyParts))
        if (const int colonne = c.toInt();
            colonne >= 0 && colonne < nb_colonnes && coups.nb_coups < nb_colonnes)
            ajouterCoup(coups, colonne);
    return coups;
}

std::optional<tpartieEnregistree> partieDuTexte(const QString& texte) {
    const QByteArray octets = texte.toUtf8();
    auto lu = lirePartie(std::string_view(octets.constData(), std::size_t(octets.size())));
    if (auto* partie = std::get_if<tpartieEnregistree>(&lu))
        return std::move(*partie);
    return std::nullopt;
}

// The games' table: AUTOINCREMENT, so that a deleted game's id never comes back to another game,
// which would inherit whatever still names that id (another copy's stale row, its exercises).
const char* const table_parties = "CREATE TABLE parties ("
                                  " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                  " terminee TEXT NOT NULL," // UTC, ISO 8601 with milliseconds
                                  " texte TEXT NOT NULL,"    // the game file's text
                                  " contre_ordinateur INTEGER NOT NULL,"
                                  " commencer INTEGER NOT NULL,"
                                  " profondeur INTEGER NOT NULL,"
                                  " difficulte INTEGER NOT NULL,"
                                  " score_haut INTEGER NOT NULL,"
                                  " score_bas INTEGER NOT NULL,"
                                  " nb_coups INTEGER NOT NULL,"
                                  " UNIQUE (terminee, texte))";
const char* const index_parties = "CREATE INDEX parties_par_date ON parties (terminee)";

const char* const schema[] = {
    table_parties,
    index_parties,
    // One row a judged move: rang 0 is the game's first move, the computer's opening included.
    "CREATE TABLE jugements ("
    " partie INTEGER NOT NULL,"
    " valeur TEXT NOT NULL,"
    " regle TEXT NOT NULL,"
    " rang INTEGER NOT NULL,"
    " joue INTEGER NOT NULL,"
    " meilleur INTEGER NOT NULL,"
    " meilleurs TEXT NOT NULL," // the best columns, 0 to 5, "0,3"
    " PRIMARY KEY (partie, valeur, regle, rang))",
    // A finished review, with each player's summary.
    "CREATE TABLE revues ("
    " partie INTEGER NOT NULL,"
    " valeur TEXT NOT NULL,"
    " regle TEXT NOT NULL,"
    " coups_bas INTEGER NOT NULL, meilleurs_bas INTEGER NOT NULL,"
    " perte_bas INTEGER NOT NULL,"
    " coups_haut INTEGER NOT NULL, meilleurs_haut INTEGER NOT NULL,"
    " perte_haut INTEGER NOT NULL,"
    " PRIMARY KEY (partie, valeur, regle))",
    // The background review's one claim, for every copy: the process reviewing, and its game.
    "CREATE TABLE reclamation ("
    " seule INTEGER PRIMARY KEY CHECK (seule = 1),"
    " partie INTEGER NOT NULL,"
    " pid INTEGER NOT NULL,"
    " demarrage INTEGER NOT NULL,"
    " depuis TEXT NOT NULL)",
};

// Every table whose rows name a game in a column partie, the exercises' (windows/progress/
// notebook.cpp) among them: whatever names a game goes with it, or a later game would be judged
// or exercised by what another game left.
const char* const tables_d_une_partie[] = {"jugements", "revues", "exercices",
                                           "exercices_examinees"};

// A query and its values, run again while the lock is busy.
struct trequete {
    QString sql;
    QVariantList valeurs;
};

bool executer(QSqlQuery& q, const trequete& r, int essais_max = essais) {
    return sql::executer(q, r.sql, r.valeurs, essais_max);
}

// The tables of tables_d_une_partie that this file holds: the exercises' are made only once the
// notebook is opened.
bool tablesPresentes(QSqlQuery& q, std::vector<QString>& presentes) {
    presentes.clear();
    if (!executer(q, {"SELECT name FROM sqlite_master WHERE type = 'table'", {}}))
        return false;
    QStringList noms;
    while (q.next())
        noms << q.value(0).toString();
    q.finish();
    for (const char* table : tables_d_une_partie)
        if (noms.contains(table))
            presentes.emplace_back(table);
    return true;
}

// Version 1 to 2, in the caller's transaction: the games' table made again with AUTOINCREMENT,
// and the rows left by games deleted under version 1 (their exercises were kept then) removed,
// since a new game could have taken the id of the newest of them.
bool migrerVers2(QSqlQuery& q) {
    std::vector<QString> tables;
    if (!tablesPresentes(q, tables))
        return false;
    for (const char* instruction :
         {"ALTER TABLE parties RENAME TO parties_version_1", table_parties,
          "INSERT INTO parties SELECT * FROM parties_version_1", "DROP TABLE parties_version_1",
          index_parties, "DELETE FROM reclamation"})
        if (!executer(q, {instruction, {}}))
            return false;
    // The next id comes after every id still named anywhere, the deleted games' included.
    QString plus_grand = "SELECT max(0, (SELECT coalesce(max(id), 0) FROM parties)";
    for (const QString& table : tables)
        plus_grand += ", (SELECT coalesce(max(partie), 0) FROM " + table + ")";
    if (!executer(q, {plus_grand + ")", {}}) || !q.next())
        return false;
    const qint64 dernier = q.value(0).toLongLong();
    q.finish();
    if (!executer(q, {"DELETE FROM sqlite_sequence WHERE name = 'parties'", {}}) ||
        !executer(q, {"INSERT INTO sqlite_sequence (name, seq) VALUES ('parties', ?)", {dernier}}))
        return false;
    for (const QString& table : tables)
        if (!executer(
                q, {"DELETE FROM " + table + " WHERE partie NOT IN (SELECT id FROM parties)", {}}))
            return false;
    return true;
}

int nombreDeCoups(const tpartieEnregistree& p) {
    return int(p.coups.size()) + (p.ouverture ? 1 : 0);
}

tbilan bilanDe(const QSqlQuery& q, int premiere) {
    return {q.value(premiere).toInt(), q.value(premiere + 1).toInt(),
            q.value(premiere + 2).toInt()};
}

} // namespace

tbase::tidentite tbase::identiteDe(const QString& chemin) {
    struct stat etat {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return {};
    return {uint64_t(etat.st_dev), uint64_t(etat.st_ino)};
}

// Every write of the store asks here first. A file removed or replaced under an open connection
// takes the writes without a word, into a file no one will read again: the game would be lost.
std::optional<QString> tbase::avantEcriture() const {
    const tidentite maintenant = identiteDe(chemin_);
    if (identite_.inode == 0 || maintenant != identite_)
        return QString("Le fichier de la bibliothèque n'est plus dans son dossier.");
    return std::nullopt;
}

int tbase::essaisDeLecture() const {
    return patience_ == tpatience::fenetre ? 0 : essais;
}

tmethode methodeActuelle() {
    return {"joueur-1", "alignee-1"};
}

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
    QSqlDatabase::database(connexion_, false).close();
    QSqlDatabase::removeDatabase(connexion_);
}

tetat tbase::ouvrir(bool verifier) {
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
    // The first read of the file: a file that is not a database fails here.
    if (!executer(q, {"PRAGMA user_version", {}}) || !q.next()) {
        if (estAbimee(q.lastError()) && verifier)
            return std::nullopt;
        message_ = "La bibliothèque des parties " + nom + " ne peut pas être lue. " +
                   raisonDe(q.lastError());
        return tetat::inaccessible;
    }
    const int version = q.value(0).toInt();
    q.finish();
    if (version > version_schema) {
        message_ = "La bibliothèque des parties " + nom +
                   " vient d'une version plus récente de Grenalo\u00a0: elle est laissée telle "
                   "quelle, et les parties finies sont gardées en fichiers à côté d'elle en "
                   "attendant.";
        return tetat::plus_recente;
    }
    if (verifier) {
        const bool saine =
            executer(q, {"PRAGMA quick_check", {}}) && q.next() && q.value(0).toString() == "ok";
        q.finish();
        if (!saine && (estAbimee(q.lastError()) || q.lastError().type() == QSqlError::NoError))
            return std::nullopt;
    }
    // A file that cannot be written stays in its journal mode; its writes fail, and say so.
    executer(q, {"PRAGMA journal_mode=WAL", {}});
    q.finish();
    // Every commit on the disk before it returns: a move reported kept survives a power cut.
    executer(q, {"PRAGMA synchronous=FULL", {}});
    q.finish();
    if (version < version_schema) {
        const auto erreur = enTransaction(db, [](QSqlQuery& t) {
            // Another copy may have made or migrated the tables between the read and the lock.
            if (!executer(t, {"PRAGMA user_version", {}}) || !t.next())
                return false;
            const int deja = t.value(0).toInt();
            t.finish();
            if (deja >= version_schema)
                return true;
            if (deja == 0) {
                for (const char* instruction : schema)
                    if (!executer(t, {instruction, {}}))
                        return false;
            } else if (!migrerVers2(t))
                return false;
            return executer(t, {"PRAGMA user_version = " + QString::number(version_schema), {}});
        });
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
        return debut + "La bibliothèque vient d'une version plus récente de Grenalo.";
    case tetat::inaccessible:
        return debut + "La bibliothèque ne peut pas être ouverte.";
    case tetat::fermee:
        return debut + "La bibliothèque n'est pas ouverte.";
    }
    if (const std::optional<QString> refus = avantEcriture())
        return debut + *refus;
    QSqlDatabase db = QSqlDatabase::database(connexion_, false);
    qint64 id = 0;
    const auto erreur =
        enTransaction(db, [&](QSqlQuery& q) { return insererPartie(q, partie, terminee, id); });
    if (erreur)
        return debut + raisonDe(*erreur);
    return id;
}

std::optional<QString> tbase::supprimer(const std::vector<qint64>& ids) {
    QSqlDatabase db = QSqlDatabase::database(connexion_, false);
    const auto erreur = enTransaction(db, [&](QSqlQuery& q) {
        std::vector<QString> tables;
        if (!tablesPresentes(q, tables))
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
                  {QString("SELECT p.id, p.terminee, p.contre_ordinateur, p.commencer,"
                           " p.profondeur, p.difficulte, p.score_haut, p.score_bas, p.nb_coups,"
                           " r.coups_bas, r.meilleurs_bas, r.perte_bas,"
                           " r.coups_haut, r.meilleurs_haut, r.perte_haut"
                           " FROM parties p LEFT JOIN revues r"
                           " ON r.partie = p.id AND r.valeur = ? AND r.regle = ?") +
                       (seule ? " WHERE p.id = ?" : " ORDER BY p.terminee DESC, p.id DESC"),
                   valeurs},
                  essaisDeLecture()))
        return lignes;
    while (q.next()) {
        tligne l;
        l.id = q.value(0).toLongLong();
        l.terminee = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).toLocalTime();
        l.contre_ordinateur = q.value(2).toBool();
        l.commencer = q.value(3).toBool();
        l.profondeur = q.value(4).toInt();
        l.difficulte = q.value(5).toInt();
        l.score = {q.value(6).toInt(), q.value(7).toInt()};
        l.nb_coups = q.value(8).toInt();
        if (!q.value(9).isNull()) {
            l.bilan_bas = bilanDe(q, 9);
            l.bilan_haut = bilanDe(q, 12);
        }
        lignes.push_back(l);
    }
    return lignes;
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
    if (!executer(q, {"SELECT texte FROM parties WHERE id = ?", {id}}, essaisDeLecture()) ||
        !q.next())
        return std::nullopt;
    return partieDuTexte(q.value(0).toString());
}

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

std::vector<tjugement> tbase::jugements(qint64 id, const tmethode& methode) {
    std::vector<tjugement> faits;
    if (etat_ != tetat::prete)
        return faits;
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q,
                  {"SELECT rang, joue, meilleur, meilleurs FROM jugements"
                   " WHERE partie = ? AND valeur = ? AND regle = ? ORDER BY rang",
                   {id, methode.valeur, methode.regle}},
                  essaisDeLecture()))
        return faits;
    while (q.next() && q.value(0).toLongLong() == qint64(faits.size()))
        faits.push_back({q.value(1).toInt(), q.value(2).toInt(), coupsDe(q.value(3).toString())});
    return faits;
}

std::optional<QString> tbase::ajouterJugements(qint64 id, const tmethode& methode,
                                               std::size_t premier,
                                               const std::vector<tjugement>& faits) {
    QSqlDatabase db = QSqlDatabase::database(connexion_, false);
    const auto erreur = enTransaction(db, [&](QSqlQuery& q) {
        // A game deleted while it was reviewed keeps nothing of its review.
        if (!executer(q, {"SELECT 1 FROM parties WHERE id = ?", {id}}))
            return false;
        if (!q.next())
            return true;
        for (std::size_t i = 0; i < faits.size(); ++i)
            if (!executer(q, {"INSERT OR REPLACE INTO jugements VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {id, methode.valeur, methode.regle, qint64(premier + i),
                               faits[i].joue, faits[i].meilleur, enTexte(faits[i].meilleurs)}}))
                return false;
        return true;
    });
    if (erreur)
        return "Les jugements de la partie n'ont pas pu être rangés. " + raisonDe(*erreur);
    return std::nullopt;
}

std::optional<QString> tbase::finirRevue(qint64 id, const tmethode& methode, const tbilan& bas_,
                                         const tbilan& haut_) {
    QSqlDatabase db = QSqlDatabase::database(connexion_, false);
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
    QSqlDatabase db = QSqlDatabase::database(connexion_, false);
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
    QSqlDatabase db = QSqlDatabase::database(connexion_, false);
    enTransaction(db, [&](QSqlQuery& q) {
        return executer(q, {"DELETE FROM reclamation WHERE pid = ? AND demarrage = ?",
                            {qint64(moi.pid), qint64(moi.demarrage)}});
    });
}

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
