// The games in progress kept after every change, each a row of the library's file, so that
// closing the window, or a crash between two moves, leaves them to be resumed. The writing runs on
// the library's writer, after the move is on screen, so that it never delays the next click: each
// request replaces the one still waiting for its game, so the last one wins and an older one never
// lands after it; a game that has not changed is not written again. Each write is one transaction,
// so a crash or a power cut leaves the old game or the new one, and a write that fails leaves the
// old row as it was (windows/library/library.h says where the game waits then).
//
// Every act reports on the windows' thread once it is done, and "fini" says when nothing asked
// for a game is left to do: the keeper holds a game's claim until then, so no other copy of the
// program takes a game this one is still about to write or remove. Nothing here waits for the
// writer.
#pragma once

#include "rules/game_file.h"
#include "windows/library/library.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <map>
#include <optional>

class tgardePartie : public QObject {
    Q_OBJECT

  public:
    // What a write does: keep a game, or remove it (its end included).
    using tdemande = std::optional<tpartieEnregistree>;

    tgardePartie();
    tgardePartie(const tgardePartie&) = delete;
    tgardePartie& operator=(const tgardePartie&) = delete;

    // The writes go to that library from now on; without one, each is reported refused.
    void utiliser(bibliotheque::tbibliotheque* bibliotheque);

    // Keeps this game, unless the store holds it or will already.
    void garder(qint64 id, const QDateTime& premier_coup, const tpartieEnregistree& partie);
    // The store holds this game: it was just read from it.
    void connaitre(qint64 id, const tpartieEnregistree& partie);
    // The game is removed.
    void supprimer(qint64 id);
    // The game ended: the finished game goes to the library and the game in progress is removed,
    // in one transaction.
    void terminer(qint64 id, const tpartieEnregistree& finie);
    // The last request for that game (a game, or its removal), once one was made or it was read.
    const tdemande* derniere(qint64 id) const;
    // Something asked for that game is not done yet.
    bool occupe(qint64 id) const;
    // The writes asked for so far, for the tests.
    int demandes() const { return numero_; }

  signals:
    // Everything asked for that game is done: how the last act went, and whether it was the end.
    void fini(qint64 id, const bibliotheque::tfaitEnCours& fait, bool fin);

  private:
    bibliotheque::tbibliotheque* bibliotheque_ = nullptr;
    std::map<qint64, tdemande> dernieres_; // the last request per game
    std::map<qint64, quint64> demandes_;   // the last number per game, while not done
    std::map<qint64, bool> fins_;          // whether that last request is the game's end
    quint64 numero_ = 0;

    void demander(qint64 id, const tdemande& demande, const bibliotheque::tdemandeEnCours& d);
    void acteFait(qint64 id, quint64 numero, const bibliotheque::tfaitEnCours& fait);
};
