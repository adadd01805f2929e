// A test of what a crafted input does must fail when the program hangs on it, without making a
// timing of it: the watchdog ends the whole test run only when the guarded code has not returned
// after a time far beyond any honest run, sanitizers included.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class tchienDeGarde {
  public:
    explicit tchienDeGarde(std::string quoi,
                           std::chrono::seconds patience = std::chrono::seconds(60))
        : quoi_(std::move(quoi)), fil_([this, patience] {
              std::unique_lock<std::mutex> garde(verrou_);
              if (!fin_.wait_for(garde, patience, [this] { return fini_; })) {
                  std::fprintf(stderr, "FAIL: hung on %s\n", quoi_.c_str());
                  std::fflush(stderr);
                  std::_Exit(3);
              }
          }) {}
    ~tchienDeGarde() {
        {
            const std::lock_guard<std::mutex> garde(verrou_);
            fini_ = true;
        }
        fin_.notify_all();
        fil_.join();
    }
    tchienDeGarde(const tchienDeGarde&) = delete;
    tchienDeGarde& operator=(const tchienDeGarde&) = delete;

  private:
    std::string quoi_;
    std::mutex verrou_;
    std::condition_variable fin_;
    bool fini_ = false;
    std::thread fil_;
};
