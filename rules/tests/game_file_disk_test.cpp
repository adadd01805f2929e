// A game file read from disk without Qt: the game comes back, and each refusal names the file and
// the reason in the sentence the windows show. Each test writes in an empty folder of its own.
#include "rules/game_file_disk.h"
#include "rules/testing/watchdog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, made before it and removed with its content after it, so
// the tests can reuse file names without meeting each other's files.
class GameFileOnDisk : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place with a unique ending, so it needs a modifiable
        // string, and the folder's name is known only after the call.
        std::string modele = (fs::temp_directory_path() / "grenalo-disque-XXXXXX").string();
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        dossier_ = modele;
    }
    void TearDown() override { fs::remove_all(dossier_); }

    fs::path ecrire(const std::string& nom, const std::string& octets) {
        const fs::path chemin = dossier_ / nom;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a test reads the file.
        std::ofstream(chemin, std::ios::binary) << octets;
        return chemin;
    }

    static std::string message(const std::variant<tpartieEnregistree, std::string>& lu) {
        const auto* m = std::get_if<std::string>(&lu);
        return m ? *m : "(read)";
    }

    fs::path dossier_;
};

const std::string valide = "Grenalo partie 1\nmode: deux personnes\ncommencer: oui\n"
                           "profondeur: 8\ndifficulte: 100\ncoups: 1 2\nfin\n";

TEST_F(GameFileOnDisk, ReadsAGame) {
    const auto lu = disque::lireFichierPartie(ecrire("partie.grenalo", valide));
    ASSERT_TRUE(std::holds_alternative<tpartieEnregistree>(lu)) << message(lu);
    // The file counts pits from 1 and the record from 0, so "1 2" is read as columns 0 and 1.
    EXPECT_EQ(std::get<tpartieEnregistree>(lu).coups, (std::vector<uint8_t>{0, 1}));
}

TEST_F(GameFileOnDisk, RefusesNamingTheFileAndTheReason) {
    std::string trop_grand = valide;
    // One byte over the limit. The filling is newlines after "fin", which the reader accepts in a
    // smaller file, so only the size can cause the refusal.
    trop_grand.resize(taille_max_fichier + 1, '\n');
    const struct {
        const char* quoi;
        fs::path chemin;
        std::string attendu;
    } cas[] = {
        {"missing", dossier_ / "absente.grenalo",
         "Impossible d'ouvrir «\u00a0absente.grenalo\u00a0»\u00a0: ce fichier n'existe pas."},
        {"a folder", dossier_, "c'est un dossier, pas une partie."},
        {"too big", ecrire("grosse.grenalo", trop_grand),
         "Impossible d'ouvrir «\u00a0grosse.grenalo\u00a0»\u00a0: " + fichierTropGrand().texte},
        {"a bad line", ecrire("mauvaise.grenalo", "Grenalo partie 1\nmode: trois\n"),
         "Impossible d'ouvrir «\u00a0mauvaise.grenalo\u00a0»\u00a0: ligne 2, "},
    };
    // Looks for a part of the sentence: the folder's name changes at each run, and the bad line's
    // case gives only the beginning.
    for (const auto& c : cas) {
        const std::string m = message(disque::lireFichierPartie(c.chemin));
        EXPECT_NE(m.find(c.attendu), std::string::npos) << c.quoi << ": " << m;
    }
}

// Only content read and refused is damage: the program's kept games are moved aside for it, and
// left in place for anything else.
TEST_F(GameFileOnDisk, OnlyContentReadAndRefusedIsDamage) {
    using tgenre = disque::techecLecture::tgenre;
    fs::create_directory(dossier_ / "dossier.grenalo");
    const fs::path tube = dossier_ / "tube.grenalo";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const fs::path vers_zero = dossier_ / "zero.grenalo";
    fs::create_symlink("/dev/zero", vers_zero);
    const fs::path boucle = dossier_ / "boucle.grenalo";
    fs::create_symlink(boucle, boucle);
    const struct {
        const char* quoi;
        fs::path chemin;
        tgenre genre;
        std::string raison;
    } cas[] = {
        {"missing", dossier_ / "absente.grenalo", tgenre::absent, "ce fichier n'existe pas"},
        {"a folder", dossier_ / "dossier.grenalo", tgenre::illisible,
         "c'est un dossier, pas une partie"},
        {"a device", "/dev/null", tgenre::illisible, "ce n'est pas un fichier ordinaire"},
        {"a bad line", ecrire("mauvaise.grenalo", "Grenalo partie 1\nmode: trois\n"), tgenre::abime,
         ""},
        {"empty", ecrire("vide.grenalo", ""), tgenre::abime, ""},
        // Opened without blocking and refused by what was opened: a pipe no one writes to would
        // hold an open that waits for a writer forever.
        {"a pipe with no writer", tube, tgenre::illisible, "ce n'est pas un fichier ordinaire"},
        {"a link to /dev/zero", vers_zero, tgenre::illisible, "ce n'est pas un fichier ordinaire"},
        {"a loop of links", boucle, tgenre::illisible, "trop de liens symboliques"},
        {"under a file", dossier_ / "vide.grenalo" / "x.grenalo", tgenre::absent,
         "ce fichier n'existe pas"},
    };
    const tchienDeGarde chien("reading the crafted files");
    for (const auto& c : cas) {
        const auto lu = disque::lirePartieSurDisque(c.chemin);
        const auto* echec = std::get_if<disque::techecLecture>(&lu);
        ASSERT_NE(echec, nullptr) << c.quoi;
        EXPECT_EQ(echec->genre, c.genre) << c.quoi;
        EXPECT_EQ(echec->raison, c.raison) << c.quoi;
        EXPECT_EQ(echec->genre == tgenre::abime, echec->erreur.texte.size() > 0) << c.quoi;
    }
}

} // namespace
