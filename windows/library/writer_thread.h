// One thread for the life of its owner, running the tasks given to it in order. A database
// connection belongs to the thread that opened it, so the thread never ends before its owner
// asks: the owner opens its connection in the first task and closes it in the last.
//
// Each owner has a thread of its own (the library's writes, the exercises' notebook): a task that
// waits on another copy's lock, or retries, holds only the tasks of its own owner, never the
// writes of the game in progress, which have their own writer. Qt Core only.
#pragma once

#include <QThreadPool>

#include <condition_variable>
#include <functional>
#include <mutex>

class tfilDEcriture {
  public:
    tfilDEcriture();
    // Waits for every task given; the owner gives its last one (closing its connection) first.
    ~tfilDEcriture();
    tfilDEcriture(const tfilDEcriture&) = delete;
    tfilDEcriture& operator=(const tfilDEcriture&) = delete;

    // Runs travail on the thread, after every task given before it.
    void confier(std::function<void()> travail);
    // Returns once every task given is done.
    void attendre();

  private:
    QThreadPool fil_;
    // The tasks given and not done. Waiting on the pool itself would end its thread, and the
    // connection belongs to that thread.
    std::mutex verrou_;
    std::condition_variable fait_;
    int en_attente_ = 0;
};
