// The search's signature: the nodes it visits on a few pinned positions at fixed depths, with one
// thread and a fixed table. It changes exactly when the search's behaviour changes (order, cuts,
// table), never with the machine or the time; a test holds it to the committed number, so a
// change to the search that was not meant to change it fails, and one that was meant to says so.
#pragma once

#include <cstdint>

uint64_t signatureDeLaRecherche();
