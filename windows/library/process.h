// Whether a process that wrote its number somewhere is still running. A number alone is not
// enough: once a process is gone the system may give its number to another, so a process is also
// known by the moment it started (the kernel's clock ticks since boot, from /proc), which no later
// process of the same number shares. Linux: where the start time cannot be read, no process is
// known to be alive, so a claim is never held by a number alone.
#pragma once

#include <cstdint>

namespace bibliotheque {

struct tprocessus {
    int64_t pid = 0;
    int64_t demarrage = 0; // 0 where the system does not tell it
};

tprocessus ceProcessus();
// Never for pid 1, a number out of pid_t's range or a start time of 0: a crafted or stale claim
// cannot hold every copy back.
bool estVivant(const tprocessus& p);

} // namespace bibliotheque
