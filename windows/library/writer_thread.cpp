/*
 * Counts each task from the moment it is handed over until it has run, so that a caller can block
 * until none is left while the pool's single thread stays alive.
 */
#include "windows/library/writer_thread.h"

#include <QtConcurrent/QtConcurrentRun>

tfilDEcriture::tfilDEcriture() {
    fil_.setMaxThreadCount(1);
    // A negative timeout keeps the idle thread from expiring between two tasks.
    fil_.setExpiryTimeout(-1);
}

tfilDEcriture::~tfilDEcriture() {
    attendre();
    fil_.waitForDone();
}

void tfilDEcriture::attendre() {
    std::unique_lock<std::mutex> garde(verrou_);
    fait_.wait(garde, [this] { return en_attente_ == 0; });
}

void tfilDEcriture::confier(std::function<void()> travail) {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        ++en_attente_;
    }
    (void)QtConcurrent::run(&fil_, [this, travail = std::move(travail)] {
        // Run without the lock, so that other tasks can be queued meanwhile.
        travail();
        const std::lock_guard<std::mutex> garde(verrou_);
        --en_attente_;
        fait_.notify_all();
    });
}
