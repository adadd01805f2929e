// The games in progress kept on disk after every change, each in its own file, so that closing
// the window, or a crash between two moves, leaves them to be resumed. The writing runs on a
// thread of its own, after the move is on screen, so that it never delays the next click: requests
// queue on one worker, and each write takes the newest game asked for its file, so the last one
// wins and an older one never lands after it; a game that has not changed is not written again.
// A file is written through a temporary file flushed, synced and renamed over the old one (see
// game_files.h), so a crash or a power cut leaves the old game or the new one. A write that fails
// leaves the old file as it was and is announced, with its reason, on the windows' thread.
#pragma once

#include "rules/game_file.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <map>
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

    // Keeps this game in that file, unless the file holds it or will already.
    void garder(const QString& chemin, const tpartieEnregistree& partie);
    // The file holds this game: it was just read from it.
    void connaitre(const QString& chemin, const tpartieEnregistree& partie);
    // The game's file is removed.
    void supprimer(const QString& chemin);
    // Returns once every request is on disk.
    void attendre();

    // Runs on the writer before each write; tests slow it down with it.
    static inline std::function<void()> avant_ecriture;

  signals:
    // The write of that file failed, for this reason in French; the old file is as it was.
    void echec(const QString& chemin, const QString& raison);

  private:
    // What a write does: keep a game, or remove the file.
    using tdemande = std::optional<tpartieEnregistree>;

    std::map<QString, tdemande> dernieres_; // on the windows' thread: the last request per file
    std::mutex verrou_;
    std::map<QString, tdemande> a_ecrire_; // the newest requests not written yet
    QThreadPool ecrivain_;

    void demander(const QString& chemin, const tdemande& demande);
    void ecrireLesDernieres();
};
