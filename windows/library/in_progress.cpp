// The queries of the games in progress on a tbase's connection (declared in database.h). Every
// write is one transaction begun IMMEDIATE, the claim checked inside it, so that two copies never
// both see a game free and both take it.
#include "windows/library/in_progress.h"

#include "windows/library/database.h"
#include "windows/library/process.h"
#include "windows/library/sql.h"
#include "windows/library/tables.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace bibliotheque {

// The shift leaves 0 to 2^52 - 1 and the 1 added makes it 1 to 2^52, so 0 is never an id. Being
// drawn at random, it needs no counter shared between copies and no row in the file first.
qint64 nouvelIdEnCours() {
    // 52 bits: exact in any number type a tool reading the file might use.
    return qint64(QRandomGenerator::system()->generate64() >> 12) + 1;
}

namespace {

using sql::executer;
using sql::raisonApresDeuxPoints;

// UTC at a fixed width, so that ordering the texts in SQL orders the moments, even across a change
// of clock: 14:30 at UTC+1 is kept as 13:30:00.000Z. listerEnCours turns it back into local time.
QString enTexte(const QDateTime& moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

// Both values must match, because the system may give the pid of a finished process to a later
// one.
bool estAMoi(const tprocessus& tenant, const tprocessus& moi) {
    return tenant.pid == moi.pid && tenant.demarrage == moi.demarrage;
}

// Inside a transaction: whether another running copy holds the game.
bool tenueAilleurs(QSqlQuery& q, qint64 id, const tprocessus& moi, bool& ailleurs) {
    // The return value only says whether the query worked; the answer is in ailleurs. No claim,
    // our own claim, or the claim of a process no longer alive all leave it false, and the game
    // may then be taken.
    if (!executer(q, "SELECT pid, demarrage FROM en_cours_tenues WHERE partie = ?", {id}))
        return false;
    ailleurs = false;
    if (q.next()) {
        const tprocessus tenant{q.value(0).toLongLong(), q.value(1).toLongLong()};
        ailleurs = !estAMoi(tenant, moi) && estVivant(tenant);
    }
    // Closes the read, so that the same query object can run the caller's next statement.
    q.finish();
    return true;
}

// Checks nothing itself: it must follow tenueAilleurs in the same transaction, or it would
// overwrite the claim of a living copy.
bool prendre(QSqlQuery& q, qint64 id, const tprocessus& moi) {
    return executer(q, "INSERT OR REPLACE INTO en_cours_tenues VALUES (?, ?, ?)",
                    {id, qint64(moi.pid), qint64(moi.demarrage)});
}

std::optional<tpartieEnregistree> partieDuTexte(const QString& texte, QString& erreur) {
    // Kept in a variable because the string_view points into these bytes; they must outlive the
    // call to lirePartie.
    const QByteArray octets = texte.toUtf8();
    auto lu = lirePartie(std::string_view(octets.constData(), std::size_t(octets.size())));
    if (auto* partie = std::get_if<tpartieEnregistree>(&lu))
        return std::move(*partie);
    const terreurFichier& e = std::get<terreurFichier>(lu);
    erreur = QString::fromStdString(e.texte);
    // The number goes in before the text: a "%1" inside the message would otherwise be taken for a
    // place to fill.
    if (e.ligne > 0)
        erreur = QString("Ligne %1\u00a0: %2").arg(e.ligne).arg(erreur);
    return std::nullopt;
}

const QString ouverte_ailleurs = raison_tenue_ailleurs;

} // namespace

// The tables are made by their steps (windows/library/tables.h); the file's check has refused a
// newer version of them before this runs.
std::optional<QString> tbase::creerEnCours() {
    // Set before anything can fail, so that the early return leaves every later call refused by
    // enCoursRefuse.
    etat_en_cours_ = tetat::inaccessible;
    QSqlDatabase db = QSqlDatabase::database(connexion_, false);
    const tfamille& en_cours = familleEnCours();
    std::optional<int> version;
    {
        // The block destroys the query before the transaction begins, so that no open read is left
        // on the connection.
        QSqlQuery q(db);
        version = lireVersion(q, en_cours);
    }
    // An unreadable version takes the same path as an old one. After this block version holds a
    // value, either from the first read or from the one under the lock, which the comparison below
    // relies on.
    if (!version || *version < en_cours.version()) {
        const auto erreur = sql::enTransaction(db, [&](QSqlQuery& q) {
            // Another copy may have made the tables between the read and the lock.
            if (!mettreAJour(q, en_cours))
                return false;
            version = lireVersion(q, en_cours);
            return version.has_value();
        });
        if (erreur)
            return "Les parties en cours ne peuvent pas être rangées dans la bibliothèque\u00a0: " +
                   raisonApresDeuxPoints(*erreur);
    }
    if (*version > en_cours.version()) {
        etat_en_cours_ = tetat::plus_recente;
        return QString("Les parties en cours de la bibliothèque viennent d'une version plus "
                       "récente de Grenalo\u00a0: elles sont laissées telles quelles, et les "
                       "parties en cours sont gardées en fichiers à côté d'elle en attendant.");
    }
    etat_en_cours_ = tetat::prete;
    return std::nullopt;
}

std::optional<QString> tbase::pourEcrireEnCours(QSqlDatabase& db) {
    // The order matters: pourEcrire may open another file in place of the old one, so the state of
    // the tables is asked only afterwards.
    db = pourEcrire();
    return enCoursRefuse();
}

std::optional<QString> tbase::enCoursRefuse() const {
    switch (etat_en_cours_) {
    case tetat::prete:
        return std::nullopt;
    case tetat::plus_recente:
        return QString("la bibliothèque vient d'une version plus récente de Grenalo.");
    case tetat::inaccessible:
    case tetat::fermee:
        break;
    }
    // When the whole file is newer, the state of these tables alone does not tell why they are
    // refused, so the file's own state picks the reason. The texts begin in lower case because
    // callers put them after a colon.
    return etat_ == tetat::plus_recente
               ? QString("la bibliothèque vient d'une version plus récente de Grenalo.")
               : QString("la bibliothèque ne peut pas être ouverte.");
}

ttenue tbase::tenirEnCours(qint64 id) {
    if (enCoursRefuse())
        return ttenue::echec;
    const tprocessus moi = ceProcessus();
    ttenue tenue = ttenue::echec;
    QSqlDatabase db;
    if (pourEcrireEnCours(db))
        return ttenue::echec;
    const auto erreur = sql::enTransaction(
        db,
        [&](QSqlQuery& q) {
            if (!executer(q, "SELECT 1 FROM en_cours WHERE id = ?", {id}))
                return false;
            const bool existe = q.next();
            q.finish();
            // An absent game is an answer and not a failure: returning true ends the transaction
            // without an error, and the caller learns absente.
            if (!existe) {
                tenue = ttenue::absente;
                return true;
            }
            bool ailleurs = false;
            if (!tenueAilleurs(q, id, moi, ailleurs))
                return false;
            tenue = ailleurs ? ttenue::ailleurs : ttenue::prise;
            // Held elsewhere, nothing is written; otherwise the claim is taken under the same lock
            // that saw the game free.
            return ailleurs || prendre(q, id, moi);
        },
        essaisDeLecture());
    // The error comes first: tenue may already say prise when the commit fails, and the claim was
    // then not kept.
    return erreur ? ttenue::echec : tenue;
}

void tbase::lacherEnCours(qint64 id) {
    if (enCoursRefuse())
        return;
    const tprocessus moi = ceProcessus();
    QSqlDatabase db;
    if (pourEcrireEnCours(db))
        return;
    // The pid and demarrage in the condition limit this to our own claim; if another copy has
    // taken the game since, nothing is deleted. A failure is not reported: a claim left behind
    // stops counting once this process has ended.
    sql::enTransaction(db, [&](QSqlQuery& q) {
        return executer(
            q, "DELETE FROM en_cours_tenues WHERE partie = ? AND pid = ? AND demarrage = ?",
            {id, qint64(moi.pid), qint64(moi.demarrage)});
    });
}

std::optional<QString> tbase::garderEnCours(qint64 id, const QDateTime& premier_coup,
                                            const tpartieEnregistree& partie) {
    if (const std::optional<QString> refus = enCoursRefuse())
        return refus;
    const tprocessus moi = ceProcessus();
    bool ailleurs = false;
    QSqlDatabase db;
    if (const std::optional<QString> refus = pourEcrireEnCours(db))
        return refus;
    const auto erreur = sql::enTransaction(db, [&](QSqlQuery& q) {
        if (!tenueAilleurs(q, id, moi, ailleurs))
            return false;
        // True with nothing written, so that a game held elsewhere is told apart from an SQL error
        // after the transaction.
        if (ailleurs)
            return true;
        // A game already there has only its text replaced: premier_coup keeps its first value, and
        // so the game its place in the list. The claim is part of the same transaction, so text
        // and claim are kept together or not at all.
        return executer(
                   q,
                   "INSERT INTO en_cours (id, premier_coup, texte) VALUES (?, ?, ?)"
                   " ON CONFLICT (id) DO UPDATE SET texte = excluded.texte",
                   {id, enTexte(premier_coup), QString::fromStdString(ecrirePartie(partie))}) &&
               prendre(q, id, moi);
    });
    if (erreur)
        return raisonApresDeuxPoints(*erreur);
    if (ailleurs)
        return ouverte_ailleurs;
    return std::nullopt;
}

std::optional<QString> tbase::supprimerEnCours(qint64 id) {
    if (const std::optional<QString> refus = enCoursRefuse())
        return refus;
    const tprocessus moi = ceProcessus();
    bool ailleurs = false;
    QSqlDatabase db;
    if (const std::optional<QString> refus = pourEcrireEnCours(db))
        return refus;
    const auto erreur = sql::enTransaction(db, [&](QSqlQuery& q) {
        if (!tenueAilleurs(q, id, moi, ailleurs))
            return false;
        // Deleting an id that has no row is still a success, so a second call does no harm. The
        // claim goes with the game, whoever held it, since no other living process does.
        return ailleurs || (executer(q, "DELETE FROM en_cours WHERE id = ?", {id}) &&
                            executer(q, "DELETE FROM en_cours_tenues WHERE partie = ?", {id}));
    });
    if (erreur)
        return raisonApresDeuxPoints(*erreur);
    if (ailleurs)
        return ouverte_ailleurs;
    return std::nullopt;
}

std::variant<qint64, QString> tbase::terminerEnCours(qint64 en_cours,
                                                     const tpartieEnregistree& partie,
                                                     const QDateTime& terminee) {
    const QString debut = "La partie n'a pas pu être rangée dans la bibliothèque\u00a0: ";
    if (etat_ != tetat::prete)
        return std::get<QString>(ajouter(partie, terminee));
    if (const std::optional<QString> refus = enCoursRefuse())
        return debut + *refus;
    const tprocessus moi = ceProcessus();
    bool ailleurs = false;
    qint64 id = 0;
    QSqlDatabase db;
    if (const std::optional<QString> refus = pourEcrireEnCours(db))
        return debut + *refus;
    const auto erreur = sql::enTransaction(db, [&](QSqlQuery& q) {
        // The claim is looked up by the id of the game in progress; id below is another number,
        // the one insererPartie gives the finished game.
        if (!tenueAilleurs(q, en_cours, moi, ailleurs))
            return false;
        // The steps stop at the first that fails, and all are undone together: the game is never
        // in both tables, nor lost from both.
        return ailleurs ||
               (insererPartie(q, partie, terminee, id) &&
                executer(q, "DELETE FROM en_cours WHERE id = ?", {en_cours}) &&
                executer(q, "DELETE FROM en_cours_tenues WHERE partie = ?", {en_cours}));
    });
    if (erreur)
        return debut + raisonApresDeuxPoints(*erreur);
    if (ailleurs)
        return debut + ouverte_ailleurs;
    return id;
}

std::vector<tenCours> tbase::listerEnCours(std::optional<qint64> seule) {
    std::vector<tenCours> parties;
    // An empty list also stands for tables that cannot be used or a query that failed;
    // enCoursRefuse tells the first case apart.
    if (enCoursRefuse())
        return parties;
    const tprocessus moi = ceProcessus();
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    q.setForwardOnly(true);
    // A text longer than any game file is refused by its length, never read.
    QVariantList valeurs{qint64(taille_max_fichier)};
    if (seule)
        valeurs << *seule;
    // The cast makes length() count bytes, where for a text it counts characters: "é" is one
    // character but two bytes in UTF-8. The LEFT JOIN keeps the games nobody holds, with a null
    // pid.
    if (!executer(q,
                  QString("SELECT e.id, e.premier_coup,"
                          " CASE WHEN length(CAST(e.texte AS BLOB)) <= ? THEN e.texte END,"
                          " t.pid, t.demarrage"
                          " FROM en_cours e LEFT JOIN en_cours_tenues t ON t.partie = e.id") +
                      (seule ? " WHERE e.id = ?" : " ORDER BY e.premier_coup DESC, e.id DESC"),
                  valeurs, essaisDeLecture()))
        return parties;
    while (q.next()) {
        tenCours p;
        p.id = q.value(0).toLongLong();
        p.premier_coup =
            QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).toLocalTime();
        // A game that cannot be read stays in the list, with erreur set and no partie, so that it
        // can still be shown or deleted by its id.
        if (q.value(2).isNull())
            p.erreur = "Le texte de la partie est trop long.";
        else
            p.partie = partieDuTexte(q.value(2).toString(), p.erreur);
        // No claim, or one left by a process that has ended, leaves the game held neither here nor
        // elsewhere. This is true only at the moment of reading, which is why each write checks
        // the claim again.
        if (!q.value(3).isNull()) {
            const tprocessus tenant{q.value(3).toLongLong(), q.value(4).toLongLong()};
            p.tenue_ici = estAMoi(tenant, moi);
            p.tenue_ailleurs = !p.tenue_ici && estVivant(tenant);
        }
        parties.push_back(std::move(p));
    }
    return parties;
}

// Nothing means no such game, or that the list could not be read; a game whose text is bad is
// still returned, with its erreur.
std::optional<tenCours> tbase::lireEnCours(qint64 id) {
    std::vector<tenCours> une = listerEnCours(id);
    if (une.empty())
        return std::nullopt;
    return std::move(une.front());
}

} // namespace bibliotheque
