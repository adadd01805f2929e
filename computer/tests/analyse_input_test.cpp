// grenalo-analyse's standard input as the system hands it over: the line reader fed chunk by chunk
// and failing for real, then the program itself run on what no shell test can give it (a folder,
// /dev/zero, a terminal that fails after a valid line, a line of escape sequences or of bytes of no
// character). Each refusal is status 2 with one bounded line on standard error, and nothing hangs:
// a child still running after a minute is killed and the test fails.
#include "computer/tools/line_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A source giving the text in chunks of that size, then failing with that errno (0: the end).
tlecteurLignes::tsource morceaux(std::string texte, std::size_t taille, int echec = 0) {
    auto lu = std::make_shared<std::size_t>(0);
    return [texte = std::move(texte), taille, echec, lu](char* tampon, std::size_t n) -> ssize_t {
        if (*lu == texte.size()) {
            if (echec == 0)
                return 0;
            errno = echec;
            return -1;
        }
        const std::size_t k = std::min({n, taille, texte.size() - *lu});
        std::memcpy(tampon, texte.data() + *lu, k);
        *lu += k;
        return ssize_t(k);
    };
}

struct tcasLecteur {
    const char* nom;
    std::string texte;
    std::size_t morceau;
    int echec;
    std::vector<std::string> lignes;    // read before the last result
    tlecteurLignes::tresultat derniere; // then this
};

std::string repete(char c, std::size_t n) {
    return std::string(n, c);
}

class LineReader : public testing::TestWithParam<tcasLecteur> {};

TEST_P(LineReader, givesEachLineThenSaysHowItEnded) {
    const tcasLecteur& cas = GetParam();
    tlecteurLignes lecteur(morceaux(cas.texte, cas.morceau, cas.echec));
    std::vector<std::string> lues;
    std::string ligne;
    tlecteurLignes::tresultat r;
    while ((r = lecteur.suivante(ligne)) == tlecteurLignes::tresultat::ligne)
        lues.push_back(ligne);
    EXPECT_EQ(lues, cas.lignes);
    EXPECT_EQ(r, cas.derniere);
    if (r == tlecteurLignes::tresultat::erreur) {
        EXPECT_EQ(lecteur.erreur(), cas.echec);
    }
}

using R = tlecteurLignes::tresultat;
constexpr std::size_t L = tlecteurLignes::longueur_max;

INSTANTIATE_TEST_SUITE_P(
    Cases, LineReader,
    testing::Values(
        tcasLecteur{"empty", "", 7, 0, {}, R::fin},
        tcasLecteur{"lines_byte_by_byte", "a b\n\nc\n", 1, 0, {"a b", "", "c"}, R::fin},
        tcasLecteur{"last_line_without_end", "a\nb", 3, 0, {"a", "b"}, R::fin},
        tcasLecteur{"a_line_of_the_bound",
                    repete('x', L) + "\nz\n",
                    1000,
                    0,
                    {repete('x', L), "z"},
                    R::fin},
        tcasLecteur{
            "one_byte_more", "a\n" + repete('x', L + 1) + "\n", 4096, 0, {"a"}, R::trop_longue},
        tcasLecteur{"a_line_that_never_ends", repete('\0', 10 * L), 65536, 0, {}, R::trop_longue},
        tcasLecteur{"the_bound_at_the_end", repete('x', L + 1), 1, 0, {}, R::trop_longue},
        tcasLecteur{"a_failure_after_a_line", "4 4\n", 2, EIO, {"4 4"}, R::erreur},
        tcasLecteur{"a_failure_in_a_line", "4 4\n5", 64, EIO, {"4 4"}, R::erreur}),
    [](const testing::TestParamInfo<tcasLecteur>& i) { return std::string(i.param.nom); });

// The program run with that standard input: its status, and what it wrote.
struct tsortie {
    int statut = -1;
    std::string sortie, erreur;
};

std::string toutLire(int fd) {
    std::string texte;
    char tampon[65536];
    ssize_t n;
    while ((n = ::read(fd, tampon, sizeof tampon)) > 0)
        texte.append(tampon, std::size_t(n));
    return texte;
}

tsortie lancer(int entree, const std::vector<std::string>& arguments) {
    int sortie[2], erreur[2];
    if (::pipe(sortie) != 0 || ::pipe(erreur) != 0)
        return {};
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::dup2(entree, 0);
        ::dup2(sortie[1], 1);
        ::dup2(erreur[1], 2);
        std::vector<char*> argv{const_cast<char*>(GRENALO_ANALYSE)};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(GRENALO_ANALYSE, argv.data());
        ::_exit(127);
    }
    ::close(sortie[1]);
    ::close(erreur[1]);
    // A hang is a failure, never a figure: a minute is far beyond any honest run.
    std::thread garde([enfant] {
        for (int i = 0; i < 600; ++i) {
            if (::kill(enfant, 0) != 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(enfant, SIGKILL);
    });
    tsortie s;
    std::string texte_erreur;
    std::thread lire_erreur([&] { texte_erreur = toutLire(erreur[0]); });
    s.sortie = toutLire(sortie[0]);
    lire_erreur.join();
    s.erreur = texte_erreur;
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    garde.join();
    s.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    ::close(sortie[0]);
    ::close(erreur[0]);
    return s;
}

tsortie lancerSurTexte(const std::string& texte) {
    int tube[2];
    if (::pipe(tube) != 0)
        return {};
    std::thread ecrire([&] {
        for (std::size_t fait = 0; fait < texte.size();) {
            const ssize_t n = ::write(tube[1], texte.data() + fait, texte.size() - fait);
            if (n <= 0)
                break;
            fait += std::size_t(n);
        }
        ::close(tube[1]);
    });
    const tsortie s = lancer(tube[0], {"--depth", "1"});
    ::close(tube[0]);
    ecrire.join();
    return s;
}

const std::string depart = "4 4 4 4 4 4 4 4 4 4 4 4 0 0\n";
const std::string reponse_depart = "0 0,1,2,3,4,5 - -\n";

TEST(AnalyseInput, aFolderAsStandardInputIsAnError) {
    const int dossier = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dossier, 0);
    const tsortie s = lancer(dossier, {"--depth", "2"});
    ::close(dossier);
    EXPECT_EQ(s.statut, 2);
    EXPECT_EQ(s.sortie, "");
    EXPECT_NE(s.erreur.find("l'entrée standard ne peut pas être lue (ligne 1)\u00a0: c'est un "
                            "dossier."),
              std::string::npos)
        << s.erreur;
}

TEST(AnalyseInput, dev_zeroIsALineTooLongNotTheWholeMemory) {
    const int zero = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    const tsortie s = lancer(zero, {"--depth", "2"});
    ::close(zero);
    EXPECT_EQ(s.statut, 2);
    EXPECT_EQ(s.erreur, "grenalo-analyse\u00a0: ligne 1\u00a0: plus de 4\u202f096 octets.\n");
}

// A terminal whose other end has gone fails the next read (EIO): the lines before it are
// answered, and the failure is not taken for the end of the input.
TEST(AnalyseInput, aReadFailureAfterAValidLineIsAnError) {
    const int maitre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maitre, 0);
    ASSERT_EQ(::grantpt(maitre), 0);
    ASSERT_EQ(::unlockpt(maitre), 0);
    const int esclave = ::open(::ptsname(maitre), O_RDWR | O_NOCTTY);
    ASSERT_GE(esclave, 0);
    ASSERT_EQ(::write(esclave, depart.data(), depart.size()), ssize_t(depart.size()));
    ::close(esclave);
    const tsortie s = lancer(maitre, {"--depth", "1"});
    ::close(maitre);
    EXPECT_EQ(s.statut, 2);
    EXPECT_EQ(s.sortie, reponse_depart);
    EXPECT_NE(s.erreur.find("l'entrée standard ne peut pas être lue (ligne 2)\u00a0: le disque "
                            "a signalé une erreur."),
              std::string::npos)
        << s.erreur;
}

// --partie on a pipe no one writes to: refused at once by what was opened, never waited on.
TEST(AnalyseInput, aGameFileThatIsAPipeIsRefusedAtOnce) {
    char modele[] = "/tmp/grenalo-tube-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    const std::string tube = std::string(modele) + "/partie.grenalo";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const int vide = ::open("/dev/null", O_RDONLY);
    const tsortie s = lancer(vide, {"--partie", tube});
    ::close(vide);
    ::unlink(tube.c_str());
    ::rmdir(modele);
    EXPECT_EQ(s.statut, 2);
    EXPECT_EQ(s.erreur, "grenalo-analyse\u00a0: Impossible d'ouvrir «\u00a0partie.grenalo\u00a0»"
                        "\u00a0: ce n'est pas un fichier ordinaire.\n");
}

struct tcasMot {
    const char* nom;
    std::string ligne;
    std::string dit; // the whole of standard error
};

class BadWord : public testing::TestWithParam<tcasMot> {};

// The bad word is quoted as the game file's reader quotes it: cut, invisible characters and
// stray bytes by their code; standard error gets one short line, whatever the line held.
TEST_P(BadWord, isQuotedCutAndVisible) {
    const tsortie s = lancerSurTexte(depart + GetParam().ligne + "\n");
    EXPECT_EQ(s.statut, 2);
    EXPECT_EQ(s.sortie, reponse_depart);
    EXPECT_EQ(s.erreur, "grenalo-analyse\u00a0: ligne 2\u00a0: " + GetParam().dit + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadWord,
    testing::Values(
        tcasMot{"an_escape_sequence", "\x1b[2J\x1b]0;titre\x07 4",
                "pas un entier\u00a0: «\u00a0[U+001B][2J[U+001B]]0;titre[U+0007]\u00a0»."},
        tcasMot{"bytes_of_no_character", "4\xff\xfe 4",
                "pas un entier\u00a0: «\u00a04[0xFF][0xFE]\u00a0»."},
        tcasMot{"a_direction_override", "\u202e4", "pas un entier\u00a0: «\u00a0[U+202E]4\u00a0»."},
        tcasMot{"a_word_of_four_thousand_characters", std::string(4000, 'x'),
                "pas un entier\u00a0: «\u00a0" + std::string(40, 'x') + "…\u00a0»."},
        tcasMot{"a_number_of_four_thousand_digits", std::string(4000, '7'),
                "nombre hors limites\u00a0: " + std::string(40, '7') + "…."}),
    [](const testing::TestParamInfo<tcasMot>& i) { return std::string(i.param.nom); });

} // namespace
