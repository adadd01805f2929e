/*
 * Runs a child process with its standard input and output on two pipes, and times it from just
 * before the spawn until it has been waited for. The order in executer matters: spawn, close the
 * child's ends, write the input, close it, read to the end, then wait. The descriptors belong to
 * tdescripteur objects, so an early return closes them too.
 */
#include "computer/tools/processes.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Closes a descriptor at the end of a scope, whichever way it is left.
class tdescripteur {
  public:
    explicit tdescripteur(int fd = -1) : fd_(fd) {}
    ~tdescripteur() { fermer(); }
    tdescripteur(const tdescripteur&) = delete;
    tdescripteur& operator=(const tdescripteur&) = delete;
    int get() const { return fd_; }
    void remplacer(int fd) {
        fermer();
        fd_ = fd;
    }
    void fermer() {
        if (fd_ >= 0)
            close(fd_);
        // Makes a second call harmless: executer closes some ends early and the destructor calls
        // this again.
        fd_ = -1;
    }

  private:
    int fd_;
};

struct ttube {
    tdescripteur lecture;
    tdescripteur ecriture;
};

bool ouvrirTube(ttube& t) {
    int fds[2];
    // Close-on-exec keeps the child from inheriting the parent's ends. Holding the write end of
    // its own input, it would never see that input end. The copies dup2 makes on 0 and 1 do not
    // carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    t.lecture.remplacer(fds[0]);
    t.ecriture.remplacer(fds[1]);
    return true;
}

} // namespace

tprocessus_fini executer(const std::vector<std::string>& argv, const std::string& entree) {
    tprocessus_fini fini;
    ttube vers_lui;
    ttube de_lui;
    if (!ouvrirTube(vers_lui) || !ouvrirTube(de_lui))
        return fini;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, vers_lui.lecture.get(), 0);
    posix_spawn_file_actions_adddup2(&actions, de_lui.ecriture.get(), 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments;
    for (const std::string& a : argv)
        arguments.push_back(const_cast<char*>(a.c_str()));
    arguments.push_back(nullptr);

    const auto debut = std::chrono::steady_clock::now();
    pid_t pid;
    const int erreur =
        posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held the output's write end, the read loop below would never reach end of
    // file.
    vers_lui.lecture.fermer();
    de_lui.ecriture.fermer();
    if (erreur != 0)
        return fini;

    // The input is one line or a few: far less than a pipe holds, so writing it all before
    // reading cannot block.
    for (std::size_t ecrits = 0; ecrits < entree.size();) {
        const ssize_t n =
            write(vers_lui.ecriture.get(), entree.data() + ecrits, entree.size() - ecrits);
        if (n <= 0)
            break;
        ecrits += std::size_t(n);
    }
    // Gives the child its end of input.
    vers_lui.ecriture.fermer();
    char tampon[4096];
    for (ssize_t n; (n = read(de_lui.lecture.get(), tampon, sizeof tampon)) > 0;)
        fini.sortie.append(tampon, std::size_t(n));
    // Waiting comes after the output is drained, as a child blocked on a full pipe would never
    // exit.
    int etat = 0;
    while (waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
    }
    fini.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    fini.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    return fini;
}

std::string ligneDEntree(const tjeu& jeu) {
    std::string s;
    for (const auto& ligne : jeu.tableau)
        for (int32_t g : ligne)
            s += std::to_string(g) + " ";
    return s + std::to_string(jeu.score.score_haut) + " " + std::to_string(jeu.score.score_bas) +
           "\n";
}
