// The library of finished games on disk: one SQLite file in the program's data folder (on Linux
// ~/.local/share/grenalo/bibliotheque.sqlite), read and written through Qt SQL. Several copies of
// the program may write it at once, so it runs in WAL mode (readers never wait for a writer), each
// write is one transaction begun IMMEDIATE (the write lock taken first, so that two writers never
// deadlock) and a busy write waits, then is tried again, rather than lost. A game is kept as the
// game file's own text, so what the library holds can always be saved or opened as any game; the
// other columns are what the table of games shows and sorts by, worked out once when it is added.
//
// The file is untrusted too: a file from a newer version of the program is left as it is and told
// (its schema is not ours to change), and so is one that holds anything but our own tables (a
// view, a trigger, other columns: windows/library/schema.h); a damaged one is moved aside and a
// new one begun, never written over. Every number read from a row is checked against its range,
// and a row out of range left out. A tbase is one connection, for one thread: the window's
// reads, the writer's and the background review's each have their own. Qt Core and Qt SQL only.
#pragma once

#include "computer/review.h"
#include "rules/board.h"
#include "rules/game_file.h"
#include "windows/library/in_progress.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <set>
#include <variant>
#include <vector>

class QSqlQuery;

namespace bibliotheque {

// The version of the tables this program writes: a file with a greater one is left alone. 2: a
// game's id is never given again (version 1 reused the id of a deleted newest game). The steps
// that make each version are in windows/library/tables.cpp, one a version.
constexpr int version_schema = 2;

// How the judgements of a review were made: the valuation of a move and the rule that sets the
// depth of each search, each a short tag with its version. Judgements made another way are kept
// apart and never mixed with these; changing either is changing this value.
struct tmethode {
    QString valeur;
    QString regle;
    bool operator==(const tmethode&) const = default;
};
// The method of this program's review (computer/review.h): the player's value, every move
// searched at the game's depth with horizons aligned.
tmethode methodeActuelle();

enum class tetat : uint8_t {
    fermee,       // not opened yet
    prete,        // opened, at our version
    plus_recente, // written by a newer version, or holding what this one does not make: left as
                  // it is
    inaccessible, // the file or its folder cannot be opened
};

// A row of the table of games.
struct tligne {
    qint64 id = 0;
    QDateTime terminee; // when the game ended, local time
    bool contre_ordinateur = false;
    bool commencer = true; // the person moved first; always true between two people
    int32_t profondeur = 0;
    int32_t difficulte = 100;
    tscores score;        // the final score, the seeds left collected
    int32_t nb_coups = 0; // the moves played, the computer's opening included
    std::optional<tbilan> bilan_bas, bilan_haut; // once reviewed by the current method
};

// What a game looks like in the table, worked out from its record.
tligne decrire(const tpartieEnregistree& partie);

// How long a busy lock is waited for: the writers wait and try again, the window's reads give up
// at once.
enum class tpatience : uint8_t { ecrivain, fenetre };

class tbase {
  public:
    explicit tbase(QString chemin, tpatience patience = tpatience::ecrivain);
    ~tbase();
    tbase(const tbase&) = delete;
    tbase& operator=(const tbase&) = delete;

    // The library's file in the program's data folder.
    static QString cheminParDefaut();

    // Opens the file, making its tables when it is new. With verifier, the whole file is checked,
    // and a damaged one is moved aside (misDeCote() names where) and a new one begun.
    tetat ouvrir(bool verifier = false);
    tetat etat() const { return etat_; }
    // What opening told, in French, when it is not simply ready; empty otherwise.
    const QString& message() const { return message_; }
    const QString& misDeCote() const { return mis_de_cote_; }
    const QString& chemin() const { return chemin_; }

    // Adds a finished game, in one transaction: its id, or the reason in French. A game added
    // twice at the same moment (one file taken in by two copies) is kept once.
    std::variant<qint64, QString> ajouter(const tpartieEnregistree& partie,
                                          const QDateTime& terminee);
    // A game's end, in one transaction: the finished game added (its id) and the game in
    // progress of that id deleted with its claim; or the reason in French, nothing changed.
    std::variant<qint64, QString> terminerEnCours(qint64 en_cours, const tpartieEnregistree& partie,
                                                  const QDateTime& terminee);
    // Removes the games with everything that names them (their judgements, reviews, exercises and
    // examined marks), in one transaction.
    std::optional<QString> supprimer(const std::vector<qint64>& ids);

    // Rows whose values are out of their ranges, or whose text cannot be read, are left out, and
    // their ids kept for prendreRefusees().
    std::vector<tligne> lister();
    // Whether the game a window shows is still that game: its id, with the same ending and the
    // same description (a row read before another copy deleted it is gone).
    enum class tpresence : uint8_t { presente, supprimee, illisible };
    tpresence presence(const tligne& montree);
    // Changes when another connection (another copy, this program's writer) commits: the window
    // reads the rows again only then. Nothing when it cannot be read.
    std::optional<qint64> versionDesDonnees();
    // One row, after a game is added or its review is finished.
    std::optional<tligne> ligne(qint64 id);
    std::optional<tpartieEnregistree> lire(qint64 id);
    // The game that ended last, and every game from the newest.
    std::optional<qint64> plusRecente();
    // The newest of the last games finished whose record is this game's, if it is one of them.
    std::optional<qint64> trouverRecente(const tpartieEnregistree& partie);
    std::vector<qint64> parDate();

    // The judgements stored for the game by that method, move by move from the first; the list
    // stops before the first move not judged.
    std::vector<tjugement> jugements(qint64 id, const tmethode& methode);
    // The ids of the games left out since the last call, to be told once.
    std::set<qint64> prendreRefusees();
    // Stores the judgements of the moves from rang premier on.
    std::optional<QString> ajouterJugements(qint64 id, const tmethode& methode, std::size_t premier,
                                            const std::vector<tjugement>& jugements);
    // Every move of the game is judged by that method: its players' summaries are stored.
    std::optional<QString> finirRevue(qint64 id, const tmethode& methode, const tbilan& bas_,
                                      const tbilan& haut_);

    // The games in progress (windows/library/in_progress.h), each write checking the claim in
    // its own transaction. Whether their tables can be written: nothing, or the reason.
    std::optional<QString> enCoursRefuse() const;
    tetat etatEnCours() const { return etat_en_cours_; }
    ttenue tenirEnCours(qint64 id);
    void lacherEnCours(qint64 id);
    // Writes the game (made when new) and takes its claim; the reason when another running copy
    // holds it or the file refused.
    std::optional<QString> garderEnCours(qint64 id, const QDateTime& premier_coup,
                                         const tpartieEnregistree& partie);
    std::optional<QString> supprimerEnCours(qint64 id);
    // Newest first by the first move, or the one of that id.
    std::vector<tenCours> listerEnCours(std::optional<qint64> seule = std::nullopt);
    std::optional<tenCours> lireEnCours(qint64 id);
    // The games that could still be read from a damaged file moved aside, as files in that folder.
    const QString& dossierDesLisibles() const { return lisibles_; }

    // The background review's claim, one for every copy of the program: the newest game with no
    // finished review by that method, claimed for this process; nothing when every game is
    // reviewed or another living process holds the claim. A claim whose process is gone is taken.
    std::optional<qint64> reclamer(const tmethode& methode);
    void liberer();

    // Whether the file at the path is still the one opened (the same device and inode): not once
    // the data folder was removed, or another file took the name. SQLite would go on writing
    // into the removed file, and every game written there would be lost at exit.
    bool fichierInchange() const;
    // Opens the path again when the file is not the one opened: a new library is begun where the
    // old one went. True when it was opened again; every write asks first (pourEcrire).
    bool rouvrirSiRemplace();

  private:
    QString chemin_;
    QString connexion_;
    tpatience patience_;
    tetat etat_ = tetat::fermee;
    QString message_;
    QString mis_de_cote_;
    QString raison_inutilisable_; // why a file left as it is takes no game, for ajouter
    QString lisibles_;
    int nb_lisibles_ = 0;
    tetat etat_en_cours_ = tetat::fermee;
    // The file opened, by its device and inode.
    std::optional<std::pair<uint64_t, uint64_t>> identite_;

    // The connection for a write, the file opened again first when it was replaced.
    QSqlDatabase pourEcrire();
    // The same for the games in progress: nothing when their tables can be written after it.
    std::optional<QString> pourEcrireEnCours(QSqlDatabase& db);

    // Nothing when the file is damaged.
    std::optional<tetat> ouvrirFichier(bool verifier);
    void fermer();
    void mettreDeCote();
    std::optional<QString> creerEnCours();
    void ecrireLesLisibles();
    static bool insererPartie(QSqlQuery& q, const tpartieEnregistree& partie,
                              const QDateTime& terminee, qint64& id);
    int essaisDeLecture() const;
    std::vector<tligne> lignes(std::optional<qint64> seule);
    // Kept for prendreRefusees, at most refusees_max.
    static constexpr std::size_t refusees_max = 1000;
    std::set<qint64> refusees_;
    void refuser(const QVariant& id);
};

// Takes a game file into the library: its row committed first, the file removed only then. The
// date of the game is the file's last change. Its id, or the error in French.
std::variant<qint64, QString> importer(tbase& base, const QString& chemin_fichier);

} // namespace bibliotheque
