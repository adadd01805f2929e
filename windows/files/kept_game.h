// The games in progress kept on disk after every change, each in its own file, so that closing
// the window, or a crash between two moves, leaves them to be resumed. The writing runs on a
// thread of its own, after the move is on screen, so that it never delays the next click: requests
// queue on one worker, and each write takes the newest game asked for its file, so the last one
// wins and an older one never lands after it; a game that has not changed is not written again.
// A file is written through a temporary file flushed, synced and renamed over the old one (see
// game_files.h), so a crash or a power cut leaves the old game or the new one. A write that fails
// leaves the old file as it was.
//
// Every act reports on the windows' thread once it is done, and "fini" says when nothing asked
// for a file is left to do: the keeper holds a game's lock until then, so no other copy of the
// program sees a file this one is still about to write or remove. Nothing here waits for the
// worker but the destructor.
#pragma once

#include "rules/game_file.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

class tgardePartie : public QObject {
    Q_OBJECT

  public:
    // What a write does: keep a game, or remove the file.
    using tdemande = std::optional<tpartieEnregistree>;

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
    // The last request for that file (a game, or its removal), once one was made or the file read.
    const tdemande* derniere(const QString& chemin) const;
    // Something asked for that file is not done yet.
    bool occupe(const QString& chemin) const;
    // Returns once every request is on disk; for the destructor and the tests.
    void attendre();

    // Runs on the writer before each write; tests slow it down with it.
    static inline std::function<void()> avant_ecriture;
    // Counts the files written, for the tests.
    static inline std::atomic<int> ecritures{0};

  signals:
    // Everything asked for that file is done: the last act failed for this reason in French (the
    // old file as it was), or it succeeded.
    void fini(const QString& chemin, const std::optional<QString>& raison);

  private:
    struct tattente {
        uint64_t numero = 0;
        tdemande demande;
    };

    std::map<QString, tdemande> dernieres_; // on the windows' thread: the last request per file
    std::map<QString, uint64_t> demandes_;  // on the windows' thread: the last number per file
    uint64_t numero_ = 0;
    std::mutex verrou_;
    std::map<QString, tattente> a_ecrire_; // the newest requests not written yet
    QThreadPool ecrivain_;

    void demander(const QString& chemin, const tdemande& demande);
    void ecrireLesDernieres();
    void acteFait(const QString& chemin, uint64_t numero, const std::optional<QString>& raison);
};
