// The game in progress kept on disk after every change, so that closing the window, or a crash
// between two moves, leaves it to be resumed. The writing runs on a thread of its own, after the
// move is on screen, so that it never delays the next click: requests queue on one worker, and each
// write takes the newest game asked for, so the last one wins and an older one never lands after
// it. The file itself is written through a temporary file renamed over the old one (QSaveFile), so
// a crash of the program leaves the old game or the new one. A write that fails is only logged on
// the error output.
#pragma once

#include "rules/game_file.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <mutex>
#include <optional>

class tgardePartie : public QObject {
    Q_OBJECT

  public:
    tgardePartie();
    // Waits until everything asked for is on disk.
    ~tgardePartie() override;
    tgardePartie(const tgardePartie&) = delete;
    tgardePartie& operator=(const tgardePartie&) = delete;

    // Keeps this game, unless it is the one kept already.
    void garder(const tpartieEnregistree& partie);
    // No game is kept any more: the kept game is removed.
    void nePlusGarder();
    void attendre();
    // Whether the last request keeps a game, once written; before any request, whether the disk
    // holds one.
    bool garderaUnePartie() const;

  signals:
    // A write failed, for this reason in French; the old kept game is as it was.
    void echec(const QString& raison);

  private:
    // What the next write does: keep a game, or remove the kept one.
    using tdemande = std::optional<tpartieEnregistree>;

    bool demande_faite_ = false; // on the windows' thread, with the last request
    tdemande derniere_demande_;
    std::mutex verrou_;
    std::optional<tdemande> a_ecrire_; // the newest request not written yet
    QThreadPool ecrivain_;

    void demander(const tdemande& demande);
    void ecrireLaDerniere();
};
