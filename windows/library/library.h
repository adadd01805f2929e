// The library as the windows use it: reads on the window's thread, every write on a thread of its
// own with its own connection, so that a busy lock held by another copy of the program never
// holds the window. Writes queue in order on one worker; each result comes back as a signal on the
// window's thread.
//
// Nothing finished is lost: a game the library cannot take (a newer version's file, a full disk,
// a file made read-only) is written as a file of its own beside it,
// "terminee-<date>-<pid>-<n>.grenalo", and the next copy that opens the library takes those files
// in, each removed only once its row is committed. Qt Core and Qt SQL only.
#pragma once

#include "windows/library/database.h"
#include "windows/library/writer_thread.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(tpartieEnregistree)

namespace bibliotheque {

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

    // A finished game, never a demonstration, recorded at this moment.
    void enregistrer(const tpartieEnregistree& partie);
    // A game file taken in (the last finished game of an older version): removed once its row
    // is committed.
    void importer(const QString& chemin_fichier);
    void supprimer(const std::vector<qint64>& ids);
    // Returns once every write asked for is done and its signal sent.
    void attendre();

    // Reads, on the window's thread: the table of games, newest first, and one game.
    std::vector<tligne> lister();
    std::optional<tligne> ligne(qint64 id);
    std::optional<tpartieEnregistree> lire(qint64 id);
    std::optional<tpartieEnregistree> plusRecente();
    // Whether it holds a game, without reading one.
    bool aDesParties();

    // The files a finished game is kept in while the library cannot take it.
    static QString prefixeEnAttente() { return "terminee-"; }

  signals:
    // Opened: message is empty when all is well, otherwise what to tell the person.
    void ouverte(bibliotheque::tetat etat, const QString& message);
    void enregistree(qint64 id);
    // The library could not take the game, for raison; it waits in that file.
    void gardeeEnFichier(const QString& chemin_fichier, const QString& raison);
    // Neither the library nor a file could take that finished game: the message says why. Only
    // memory holds it now, so the one who recorded it knows which game it was.
    void perdue(const tpartieEnregistree& partie, const QString& message);
    // A file could not be taken in, or games could not be deleted: the message says why.
    void echec(const QString& message);
    void supprimees(const std::vector<qint64>& ids);

  private:
    QString chemin_;
    std::atomic<tetat> etat_{tetat::fermee};
    std::unique_ptr<tbase> ecriture_; // touched on the writer only
    std::unique_ptr<tbase> lecture_;  // touched on the window's thread only
    // The writer, whose connection is ecriture_: opened by its first task, closed by its last.
    tfilDEcriture ecrivain_;

    void surLEcrivain(std::function<void(tbase&)> travail);
    void ouvrirEtReprendre(tbase& base);
    tbase* lecture();
};

} // namespace bibliotheque
