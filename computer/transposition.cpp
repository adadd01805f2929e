#include "computer/transposition.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace recherche_rapide {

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

uint64_t toccupes::empreinte(const tcle& cle) {
    return melanger(cle) | 1;
}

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
#if defined(__linux__)
    if (octets != 0) {
        munmap(p, octets);
        return;
    }
#endif
    std::free(p);
}

namespace {

// A huge page of the processor: one entry of its address cache covers it.
constexpr std::size_t grande_page = std::size_t(2) << 20;

} // namespace

ttable::ttable(std::size_t octets) {
    nb_seaux_ = 1;
    while (nb_seaux_ * 2 * sizeof(tseau) <= octets)
        nb_seaux_ *= 2;
    const std::size_t utiles = nb_seaux_ * sizeof(tseau);
    void* brut = nullptr;
    std::size_t alignement = alignof(tseau);
#if defined(__linux__)
    // Probes land anywhere in the table, so with pages of 4 KiB nearly each one also misses the
    // processor's cache of addresses; a table in huge pages of 2 MiB is held by two of its
    // entries. A mapping starts as zero pages, each made on first use.
    if (utiles >= grande_page) {
        const std::size_t longueur = utiles + grande_page;
        void* m = mmap(nullptr, longueur, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
        if (m != MAP_FAILED) {
            brut = m;
            alignement = grande_page;
            memoire_ = std::unique_ptr<unsigned char, tliberer>(static_cast<unsigned char*>(m),
                                                                tliberer{longueur});
        }
    }
#endif
    if (brut == nullptr) {
        // calloc hands large blocks over as zero pages mapped on first use too.
        brut = std::calloc(utiles + alignement, 1);
        if (brut == nullptr)
            throw std::bad_alloc();
        memoire_.reset(static_cast<unsigned char*>(brut));
    }
    const auto adresse = reinterpret_cast<std::uintptr_t>(brut);
    const std::uintptr_t alignee = (adresse + alignement - 1) & ~(alignement - 1);
    seaux_ = reinterpret_cast<tseau*>(alignee);
#if defined(__linux__)
    if (alignement == grande_page)
        madvise(seaux_, utiles, MADV_HUGEPAGE); // a hint: without it, ordinary pages
#endif
}

ttable::tseau& ttable::seau(const tcle& cle) const {
    return seaux_[melanger(cle) & (nb_seaux_ - 1)];
}

namespace {

uint64_t motCle(const tcle& c) {
    return uint64_t(c.plateau2) | uint64_t(uint8_t(c.ecart)) << 16;
}

tcase coder(const tentree& e) {
    return {{e.cle.plateau, motCle(e.cle) | uint64_t(uint16_t(e.valeur)) << 24 |
                                uint64_t(e.prof) << 40 | uint64_t(e.borne) << 48 |
                                uint64_t(e.coup) << 56 | uint64_t(e.age) << 59}};
}

tentree decoder(const tcase& c) {
    const uint64_t m = c.mots[1];
    tentree e;
    e.cle = {c.mots[0], uint16_t(m), int8_t(uint8_t(m >> 16))};
    e.valeur = int16_t(uint16_t(m >> 24));
    e.prof = uint8_t(m >> 40);
    e.borne = tborne(uint8_t(m >> 48));
    e.coup = uint8_t(m >> 56) & 7;
    e.age = uint8_t(m >> 59);
    return e;
}

bool tient(const tcase& c, const tcle& cle) {
    return tborne(uint8_t(c.mots[1] >> 48)) != tborne::vide && c.mots[0] == cle.plateau &&
           (c.mots[1] & 0xFFFFFF) == motCle(cle);
}

uint64_t lire(uint64_t& mot) {
    return std::atomic_ref<uint64_t>(mot).load(std::memory_order_relaxed);
}

void ecrire(uint64_t& mot, uint64_t valeur) {
    std::atomic_ref<uint64_t>(mot).store(valeur, std::memory_order_relaxed);
}

} // namespace

// Neither a probe nor a store ever waits for the other thread: a line being written reads as
// holding nothing, and a store to a line the other thread is writing is dropped. Both only cost
// the search some order, never a value; and a thread that waited for one the system had put
// aside would wait for a whole time slice.
bool ttable::trouver(const tcle& cle, tentree& entree) const {
    tseau& s = seau(cle);
    const std::atomic_ref<uint32_t> sequence(s.sequence);
    const uint32_t avant = sequence.load(std::memory_order_acquire);
    if (avant % 2 != 0)
        return false;
    tcase copie[cases_par_seau];
    for (int i = 0; i < cases_par_seau; ++i)
        for (int j = 0; j < 2; ++j)
            copie[i].mots[j] = lire(s.cases[i].mots[j]);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence.load(std::memory_order_relaxed) != avant)
        return false;
    for (const tcase& c : copie)
        if (tient(c, cle)) {
            entree = decoder(c);
            return true;
        }
    return false;
}

void ttable::ranger(const tcle& cle, int prof, int32_t valeur, tborne borne, uint8_t coup) {
    tseau& s = seau(cle);
    const std::atomic_ref<uint32_t> sequence(s.sequence);
    uint32_t avant = sequence.load(std::memory_order_relaxed);
    if (avant % 2 != 0 ||
        !sequence.compare_exchange_strong(avant, avant + 1, std::memory_order_acquire))
        return;
    std::atomic_thread_fence(std::memory_order_release);

    tcase* cible = nullptr;
    int moindre = INT_MAX;
    for (tcase& c : s.cases) {
        const tcase lue{{lire(c.mots[0]), lire(c.mots[1])}};
        if (tient(lue, cle)) {
            cible = &c;
            break;
        }
        const tentree e = decoder(lue);
        const int merite = e.borne == tborne::vide ? -1 : e.prof + (e.age == age_ ? 32 : 0);
        if (merite < moindre) {
            moindre = merite;
            cible = &c;
        }
    }
    const tcase nouvelle = coder({cle, int16_t(valeur), uint8_t(prof), borne, coup, age_});
    ecrire(cible->mots[0], nouvelle.mots[0]);
    ecrire(cible->mots[1], nouvelle.mots[1]);

    sequence.store(avant + 2, std::memory_order_release);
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

} // namespace recherche_rapide
