#include "windows/library/process.h"

#include <cerrno>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace bibliotheque {

namespace {

struct tstat {
    bool lue = false;
    bool zombie = false; // gone, but not yet waited for by its parent
    int64_t demarrage = 0;
};

// Fields 3 and 22 of /proc/<pid>/stat; the second field, the command's name, may hold spaces and
// parentheses, so the count starts after its last parenthesis.
tstat lireStat(int64_t pid) {
    std::ifstream fichier("/proc/" + std::to_string(pid) + "/stat");
    std::string ligne;
    if (!std::getline(fichier, ligne))
        return {};
    const std::size_t fin_nom = ligne.rfind(')');
    if (fin_nom == std::string::npos)
        return {};
    std::istringstream champs(ligne.substr(fin_nom + 1));
    std::string champ;
    tstat stat;
    for (int n = 3; n <= 22; ++n) {
        if (!(champs >> champ))
            return {};
        if (n == 3)
            stat.zombie = champ == "Z" || champ == "X";
    }
    try {
        stat.demarrage = std::stoll(champ);
    } catch (...) {
        return {};
    }
    stat.lue = true;
    return stat;
}

} // namespace

tprocessus ceProcessus() {
    const int64_t pid = ::getpid();
    return {pid, lireStat(pid).demarrage};
}

bool estVivant(const tprocessus& p) {
    // The numbers come from a file anyone may have written: pid 1 is the system's first process,
    // alive forever and never a copy of the program; a number beyond pid_t's range would be cut
    // to another process's; a start time of 0 says nothing of which process it was.
    if (p.pid <= 1 || p.pid > std::numeric_limits<pid_t>::max() || p.demarrage <= 0)
        return false;
    if (::kill(pid_t(p.pid), 0) != 0 && errno != EPERM)
        return false;
    const tstat stat = lireStat(p.pid);
    return stat.lue && !stat.zombie && stat.demarrage == p.demarrage;
}

} // namespace bibliotheque
