// The library as the windows use it: reads on the window's thread, every write on a thread of its
// own with its own connection, so that a busy lock held by another copy of the program never
// holds the window. Writes queue in order on one worker; each result comes back as a signal on the
// window's thread.
//
// Nothing finished is lost: a game the library cannot take (a newer version's file, a full disk,
// a file made read-only) is written as a file of its own beside it,
// "terminee-<date>-<pid>-<n>.grenalo", and the next copy that opens the library takes those files
// in, each removed only once its row is committed. Nor is a game written into a file that is gone:
// before each write the library checks that its file is still the one it opened (its device and
// inode); when the data folder was removed or the file replaced, a new library is begun there,
// the games finished in this run are written into it again, and the person is told. Qt Core and Qt
// SQL only.
#pragma once

#include "windows/library/database.h"
#include "windows/library/writer_thread.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

Q_DECLARE_METATYPE(tpartieEnregistree)

namespace bibliotheque {

// What the writer is asked to do with a game in progress; the newest replaces one still waiting.
struct tdemandeEnCours {
    enum class tgenre : uint8_t { garder, supprimer, terminer };
    tgenre genre = tgenre::garder;
    QDateTime premier_coup;
    tpartieEnregistree partie; // the game, or the finished game for terminer
};

// How it went: done, or why the library could not take it and where the game waits then.
struct tfaitEnCours {
    std::optional<QString> raison; // nothing when the library took it
    QString fichier;               // the file beside the library the game waits in, if any
    bool perdue = false;           // neither the library nor a file took it: only memory holds it
    qint64 terminee = 0;           // the finished game's id in the library, once it is there
};

class tbibliotheque : public QObject {
    Q_OBJECT

  public:
    // Opens the library on the writer, checking the whole file and taking in the games waiting
    // as files; the result comes as ouverte.
    explicit tbibliotheque(QString chemin = tbase::cheminParDefaut());
    // Waits until every write asked for is done.
    ~tbibliotheque() override;

    const QString& chemin() const { return chemin_; }
    tetat etat() const { return etat_.load(); }

    // A finished game, never a demonstration, recorded at this moment. une_fois_gardee runs on
    // the window's thread once the game is committed or written beside the library, never when
    // it is lost.
    void enregistrer(const tpartieEnregistree& partie, std::function<void()> une_fois_gardee = {});
    // A game file taken in (the last finished game of an older version): removed once its row
    // is committed.
    void importer(const QString& chemin_fichier);
    void supprimer(const std::vector<qint64>& ids);
    // The games in progress (windows/library/in_progress.h). A write asked for a game replaces
    // the one still waiting for it, so the last one wins; each is one transaction at
    // synchronous=FULL on the writer, reported by enCoursFait with its number.
    void demanderEnCours(qint64 id, quint64 numero, const tdemandeEnCours& demande);
    // Takes the game's claim now, on the window's thread, never waiting for another copy's lock.
    ttenue tenirEnCours(qint64 id);
    // Lets the claim go once every write asked for before is done.
    void lacherEnCours(qint64 id);
    std::vector<tenCours> listerEnCours();
    std::optional<tenCours> lireEnCours(qint64 id);
    // Runs on the writer before each write of a game in progress; tests hold it back with it.
    static inline std::function<void()> avant_ecriture_en_cours;
    // Counts the writes of games in progress, for the tests.
    static inline std::atomic<int> ecritures_en_cours{0};
    // An older version's interrupted game taken in: its row committed first, its file removed
    // only then; a game an older running copy holds is left (ancienneTenue).
    void importerEnCours(const QString& chemin_fichier);

    // Returns once every write asked for is done and its signal sent.
    void attendre();

    // Reads, on the window's thread: the table of games, newest first, and one game.
    std::vector<tligne> lister();
    tbase::tpresence presence(const tligne& montree);
    std::optional<qint64> versionDesDonnees();
    // Why the library's games cannot be shown (a newer version's file, one that cannot be opened
    // or read), in French; empty while it can be read.
    QString raisonIndisponible();
    std::optional<tligne> ligne(qint64 id);
    std::optional<tpartieEnregistree> lire(qint64 id);
    // The newest game that can be read; those that cannot are told (echec) and passed over.
    std::optional<tpartieEnregistree> plusRecente();
    // Whether it holds a game, without reading one.
    bool aDesParties();
    // The game's id, when it is one of the last games finished: a game that just ended here, or
    // the library's newest.
    std::optional<qint64> trouverRecente(const tpartieEnregistree& partie);
    // The judgements the library holds of the game's first moves, by this program's method.
    std::vector<tjugement> jugements(qint64 id);

    // A review of the game finished elsewhere than in the background (in the board window): its
    // judgements and each player's summary stored, on the writer; revueRangee once done.
    void rangerRevue(qint64 id, const std::vector<tcoupAJuger>& coups,
                     const std::vector<tjugement>& jugements);

    // The files a finished game is kept in while the library cannot take it.
    static QString prefixeEnAttente() { return "terminee-"; }
    // The files a game in progress is kept in while the library cannot take it.
    static QString prefixeEnCours() { return "en-cours-"; }

  signals:
    // Opened: message is empty when all is well, otherwise what to tell the person.
    void ouverte(bibliotheque::tetat etat, const QString& message);
    void enregistree(qint64 id);
    // The library could not take the game, for raison; it waits in that file.
    void gardeeEnFichier(const QString& chemin_fichier, const QString& raison);
    // Neither the library nor a file could take that finished game: the message says why. Only
    // memory holds it now, so the one who recorded it knows which game it was.
    void perdue(const tpartieEnregistree& partie, const QString& message);
    // A file could not be taken in, games could not be deleted, or a game of the library cannot
    // be read (told once): the message says why.
    void echec(const QString& message);
    void supprimees(const std::vector<qint64>& ids);
    // Every move of that game is judged and stored, with each player's summary.
    void revueRangee(qint64 id);
    void enCoursFait(qint64 id, quint64 numero, const bibliotheque::tfaitEnCours& fait);
    // An older version's game was taken in, or could not be (its file stays, raison says why), or
    // a running older copy still holds it.
    void ancienneImportee(const QString& chemin_fichier, qint64 id);
    void ancienneRefusee(const QString& chemin_fichier, const QString& raison);
    void ancienneTenue(const QString& chemin_fichier);

  private:
    QString chemin_;
    std::atomic<tetat> etat_{tetat::fermee};
    QString message_ouverture_;       // on the window's thread, once ouverte is sent
    std::unique_ptr<tbase> ecriture_; // touched on the writer only
    // The games finished in this run, on the writer: written again into a library begun anew.
    std::vector<std::pair<tpartieEnregistree, QDateTime>> finies_ici_;
    std::unique_ptr<tbase> lecture_; // touched on the window's thread only
    // The writer, whose connection is ecriture_: opened by its first task, closed by its last.
    tfilDEcriture ecrivain_;
    struct tattenteEnCours {
        quint64 numero = 0;
        tdemandeEnCours demande;
    };
    std::mutex verrou_en_cours_;
    std::map<qint64, tattenteEnCours> en_cours_a_ecrire_; // under verrou_en_cours_
    std::map<qint64, QString> fichiers_en_cours_;         // on the writer: games waiting in files

    std::set<qint64> dites_; // the games left out and told, on the window's thread

    void surLEcrivain(std::function<void(tbase&)> travail);
    void recreer(tbase& base);
    void direRefusees(tbase& base);
    void ouvrirEtReprendre(tbase& base);
    void reprendreEnCoursEnFichiers(tbase& base);
    void ecrireLesEnCours(tbase& base);
    tfaitEnCours ecrireEnCours(tbase& base, qint64 id, const tdemandeEnCours& demande);
    tbase* lecture();
};

} // namespace bibliotheque
