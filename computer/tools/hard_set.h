// The deepest setting on the positions it finds hardest, timed as a person meets it: each search
// is a whole grenalo-analyse process at depth 20 with one thread, start-up included. Two builds can
// run side by side, interleaved position by position and run by run, so that a busy machine slows
// both alike; their answers must agree, since the search's values never change. The first build's
// --all output, every move's value and the line, is timed beside them.
#pragma once

#include <string>
#include <vector>

// Times every binary on the start and on the hard set, prints the figures of each and returns
// the program's exit status: 0, or 1 when a binary failed or two binaries disagreed.
int chronometrerPositionsDifficiles(const std::vector<std::string>& binaires);
