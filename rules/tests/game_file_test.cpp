// A saved game: its text, the reading of untrusted bytes, and loading it through the game's owner.
// Games go out and come back exactly; every kind of bad file is named by its line and leaves the
// game alone; and thousands of damaged files either load as their moves replay or are refused.
#include "rules/game_file.h"
#include "rules/replay.h"
#include "rules/testing/game_setup.h"

#include "rules/game.h"
#include "rules/testing/saved_games.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The computer opened with pit 3; bas, haut, bas played; haut's pit 4 can be played again.
constexpr std::string_view fichier_valide = "Grenalo partie 1\n"
                                            "mode: ordinateur\n"
                                            "commencer: non\n"
                                            "profondeur: 8\n"
                                            "difficulte: 100\n"
                                            "ouverture: 3\n"
                                            "coups: 1 2 6\n"
                                            "a retablir: 4\n"
                                            "fin\n";

// Pits are numbered from 1 in the text and from 0 in the record, so "ouverture: 3" is 2, "coups: 1
// 2 6" is {0, 1, 5} and "a retablir: 4" is {3}. This must stay equal to fichier_valide item by
// item: the tests compare them in both directions.
const tpartieEnregistree partie_valide{true, false, 8, 100, uint8_t(2), {0, 1, 5}, {3}};

// Changes the first occurrence only, so the fragment must first appear where the edit is meant. A
// fragment that is absent fails the expectation, and replace then throws on npos, so a mistyped
// case cannot pass unnoticed.
std::string remplacer(std::string texte, std::string_view avant, std::string_view apres) {
    const std::size_t i = texte.find(avant);
    EXPECT_NE(i, std::string::npos) << avant;
    return texte.replace(i, avant.size(), apres);
}

// One edit to a file known to be accepted, so that a refusal can only come from that edit.
std::string valide(std::string_view avant, std::string_view apres) {
    return remplacer(std::string(fichier_valide), avant, apres);
}

TEST(GameFile, WritesOneItemALineInTheKeysOrder) {
    EXPECT_EQ(ecrirePartie(partie_valide), fichier_valide);
    // With no opening and nothing to redo, the "ouverture" and "a retablir" lines are left out,
    // while "coups:" is written even when empty, with no blank after the colon. The other values
    // expected here are the record's defaults.
    tpartieEnregistree deux_personnes;
    deux_personnes.profondeur = 3;
    EXPECT_EQ(ecrirePartie(deux_personnes), "Grenalo partie 1\nmode: deux personnes\n"
                                            "commencer: oui\nprofondeur: 3\ndifficulte: 100\n"
                                            "coups:\nfin\n");
}

struct tvariante {
    const char* nom;
    std::string texte;
};

TEST(GameFile, ReadsWhatEditorsAndOtherSystemsWrite) {
    const std::string crlf = [] {
        std::string t;
        for (char c : fichier_valide)
            t += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return t;
    }();
    const tvariante variantes[] = {
        {"as written", std::string(fichier_valide)},
        {"byte-order mark", "\xEF\xBB\xBF" + std::string(fichier_valide)},
        {"CRLF", crlf},
        {"no newline after fin", valide("fin\n", "fin")},
        {"blank lines after fin", valide("fin\n", "fin\n\n  \r\n")},
        {"blanks around values", valide("coups: 1 2 6", "coups:1  2\t6  ")},
        {"a space before the colon", valide("mode: ordinateur", "mode : ordinateur")},
        {"a non-breaking space before the colon",
         valide("mode: ordinateur", "mode\u00a0: ordinateur")},
        {"a narrow non-breaking space before the colon",
         valide("profondeur: 8", "profondeur\u202f:\u00a08")},
    };
    for (const tvariante& v : variantes) {
        const auto lu = lirePartie(v.texte);
        ASSERT_TRUE(std::holds_alternative<tpartieEnregistree>(lu)) << v.nom;
        // Being accepted is not enough: each variant must give the same record as the plain file,
        // so a blank or a carriage return that leaked into a value would show here.
        EXPECT_EQ(std::get<tpartieEnregistree>(lu), partie_valide) << v.nom;
    }
}

// Two people, bas first; the moves end the game the first time a move can.
std::vector<uint8_t> coupsQuiFinissentLaPartie() {
    // The seed is fixed, so the tests that call this get the same game.
    std::mt19937 hasard(5);
    for (;;) {
        jouerPartie({}, hasard);
        std::vector<uint8_t> joues;
        for (;;) {
            const tcoups coups = coupsPossibles(positionCourante(), joueur);
            const uint8_t c = coups.coups[hasard() % uint32_t(coups.nb_coups)];
            joues.push_back(c);
            // Asked before the move is played: the list returned ends with the move that finishes
            // the game, while the current game stops just before it. The moves ahead of it are
            // each allowed and none ends the game, which lets callers drop the last one to get an
            // unfinished game.
            if (finiraitLaPartie(c))
                return joues;
            jouerCoup(c);
        }
    }
}

// Each pit comes with a blank in front, so the result goes straight after the colon: {0, 1, 5}
// gives " 1 2 6", and an empty list gives nothing, as the writer does for "coups:".
std::string trous(const std::vector<uint8_t>& colonnes) {
    std::string t;
    for (uint8_t c : colonnes) {
        t += ' ';
        t += std::to_string(c + 1);
    }
    return t;
}

// Pit 1, n times.
std::vector<uint8_t> uns(std::size_t n) {
    // Serves to go past the limit on the number of moves. The cases that use it expect the count
    // to be the fault named, whether or not these moves could be played.
    return std::vector<uint8_t>(n, 0);
}

// ligne counts from 1, and 0 stands for a fault of the whole file, such as its size. dit need only
// be a part of the message, so a case can check the telling words alone.
struct tmauvais {
    const char* nom;
    std::string texte;
    int32_t ligne;
    std::string dit;
};

TEST(GameFile, NamesTheLineAndTheFaultOfEveryBadFileAndLeavesTheGameAlone) {
    const std::vector<uint8_t> fin = coupsQuiFinissentLaPartie();
    const std::vector<uint8_t> avant_fin(fin.begin(), fin.end() - 1);
    const std::string deux_personnes = "Grenalo partie 1\nmode: deux personnes\ncommencer: oui\n"
                                       "profondeur: 0\ndifficulte: 0\n";
    const tmauvais mauvais[] = {
        {"empty", "", 1, "ce n'est pas une partie de Grenalo."},
        {"not a game", "Bonjour\n", 1, "ce n'est pas une partie de Grenalo."},
        {"version 0", valide("partie 1", "partie 0"), 1, "ce n'est pas une partie de Grenalo."},
        {"newer version", valide("partie 1", "partie 2"), 1,
         "version plus récente de Grenalo\u00a0; mettez Grenalo à jour pour l'ouvrir."},
        {"far newer version", valide("partie 1", "partie 99999999999999"), 1, "plus récente"},
        {"cut short", valide("fin\n", ""), 9, "incomplète"},
        {"cut in the settings", std::string(fichier_valide.substr(0, 34)), 3, "incomplète"},
        {"unknown key", valide("profondeur", "couleur"), 4,
         "clé inconnue (lu\u00a0: «\u00a0couleur\u00a0»)."},
        {"a control character in a key", valide("profondeur", "prof\x01ondeur"), 4,
         "clé inconnue (lu\u00a0: «\u00a0prof[U+0001]ondeur\u00a0»)."},
        {"a direction mark in a key", valide("profondeur", "profondeur\u202e"), 4,
         "clé inconnue (lu\u00a0: «\u00a0profondeur[U+202E]\u00a0»)."},
        {"more moves than a game has", valide("coups: 1 2 6", "coups:" + trous(uns(10001))), 7,
         "une partie a au plus 10\u00a0000 coups, ceux à rétablir compris."},
        {"more moves with those to redo", valide("a retablir: 4", "a retablir:" + trous(uns(9998))),
         8, "une partie a au plus 10\u00a0000 coups, ceux à rétablir compris."},
        {"keys swapped", valide("profondeur: 8\ndifficulte: 100", "difficulte: 100\nprofondeur: 8"),
         4, "«\u00a0profondeur\u00a0» attendu au lieu de «\u00a0difficulte: 100\u00a0»."},
        {"key repeated", valide("coups: 1 2 6\n", "coups: 1 2 6\ncoups: 1\n"), 8,
         "«\u00a0fin\u00a0» attendu au lieu de «\u00a0coups: 1\u00a0»."},
        {"blank line", valide("mode", "\nmode"), 2,
         "«\u00a0mode\u00a0» attendu au lieu d'une ligne vide."},
        {"key without colon", valide("profondeur:", "profondeur"), 4,
         "il manque «\u00a0:\u00a0» après «\u00a0profondeur\u00a0»."},
        {"fin with a value", valide("fin", "fin: oui"), 9, "s'écrit seul sur sa ligne."},
        {"unknown mode", valide("ordinateur", "robot"), 2,
         "le mode doit être «\u00a0ordinateur\u00a0» ou «\u00a0deux personnes\u00a0» (lu\u00a0: "
         "«\u00a0robot\u00a0»)."},
        {"unknown answer", valide("commencer: non", "commencer: peut-être"), 3,
         "la réponse à «\u00a0commencer\u00a0» doit être «\u00a0oui\u00a0» ou «\u00a0non\u00a0» "
         "(lu\u00a0: «\u00a0peut-être\u00a0»)."},
        {"bas must start", valide("mode: ordinateur", "mode: deux personnes"), 3,
         "entre deux personnes, bas commence toujours"},
        {"depth too large", valide("profondeur: 8", "profondeur: 21"), 4,
         "la profondeur doit être entre 0 et 20 (lu\u00a0: 21)."},
        {"depth far too large", valide("profondeur: 8", "profondeur: 4294967304"), 4,
         "la profondeur doit être entre 0 et 20 (lu\u00a0: 4294967304)."},
        {"depth not a number", valide("profondeur: 8", "profondeur: -1"), 4,
         "la profondeur doit être un nombre entre 0 et 20 (lu\u00a0: «\u00a0-1\u00a0»)."},
        {"difficulty too large", valide("difficulte: 100", "difficulte: 101"), 5,
         "la difficulté doit être entre 0 et 100 (lu\u00a0: 101)."},
        {"opening missing", valide("ouverture: 3\n", ""), 6,
         "il manque «\u00a0ouverture\u00a0», puisque l'ordinateur a commencé."},
        {"opening without the computer opening", valide("commencer: non", "commencer: oui"), 6,
         "«\u00a0ouverture\u00a0» n'a sa place que si l'ordinateur a commencé."},
        {"opening out of range", valide("ouverture: 3", "ouverture: 7"), 6,
         "l'ouverture doit être entre 1 et 6 (lu\u00a0: 7)."},
        {"pit out of range", valide("coups: 1 2 6", "coups: 1 0 6"), 7,
         "chaque coup doit être un trou de 1 à 6 (lu\u00a0: «\u00a00\u00a0»)."},
        {"move from an empty pit", valide("coups: 1 2 6", "coups: 1 3 6"), 7,
         "le 2e coup, trou 3, n'est pas permis."},
        {"redo from an empty pit", valide("a retablir: 4", "a retablir: 4 6"), 8,
         "le 2e coup à rétablir, trou 6, n'est pas permis."},
        {"a move after the end", deux_personnes + "coups:" + trous(fin) + " 1\nfin\n", 6,
         "le " + std::to_string(fin.size()) + "e coup, trou " + std::to_string(fin.back() + 1) +
             ", finit la partie\u00a0: aucun coup ne peut le suivre."},
        {"a move to redo after the end",
         deux_personnes + "coups:" + trous(fin) + "\na retablir: 1\nfin\n", 6,
         "finit la partie\u00a0: aucun coup ne peut le suivre."},
        {"text after fin", valide("fin\n", "fin\nfin\n"), 10, "du texte suit «\u00a0fin\u00a0»."},
        {"not UTF-8",
         valide("profondeur", "pro\xE9"
                              "fondeur"),
         4, "pas de l'UTF-8 valide."},
        {"a surrogate", valide("mode", "\xED\xA0\x80mode"), 2, "UTF-8"},
        {"an overlong slash", valide("fin", "\xC0\xAF"), 9, "UTF-8"},
        {"cut inside a character", std::string(fichier_valide) + "\xC3", 10, "UTF-8"},
        {"larger than 1 MiB", std::string(fichier_valide) + std::string(taille_max_fichier, '\n'),
         0, "dépasse 1\u00a0Mio"},
    };
    std::mt19937 hasard(3);
    // A game with moves in it must be under way before the bad files are read: against a freshly
    // reset state, a reader that reset the game would go unseen.
    jouerPartie({true, false, 12, 0, 0, 5, 40}, hasard);
    const etat_interne::tetat avant = etat_interne::etat;
    for (const tmauvais& m : mauvais) {
        const auto lu = lirePartie(m.texte);
        // Has to stop the test: the std::get below throws if the file was read as a game.
        ASSERT_TRUE(std::holds_alternative<terreurFichier>(lu)) << m.nom;
        const terreurFichier& e = std::get<terreurFichier>(lu);
        EXPECT_EQ(e.ligne, m.ligne) << m.nom << ": " << e.texte;
        EXPECT_NE(e.texte.find(m.dit), std::string::npos) << m.nom << ": " << e.texte;
        // The snapshot is taken once, before the loop, so the first case named in a failure is the
        // one that changed the game.
        EXPECT_EQ(etat_interne::etat, avant) << m.nom;
    }
}

TEST(GameFile, AcceptsAFileOfExactlyTheSizeLimit) {
    std::string texte(fichier_valide);
    // Padding with newlines keeps the file valid, because blank lines are allowed after "fin".
    // Only the size is then in play, and the limit itself is still accepted.
    texte.resize(taille_max_fichier, '\n');
    EXPECT_TRUE(std::holds_alternative<tpartieEnregistree>(lirePartie(texte)));
}

// Saved from random games of both modes, with moves taken back and some played again, read back
// and loaded over another game: the whole state is as it was, undo and redo included.
TEST(GameFile, RandomGamesComeBackExactly) {
    std::mt19937 hasard(11);
    int avec_retablir = 0, contre_ordinateur = 0;
    for (int partie = 0; partie < 300; ++partie) {
        const tpartieVoulue voulue = partieVoulueAuHasard(hasard, 120);
        jouerPartie(voulue, hasard);
        // Copied before anything is saved or read, as the reference for the state after loading.
        const etat_interne::tetat sauve = etat_interne::etat;
        const std::optional<tpartieEnregistree> p = partieEnCours();
        ASSERT_TRUE(p) << partie;
        const auto lu = lirePartie(ecrirePartie(*p));
        ASSERT_TRUE(std::holds_alternative<tpartieEnregistree>(lu))
            << partie << ": " << std::get<terreurFichier>(lu).texte;
        EXPECT_EQ(std::get<tpartieEnregistree>(lu), *p);

        // Another game is played over the first, so that a field chargerPartie forgot to set would
        // keep this game's value and differ from sauve.
        jouerPartie(partieVoulueAuHasard(hasard, 30), hasard);
        chargerPartie(std::get<tpartieEnregistree>(lu));
        ASSERT_EQ(etat_interne::etat, sauve) << partie << "\n" << ecrirePartie(*p);
        avec_retablir += peutRetablir();
        contre_ordinateur += mode;
    }
    // The two counts make sure the random games really cover moves to redo and games against the
    // computer; without them the loop could pass on easy games alone.
    EXPECT_GT(avec_retablir, 50);
    EXPECT_GT(contre_ordinateur, 100);
}

// A finished game is kept to be reviewed: its last move, played or to redo, may end it.
TEST(GameFile, ReadsAFinishedGameWhoseLastMoveEndsIt) {
    const std::vector<uint8_t> fin = coupsQuiFinissentLaPartie();
    const std::vector<uint8_t> avant_fin(fin.begin(), fin.end() - 1);
    const std::string deux_personnes = "Grenalo partie 1\nmode: deux personnes\ncommencer: oui\n"
                                       "profondeur: 0\ndifficulte: 0\n";
    // The same finished game twice: first with the ending move played, then with that move taken
    // back and waiting on the "a retablir" line. Both texts are in the writer's own form, so
    // writing the record again must give the same bytes.
    for (const std::string& texte : {deux_personnes + "coups:" + trous(fin) + "\nfin\n",
                                     deux_personnes + "coups:" + trous(avant_fin) +
                                         "\na retablir:" + trous({fin.back()}) + "\nfin\n"}) {
        const auto lu = lirePartie(texte);
        ASSERT_TRUE(std::holds_alternative<tpartieEnregistree>(lu)) << texte;
        EXPECT_EQ(ecrirePartie(std::get<tpartieEnregistree>(lu)), texte);
    }
    reinitialiserEtat();
    chargerPartie(std::get<tpartieEnregistree>(
        lirePartie(deux_personnes + "coups:" + trous(fin) + "\nfin\n")));
    // partieEnCours gives nothing for a finished game, whereas partieJouee still gives its record.
    // The first answers whether there is a game to resume, the second what was played.
    EXPECT_FALSE(partieEnCours()); // nothing to keep as an unfinished game
    ASSERT_TRUE(partieJouee());
    EXPECT_EQ(partieJouee()->coups, fin);
    EXPECT_GT(nombreGraines(tableau, haut) + nombreGraines(tableau, bas), 0)
        << "the seeds left are not collected";
}

TEST(GameFile, NothingIsKeptBeforeTheOpeningNorOnceTheGameIsOver) {
    reinitialiserEtat();
    EXPECT_FALSE(partieEnCours());
    // The false says that the person does not start, so the computer has to open and there is no
    // record until that opening is played.
    choisirContreOrdinateur(false, 4);
    preparerPartie();
    EXPECT_FALSE(partieEnCours()); // the computer is still looking for its opening
    jouerCoup(4);
    // Turns the move just played into the opening: the record then holds it in ouverture, numbered
    // from 0, and not among the moves.
    oublierOuverture();
    ASSERT_TRUE(partieEnCours());
    EXPECT_EQ(partieEnCours()->ouverture, 4);
    jouerCoup(0);
    terminerPartie();
    EXPECT_FALSE(partieEnCours());
}

// One random damage to a valid file: a byte changed, a run deleted or doubled, or the end cut off.
void abimer(std::string& t, std::mt19937& hasard) {
    // position() takes a remainder by the size, so an empty text must be dealt with first. It can
    // be empty here because an earlier damage may have cut everything off.
    if (t.empty())
        return t.push_back('1');
    auto position = [&] { return std::size_t(hasard() % t.size()); };
    // Characters the format itself uses, with the two bytes of "é", which can land separately and
    // break the UTF-8. They give files that are nearly right and get further into the reader than
    // a byte drawn from all 256 usually does.
    static constexpr std::string_view utiles = "0123456789 :\n\r\xC3\xA9";
    switch (hasard() % 5) {
    case 0:
        t[position()] = char(hasard() % 256);
        break;
    case 1:
        t[position()] = utiles[hasard() % utiles.size()];
        break;
    case 2: {
        const std::size_t i = position();
        // A run that goes past the end is cut short by erase, so i needs no check against the
        // length.
        t.erase(i, 1 + hasard() % 12);
        break;
    }
    case 3: {
        const std::size_t i = position();
        t.insert(position(), t.substr(i, 1 + hasard() % 24));
        break;
    }
    default:
        // The new size is below the old one, so at least one byte is lost, and possibly all of
        // them.
        t.resize(position());
    }
}

// The moves of an accepted record, played one by one through the game's owner as a person would,
// each allowed when it comes and none ending the game.
void rejouerUnParUn(const tpartieEnregistree& p) {
    reinitialiserEtat();
    // The mode, the difficulty and preparerPartie come before any move. Between two people the
    // start is given as true because the reader refuses a file where bas does not start.
    if (p.contre_ordinateur)
        choisirContreOrdinateur(p.commencer, p.profondeur);
    else
        choisirDeuxPersonnes(true, p.profondeur);
    choisirDifficulte(p.difficulte);
    preparerPartie();
    // A failed ASSERT leaves only this lambda, not the function that called it; the test is still
    // marked as failed.
    auto jouerPermis = [](uint8_t c) {
        ASSERT_TRUE(coupPermis(c));
        ASSERT_EQ(jouerCoup(c), tsuite::continue_partie);
    };
    if (p.ouverture) {
        // The opening is the computer's, which plays haut. It is played like any other move, then
        // oublierOuverture takes it out of the moves that count as played.
        ASSERT_EQ(joueur, haut);
        jouerPermis(*p.ouverture);
        oublierOuverture();
    }
    for (uint8_t c : p.coups)
        jouerPermis(c);
    // The moves to redo are played for real and then taken back, one annulerCoup for each, which
    // rebuilds the redo list. With coups {0, 1, 5} and a_retablir {3}, four moves are played and
    // one is undone.
    for (uint8_t c : p.a_retablir)
        jouerPermis(c);
    for (std::size_t i = 0; i < p.a_retablir.size(); ++i)
        annulerCoup();
}

TEST(GameFile, DamagedFilesLoadAsTheirMovesReplayOrNameAnError) {
    // A fixed number of cases, the same on every machine: about two seconds under the
    // sanitizers.
    std::mt19937 hasard(2027);
    int acceptes = 0, refuses = 0;
    std::string valide;
    for (int essai = 0; essai < 50000; ++essai) {
        // A new game is drawn every 50 tries, so the 50000 cases start from 1000 different files.
        if (essai % 50 == 0) {
            jouerPartie(partieVoulueAuHasard(hasard, 40), hasard);
            valide = ecrirePartie(*partieEnCours());
        }
        std::string texte = valide;
        // From one to three damages, piled on the same text; the number is drawn once, when the
        // loop starts.
        for (int n = 1 + int(hasard() % 3); n > 0; --n)
            abimer(texte, hasard);

        const auto lu = lirePartie(texte);
        if (const auto* e = std::get_if<terreurFichier>(&lu)) {
            ++refuses;
            ASSERT_FALSE(e->texte.empty()) << texte;
            ASSERT_GE(e->ligne, 0);
            // At most the line after the last, where "fin" was missing.
            ASSERT_LE(e->ligne, std::count(texte.begin(), texte.end(), '\n') + 2) << texte;
            continue;
        }
        ++acceptes;
        const tpartieEnregistree& p = std::get<tpartieEnregistree>(lu);
        chargerPartie(p);
        // Must be copied before rejouerUnParUn, which resets the same global state and builds the
        // game again by another path. Loading in one go and playing move by move have to end in
        // the same state.
        const etat_interne::tetat charge = etat_interne::etat;
        rejouerUnParUn(p);
        ASSERT_EQ(etat_interne::etat, charge) << texte;
        ASSERT_EQ(partieJouee(), p) << texte;
    }
    // Guards against a loop that proves little: if nearly every file were refused, the replay
    // above would hardly run, and if few were, the errors would go unchecked.
    EXPECT_GT(acceptes, 100);
    EXPECT_GT(refuses, 1000);
}

} // namespace

// Moves that make the boards repeat three times end the game: such a file is a finished game, and
// a move after them is refused.
TEST(GameFile, ReadsMovesThatRepeatTheBoardsAsAFinishedGame) {
    std::mt19937 hasard(11);
    std::vector<uint8_t> joues;
    // Random games are played until one ends by repetition. The bound keeps the search finite, and
    // the check after the loop reports a search that found nothing.
    for (int essai = 0; essai < 100000 && joues.empty(); ++essai) {
        trejeu r;
        std::vector<uint8_t> coups;
        // The game runs until a move gives anything but continue_partie. Games with another ending
        // are dropped; when the boards repeat, coups is kept whole, the repeating move being its
        // last.
        for (tsuite suite = tsuite::continue_partie; suite == tsuite::continue_partie;) {
            const tcoups permis = coupsPossibles(r.jeu(), r.joueur());
            coups.push_back(permis.coups[hasard() % uint32_t(permis.nb_coups)]);
            suite = r.jouerCoup(coups.back());
            if (suite == tsuite::coups_repetes)
                joues = coups;
        }
    }
    ASSERT_FALSE(joues.empty());
    const std::string texte = "Grenalo partie 1\nmode: deux personnes\ncommencer: oui\n"
                              "profondeur: 0\ndifficulte: 0\ncoups:" +
                              trous(joues) + "\nfin\n";
    ASSERT_TRUE(std::holds_alternative<tpartieEnregistree>(lirePartie(texte)));
    reinitialiserEtat();
    chargerPartie(std::get<tpartieEnregistree>(lirePartie(texte)));
    EXPECT_FALSE(partieEnCours()) << "the boards repeat: the game is over";
    // A move after the repetition is refused, the repeating move named.
    trejeu r;
    for (uint8_t c : joues)
        r.jouerCoup(c);
    const tcoups apres = coupsPossibles(r.jeu(), r.joueur());
    // Without a possible move, coups[0] below would not be a real one and the case would test
    // something else.
    ASSERT_GT(apres.nb_coups, 0);
    std::vector<uint8_t> trop = joues;
    trop.push_back(apres.coups[0]);
    const auto lu = lirePartie("Grenalo partie 1\nmode: deux personnes\ncommencer: oui\n"
                               "profondeur: 0\ndifficulte: 0\ncoups:" +
                               trous(trop) + "\nfin\n");
    ASSERT_TRUE(std::holds_alternative<terreurFichier>(lu));
    EXPECT_EQ(std::get<terreurFichier>(lu).ligne, 6);
    // The message counts moves from 1, so the size of joues is the rank of its last move, the one
    // that repeats the boards. That move is blamed, not the extra one after it.
    EXPECT_NE(std::get<terreurFichier>(lu).texte.find(
                  "le " + std::to_string(joues.size()) + "e coup, trou " +
                  std::to_string(joues.back() + 1) + ", finit la partie"),
              std::string::npos)
        << std::get<terreurFichier>(lu).texte;
}
