// The review of finished games without asking: each game of the library not yet reviewed by this
// program's method is reviewed at its own depth, one game at a time across every running copy of
// the program (the library's one claim names the process reviewing, and a claim whose process is
// gone is taken over), on one thread, so that the person's own searches keep the other cores.
//
// The windows stop it whenever they search (the computer's move, a hint, the analysis, the
// window's own review): suspendre() sets the search's stop flag at once and the worker gives way
// within a node or so; reprendre() lets it go on, once every suspension is taken back. What was
// judged before a stop is in the library already, so nothing is searched twice. Qt Core and SQL.
#pragma once

#include "computer/review.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace bibliotheque {

class trevueDeFond : public QObject {
    Q_OBJECT

  public:
    explicit trevueDeFond(QString chemin_base,
                          std::size_t octets_table = trecherche::taille_table_par_defaut);
    // Stops the worker and waits for it.
    ~trevueDeFond() override;

    // Looks for games to review, unless suspended; again on its own every minute, for the games
    // other copies finish and a claim another copy let go.
    void demarrer();
    void suspendre();
    void reprendre();
    bool suspendue() const { return suspensions_ > 0; }
    // A worker runs, reviewing or giving way.
    bool occupee() const { return en_cours_; }
    void attendre() { fil_.waitForDone(); }
    // The positions searched by the worker since it was made.
    std::size_t positionsCherchees() const { return cherchees_->load(); }

    // Runs on the worker after each move judged; the tests hold the worker there.
    static inline std::function<void()> apres_coup;

  signals:
    // Every move of that game is judged and stored.
    void partieRevue(qint64 id);
    // The worker has stopped, suspended or with nothing left to review.
    void auRepos();

  private:
    QString chemin_;
    int suspensions_ = 0;
    bool en_cours_ = false;
    bool redemander_ = false;
    std::shared_ptr<std::atomic<bool>> arret_;
    std::shared_ptr<trevue> revue_; // touched on the worker only
    std::shared_ptr<std::atomic<std::size_t>> cherchees_;
    QThreadPool fil_;
    QTimer relance_;

    void lancer();
    void fini();
};

} // namespace bibliotheque
