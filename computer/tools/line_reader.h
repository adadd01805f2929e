// grenalo-analyse's standard input, line by line, with what std::getline never says: a line has
// a bound (a position is about forty characters; a line of longer_max bytes or more is refused,
// not grown into the whole memory, as from /dev/zero), and a failed read is a failure (a folder
// as standard input, an I/O error after a valid line), never taken for the end of the input. The
// bytes come from a source, so that the tests and the fuzzer feed the reader as the system does.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class tlecteurLignes {
  public:
    // The longest line accepted, without its '\n'.
    static constexpr std::size_t longueur_max = 4096;

    // Fills the buffer with up to n bytes: their count, 0 at the end, -1 on a failure (errno set).
    using tsource = std::function<ssize_t(char* tampon, std::size_t n)>;
    explicit tlecteurLignes(tsource source);
    // Reads a file descriptor, again when a read is interrupted by a signal.
    static tlecteurLignes deDescripteur(int fd);

    enum class tresultat { ligne, fin, trop_longue, erreur };
    // The next line without its '\n' (the last one may have none).
    tresultat suivante(std::string& ligne);
    // The errno of the failed read, after erreur.
    int erreur() const { return erreur_; }

  private:
    tsource source_;
    std::vector<char> tampon_;
    std::size_t debut_ = 0, fin_ = 0;
    bool termine_ = false;
    int erreur_ = 0;
};
