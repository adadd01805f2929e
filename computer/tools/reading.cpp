/*
 * Turns text into checked values: lireOptions reads the command line, lireLigne one line of input.
 * Both go through lireEntier, which tells a word that is no integer from a number that is too
 * large, and both stop at the first problem and return a French message instead of throwing.
 * Neither keeps state between calls.
 */
#include "computer/tools/reading.h"

#include "computer/search.h"
#include "rules/game_file.h"

#include <charconv>
#include <limits>

namespace {

constexpr int nb_nombres = 2 * nb_colonnes + 2;

// Counting '\r' as a blank lets lines ending in "\r\n" through, since the '\r' would otherwise
// stick to the last number.
bool blanc(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits on blanks; a token of anything but an optional minus and digits is not an integer.
std::vector<std::string_view> mots(std::string_view ligne) {
    std::vector<std::string_view> resultat;
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && blanc(ligne[i]))
            ++i;
        const std::size_t debut = i;
        while (i < ligne.size() && !blanc(ligne[i]))
            ++i;
        // After trailing blanks debut equals i, and no empty word is added.
        if (i > debut)
            resultat.push_back(ligne.substr(debut, i - debut));
    }
    return resultat;
}

// Kept apart because the two failures get different messages in probleme.
enum class tentier { bon, pas_un_entier, trop_grand };

// Numbers far beyond any count are reported as such rather than wrapped or cut.
tentier lireEntier(std::string_view mot, int32_t& valeur) {
    int64_t v = 0;
    // Parsing in 64 bits first lets 3000000000 be read whole and then refused by the 32-bit check
    // below; longer numbers give result_out_of_range here. valeur is written only on bon.
    const auto [fin, ec] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
    if (ec == std::errc::result_out_of_range)
        return tentier::trop_grand;
    // from_chars stops at the first character it can't use, so "12a" parses as 12 with fin before
    // the end; comparing fin refuses it.
    if (ec != std::errc() || fin != mot.data() + mot.size())
        return tentier::pas_un_entier;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return tentier::trop_grand;
    valeur = int32_t(v);
    return tentier::bon;
}

// Quoted as the game file's reader quotes: cut, invisible characters and stray bytes by their
// code, so that a line of megabytes or of terminal escapes reaches standard error harmless.
std::string guillemets(std::string_view mot) {
    return "«\u00a0" + extraitLisible(mot) + "\u00a0»";
}

// A number in a sentence: a negative one with the minus sign, as French prose writes it.
std::string enProse(int32_t n) {
    // Widened before the negation, because the opposite of -2147483648 does not fit in 32 bits.
    return n < 0 ? "\u2212" + std::to_string(-int64_t(n)) : std::to_string(n);
}

std::string probleme(tentier e, std::string_view mot) {
    if (e == tentier::trop_grand)
        return "nombre hors limites\u00a0: " + extraitLisible(mot);
    return "pas un entier\u00a0: " + guillemets(mot);
}

// Cells are numbered from 0, the top row first: with six columns, 7 is column 1 of the bottom row.
std::string nomDeCase(int i) {
    return "la colonne " + std::to_string(i % nb_colonnes) +
           (i < nb_colonnes ? " du haut" : " du bas");
}

tligne erreur(std::string message) {
    return tligne{tligne::erreur, {}, std::move(message)};
}

// Reads "N" from the option's own text after '=' or from the next argument.
bool valeurOption(const std::vector<std::string_view>& arguments, std::size_t& i,
                  std::string_view nom, std::string_view& valeur) {
    // The caller has already matched nom, so only the form is left to tell. "--depth=8" gives "8"
    // and leaves i alone; "--depth 8" moves i onto the value, so that the caller's loop does not
    // read it again as an option. An empty text after '=' counts as a value, and it is up to the
    // caller to refuse it.
    const std::string_view a = arguments[i];
    if (a.size() > nom.size() && a[nom.size()] == '=') {
        valeur = a.substr(nom.size() + 1);
        return true;
    }
    if (i + 1 >= arguments.size())
        return false;
    valeur = arguments[++i];
    return true;
}

} // namespace

// Reads from left to right, a later option replacing an earlier one of the same name. On an error
// the options read so far come back with the message.
tlecture_options lireOptions(const std::vector<std::string_view>& arguments) {
    tlecture_options r;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        // The '=' must follow the name at once, so "--depthx" is not taken for "--depth" and ends
        // as an unknown option.
        auto est = [&](std::string_view nom) {
            return a == nom ||
                   (a.starts_with(nom) && a.size() > nom.size() && a[nom.size()] == '=');
        };
        std::string_view valeur;
        int32_t n = 0;
        if (a == "--plain") {
            r.options.litterale = true;
        } else if (a == "--all") {
            r.options.toutes = true;
        } else if (a == "--joueur") {
            r.options.joueur = true;
        } else if (est("--depth")) {
            if (!valeurOption(arguments, i, "--depth", valeur))
                return {r.options, "--depth attend une valeur"};
            // bon is tested first, since n is still 0 after a failed read and would pass the range
            // check.
            if (lireEntier(valeur, n) != tentier::bon || n < 0 || n > profondeur_max)
                return {r.options,
                        "la profondeur doit être un entier de 0 à 20, pas " + guillemets(valeur)};
            r.options.profondeur = n;
            // The depth alone could not tell a chosen value from an equal default.
            r.options.profondeur_choisie = true;
        } else if (est("--perft")) {
            if (!valeurOption(arguments, i, "--perft", valeur))
                return {r.options, "--perft attend une valeur"};
            if (lireEntier(valeur, n) != tentier::bon || n < 0)
                return {r.options,
                        "--perft doit être un entier de 0 ou plus, pas " + guillemets(valeur)};
            r.options.perft = n;
        } else if (est("--threads")) {
            if (!valeurOption(arguments, i, "--threads", valeur))
                return {r.options, "--threads attend une valeur"};
            if (lireEntier(valeur, n) != tentier::bon || n < 1 || n > trecherche::fils_max)
                return {r.options, "--threads doit être un entier de 1 à " +
                                       std::to_string(trecherche::fils_max) + ", pas " +
                                       guillemets(valeur)};
            r.options.fils = n;
        } else if (est("--partie")) {
            // An empty name is refused because an empty partie means, in the check after the loop,
            // that no file was given.
            if (!valeurOption(arguments, i, "--partie", valeur) || valeur.empty())
                return {r.options, "--partie attend un fichier"};
            r.options.partie = std::string(valeur);
        } else {
            return {r.options, "option inconnue\u00a0: " + extraitLisible(a)};
        }
    }
    // Checked once everything is read, so the order of the options does not matter.
    if (!r.options.partie.empty() && (r.options.toutes || r.options.perft))
        return {r.options, "--partie ne va ni avec --all ni avec --perft"};
    return r;
}

// Goes from form to meaning: words, integers, their count, each cell, the board, each score, then
// the total. The first failure decides the message. A blank line, or one whose first word starts
// with '#', gives a default tligne; a '#' further on is just a word that is not an integer.
tligne lireLigne(std::string_view ligne) {
    const std::vector<std::string_view> m = mots(ligne);
    if (m.empty() || m.front().starts_with('#'))
        return {};
    int32_t nombres[nb_nombres];
    // The bound on i keeps extra words out of the array. A bad word is reported before a wrong
    // count: "1 2 x" complains of x, not of three words. The array is left partly unset when words
    // are missing, and the count check below returns before those places are read.
    for (std::size_t i = 0; i < m.size() && i < nb_nombres; ++i)
        if (const tentier e = lireEntier(m[i], nombres[i]); e != tentier::bon)
            return erreur(probleme(e, m[i]));
    if (m.size() != nb_nombres)
        return erreur("14 entiers attendus (6 trous du haut, 6 trous du bas, 2 scores), " +
                      std::to_string(m.size()) + " lus");

    tjeu jeu;
    int32_t sur_plateau = 0;
    // Each cell is bounded before it is added, so sur_plateau can't overflow: twelve cells of at
    // most 48 make 576.
    for (int i = 0; i < 2 * nb_colonnes; ++i) {
        if (nombres[i] < 0)
            return erreur(nomDeCase(i) + " a un nombre négatif\u00a0: " + enProse(nombres[i]));
        if (nombres[i] > nb_graines_total)
            return erreur(nomDeCase(i) + " a " + std::to_string(nombres[i]) +
                          " graines, plus de 48");
        // Index 8 goes to row 1, column 2, the same layout as nomDeCase uses.
        jeu.tableau[i / nb_colonnes][i % nb_colonnes] = nombres[i];
        sur_plateau += nombres[i];
    }
    if (sur_plateau > nb_graines_total)
        return erreur("le plateau a " + std::to_string(sur_plateau) + " graines, plus de 48");
    // The two scores follow the twelve cells, the top player's first.
    for (int i : {12, 13})
        if (nombres[i] < 0 || nombres[i] > nb_graines_total)
            return erreur(std::string(i == 12 ? "le score du haut, " : "le score du bas, ") +
                          enProse(nombres[i]) + ", n'est pas entre 0 et 48");
    jeu.score = {nombres[12], nombres[13]};
    // Only a total above 48 is refused; a smaller one is accepted as it stands.
    const int32_t total = sur_plateau + nombres[12] + nombres[13];
    if (total > nb_graines_total)
        return erreur("le plateau et les scores ont " + std::to_string(total) +
                      " graines, plus de 48");
    return {tligne::position, jeu, {}};
}
