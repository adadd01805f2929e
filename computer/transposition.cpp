#include "computer/transposition.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Six bytes of 0..63 into 36 bits: pairs of bytes into 12-bit fields, then the three fields
// side by side.
uint64_t tasser(uint64_t rangee) {
    const uint64_t paires =
        (rangee & 0x0000003F003F003FULL) | ((rangee >> 2) & 0x00000FC00FC00FC0ULL);
    return (paires & 0xFFF) | ((paires >> 4) & 0xFFF000) | ((paires >> 8) & 0xFFF000000ULL);
}

uint64_t melanger(const tcle& c) {
    uint64_t x = c.plateau * 0x9E3779B97F4A7C15ULL ^
                 ((uint64_t(c.plateau2) << 8) | uint8_t(c.ecart)) * 0xD6E8FEB86659FD93ULL;
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ULL;
    x ^= x >> 32;
    return x;
}

} // namespace

tcle cleDe(const tplateau& p, int joueur) {
    const uint64_t h = tasser(p.rangees[0]);
    const uint64_t b = tasser(p.rangees[1]);
    tcle c;
    c.plateau = h | ((b & 0xFFFFFF) << 36) | (uint64_t(joueur == bas) << 60);
    c.plateau2 = uint16_t(b >> 24);
    c.ecart = int8_t(p.ecart);
    return c;
}

void ttable::tliberer::operator()(void* p) const {
    std::free(p);
}

ttable::ttable(std::size_t octets) {
    nb_seaux_ = 1;
    while (nb_seaux_ * 2 * sizeof(tseau) <= octets)
        nb_seaux_ *= 2;
    // calloc hands large blocks over as zero pages mapped on first use: a table that a short
    // search barely touches costs next to nothing to create.
    void* brut = std::calloc(nb_seaux_ * sizeof(tseau) + alignof(tseau), 1);
    if (brut == nullptr)
        throw std::bad_alloc();
    memoire_.reset(static_cast<unsigned char*>(brut));
    const auto adresse = reinterpret_cast<std::uintptr_t>(brut);
    const std::uintptr_t alignee = (adresse + alignof(tseau) - 1) & ~(alignof(tseau) - 1);
    seaux_ = reinterpret_cast<tseau*>(alignee);
}

ttable::tseau& ttable::seau(const tcle& cle) const {
    return seaux_[melanger(cle) & (nb_seaux_ - 1)];
}

const tentree* ttable::trouver(const tcle& cle) const {
    for (const tentree& e : seau(cle).entrees)
        if (e.borne != tborne::vide && e.tient(cle))
            return &e;
    return nullptr;
}

void ttable::ranger(const tcle& cle, int prof, int32_t valeur, tborne borne, uint8_t coup) {
    tentree* cible = nullptr;
    int moindre = INT_MAX;
    for (tentree& e : seau(cle).entrees) {
        if (e.borne != tborne::vide && e.tient(cle)) {
            cible = &e;
            break;
        }
        const int merite = e.borne == tborne::vide ? -1 : e.prof + (e.age() == age_ ? 32 : 0);
        if (merite < moindre) {
            moindre = merite;
            cible = &e;
        }
    }
    *cible = tentree{cle.plateau,
                     cle.plateau2,
                     cle.ecart,
                     uint8_t(prof),
                     int16_t(valeur),
                     borne,
                     uint8_t(coup | (age_ << 3))};
}

void ttable::precharger(const tcle& cle) const {
#if defined(__GNUC__)
    __builtin_prefetch(&seau(cle));
#else
    (void)cle;
#endif
}

void ttable::vider() {
    std::memset(static_cast<void*>(seaux_), 0, nb_seaux_ * sizeof(tseau));
}
