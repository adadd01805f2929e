/*
 * Cuts a stream of bytes into lines through one fixed buffer. Unread bytes lie between debut_ and
 * fin_; suivante hands out lines from there and asks the source for more only when no complete
 * line is left. Nothing is consumed on trop_longue, so calling again gives the same answer.
 */
#include "computer/tools/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

tlecteurLignes::tlecteurLignes(tsource source)
    : source_(std::move(source)), tampon_(2 * longueur_max + 2) {}

tlecteurLignes tlecteurLignes::deDescripteur(int fd) {
    return tlecteurLignes([fd](char* tampon, std::size_t n) {
        for (;;) {
            const ssize_t lus = ::read(fd, tampon, n);
            if (lus >= 0 || errno != EINTR)
                return lus;
        }
    });
}

tlecteurLignes::tresultat tlecteurLignes::suivante(std::string& ligne) {
    for (;;) {
        const auto debut = tampon_.begin() + std::ptrdiff_t(debut_);
        const auto fin = tampon_.begin() + std::ptrdiff_t(fin_);
        if (const auto saut = std::find(debut, fin, '\n'); saut != fin) {
            if (std::size_t(saut - debut) > longueur_max)
                return tresultat::trop_longue;
            // With "ab\ncd" in the buffer, ligne becomes "ab" and debut_ goes from 0 to 3, past
            // the '\n'.
            ligne.assign(debut, saut);
            debut_ += ligne.size() + 1;
            return tresultat::ligne;
        }
        // No end of line within the bound: the line is too long, whatever follows.
        if (fin_ - debut_ > longueur_max)
            return tresultat::trop_longue;
        if (termine_) {
            // A final '\n' therefore adds no empty line after it.
            if (debut_ == fin_)
                return tresultat::fin;
            ligne.assign(debut, fin);
            debut_ = fin_;
            return tresultat::ligne;
        }
        // Room for one more byte than the bound, after what is kept.
        if (debut_ > 0) {
            // At most 4096 bytes are kept here, out of 8194, so the read below never asks for zero
            // bytes and a result of 0 can only mean the end.
            std::memmove(tampon_.data(), tampon_.data() + debut_, fin_ - debut_);
            fin_ -= debut_;
            debut_ = 0;
        }
        // Otherwise a source that fails without setting errno would report an older error.
        errno = 0;
        const ssize_t lus = source_(tampon_.data() + fin_, tampon_.size() - fin_);
        if (lus < 0) {
            erreur_ = errno;
            return tresultat::erreur;
        }
        if (lus == 0)
            termine_ = true;
        // The clamp keeps fin_ inside the buffer even if a source claims more than it was asked
        // for.
        fin_ += std::size_t(std::min<ssize_t>(lus, ssize_t(tampon_.size() - fin_)));
    }
}
