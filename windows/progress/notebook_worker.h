// The exercises' writes off the window's thread: examining newly reviewed games and recording
// answers each wait on a lock another copy of the program may hold, so they run on a thread of
// their own, in order, with their own connection, and their results come back as signals on the
// window's thread. The start window asks for the count of exercises due here too: it comes after
// the examination, so it counts the games reviewed since. Qt Core and SQL only.
#pragma once

#include "windows/library/database.h"
#include "windows/library/writer_thread.h"
#include "windows/progress/notebook.h"

#include <QObject>

#include <functional>
#include <memory>

namespace progres {

class tcarnetEnFond : public QObject {
    Q_OBJECT

  public:
    explicit tcarnetEnFond(QString chemin_base = bibliotheque::tbase::cheminParDefaut());
    // Waits for every write asked for.
    ~tcarnetEnFond() override;

    const QString& chemin() const { return chemin_; }
    // Takes in the exercises of the games reviewed since, then counts those due today:
    // aFaire comes, or echec.
    void actualiser();
    void repondre(qint64 partie, int32_t rang, bool reussi);
    // Returns once every write asked for is done and its signal sent.
    void attendre();

  signals:
    void aFaire(int nombre);
    void repondu(qint64 partie, int32_t rang, bool reussi);
    void echec(const QString& message);

  private:
    QString chemin_;
    std::unique_ptr<tcarnet> carnet_; // touched on the worker only
    // The notebook's own thread, whose connection is carnet_'s.
    tfilDEcriture fil_;

    void surLeFil(std::function<void(tcarnet*)> travail);
};

} // namespace progres
