// The searches of "Exercices…": the value of a pit the stored judgement does not hold, and the
// best line on demand, one at a time on a thread of their own. The programme owns them with its
// other searches, so that the background review gives way to them in the one place it gives way
// to every search (occupation), and a window that closes only stops them: their engine and its
// table outlive it, made at the first search. Qt Core only.
#pragma once

#include "windows/progress/verdict.h"

#include <QFutureWatcher>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace progres {

class trechercheExercice : public QObject {
    Q_OBJECT

  public:
    explicit trechercheExercice(QObject* parent = nullptr);
    // Stops a search and waits for it.
    ~trechercheExercice() override;

    bool cherche() const { return cherche_; }
    // Each is refused while a search runs.
    void chercherVerdict(const texercice& e, uint8_t colonne);
    void chercherSuite(const texercice& e);
    // Sets the stop and waits for the search; its end is told here, not by the thread's later
    // report, which the event loop of a window being closed may never run.
    void arreter();
    // How many searches began; the tests count them.
    int recherches() const { return recherches_; }

  signals:
    // A search begins (true) or is over (false), once each.
    void occupation(bool cherche);
    // Nothing when stopped.
    void verdictTrouve(const std::optional<progres::tverdict>& v);
    // Empty when stopped.
    void suiteTrouvee(const std::vector<tcoup_de_ligne>& ligne);

  private:
    // Shared with the thread that searches.
    struct tmoteur;
    std::shared_ptr<tmoteur> moteur_;
    QFutureWatcher<std::optional<tverdict>> verdict_en_cours_;
    QFutureWatcher<std::vector<tcoup_de_ligne>> suite_en_cours_;
    bool cherche_ = false;
    int recherches_ = 0;

    tmoteur& commencer();
    void finir();
};

} // namespace progres
