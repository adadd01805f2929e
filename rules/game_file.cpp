// The reader goes in three passes, each refusing as early as it can: the bytes (size, UTF-8), the
// lines (header, keys in order, values in range), then the moves, replayed on copies as the game's
// owner plays them (rules/replay.h), so that the reader and the game never disagree on what is
// legal or on when a game is over. Every refusal names the line where it was found; nothing is read
// past it.
#include "rules/game_file.h"

#include "rules/replay.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view entete = "Grenalo partie ";
constexpr std::string_view bom = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 8> cles = {
    "mode", "commencer", "profondeur", "difficulte", "ouverture", "coups", "a retablir", "fin"};

// Control characters and the marks that show nothing (zero widths, direction marks and
// overrides, the soft hyphen, a byte-order mark) would hide or reorder a message's words: they are
// shown by their code instead.
bool invisible(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xAD ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

char32_t codeDe(std::string_view caractere) {
    const uint8_t premier = uint8_t(caractere[0]);
    if (caractere.size() == 1)
        return premier;
    char32_t code = premier & (0xFF >> (caractere.size() + 1));
    for (std::size_t k = 1; k < caractere.size(); ++k)
        code = (code << 6) | (uint8_t(caractere[k]) & 0x3F);
    return code;
}

std::string codeVisible(char32_t code) {
    static constexpr char chiffres[] = "0123456789ABCDEF";
    std::string texte = "U+";
    for (int decalage = code > 0xFFFF ? 20 : 12; decalage >= 0; decalage -= 4)
        texte += chiffres[(code >> decalage) & 0xF];
    return "[" + texte + "]";
}

// The length of a valid UTF-8 character at s[i] (no overlong form, no surrogate, nothing above
// U+10FFFF), 0 when the bytes there are not one.
std::size_t longueurValide(std::string_view s, std::size_t i) {
    const uint8_t c = uint8_t(s[i]);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    uint8_t min = 0x80, max = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        min = c == 0xE0 ? 0xA0 : 0x80;
        max = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        min = c == 0xF0 ? 0x90 : 0x80;
        max = c == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const uint8_t suite = uint8_t(s[i + k]);
        if (suite < (k == 1 ? min : 0x80) || suite > (k == 1 ? max : 0xBF))
            return 0;
    }
    return n;
}

} // namespace

// Long enough for any key and any number; a longer text is cut where a character starts.
std::string extraitLisible(std::string_view s) {
    static constexpr char chiffres[] = "0123456789ABCDEF";
    std::string texte;
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < 40; ++n) {
        const std::size_t longueur = longueurValide(s, i);
        if (longueur == 0) { // a byte of no character: shown by its value
            const uint8_t octet = uint8_t(s[i]);
            texte += std::string("[0x") + chiffres[octet >> 4] + chiffres[octet & 0xF] + "]";
            ++i;
            continue;
        }
        const std::string_view caractere = s.substr(i, longueur);
        const char32_t code = codeDe(caractere);
        texte += invisible(code) ? codeVisible(code) : std::string(caractere);
        i += caractere.size();
    }
    return texte + (i < s.size() ? "…" : "");
}

namespace {

std::string extrait(std::string_view s) {
    return extraitLisible(s);
}

std::string guillemets(std::string_view s) {
    return "«\u00a0" + extrait(s) + "\u00a0»";
}

// What was read, after the rule it breaks: a number as it stands, anything else quoted.
std::string lu(std::string_view valeur, bool nombre_lu) {
    return " (lu\u00a0: " + (nombre_lu ? extrait(valeur) : guillemets(valeur)) + ")";
}

// A key as a sentence names what it holds.
std::string nomDeCle(std::string_view cle) {
    if (cle == "mode")
        return "le mode";
    if (cle == "profondeur")
        return "la profondeur";
    if (cle == "difficulte")
        return "la difficulté";
    if (cle == "ouverture")
        return "l'ouverture";
    if (cle == "coups")
        return "chaque coup";
    if (cle == "a retablir")
        return "chaque coup à rétablir";
    return "la réponse à " + guillemets(cle);
}

std::string ordinal(std::size_t n) {
    return std::to_string(n) + (n == 1 ? "er" : "e");
}

// Strict UTF-8: no overlong form, no surrogate, nothing above U+10FFFF. The line of the first bad
// byte, or 0 when all is well.
int32_t ligneNonUtf8(std::string_view s) {
    int32_t ligne = 1;
    for (std::size_t i = 0; i < s.size();) {
        const uint8_t c = uint8_t(s[i]);
        if (c == '\n')
            ++ligne;
        int suite = 0;
        uint8_t min = 0x80, max = 0xBF; // the allowed range of the second byte
        if (c < 0x80)
            suite = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            suite = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            min = c == 0xE0 ? 0xA0 : 0x80;
            max = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            min = c == 0xF0 ? 0x90 : 0x80;
            max = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return ligne;
        if (i + std::size_t(suite) >= s.size())
            return ligne;
        for (int k = 1; k <= suite; ++k) {
            const uint8_t d = uint8_t(s[i + std::size_t(k)]);
            if (d < (k == 1 ? min : 0x80) || d > (k == 1 ? max : 0xBF))
                return ligne;
        }
        i += std::size_t(suite) + 1;
    }
    return 0;
}

// A space, a tab, or the non-breaking spaces that French typography puts before a colon.
constexpr std::string_view blancs[] = {" ", "\t", "\u00a0", "\u202f"};

std::string_view sansBlancsFinaux(std::string_view s) {
    for (bool retire = true; retire;) {
        retire = false;
        for (std::string_view b : blancs)
            if (s.ends_with(b)) {
                s.remove_suffix(b.size());
                retire = true;
            }
    }
    return s;
}

std::string_view sansBlancsInitiaux(std::string_view s) {
    for (bool retire = true; retire;) {
        retire = false;
        for (std::string_view b : blancs)
            if (s.starts_with(b)) {
                s.remove_prefix(b.size());
                retire = true;
            }
    }
    return s;
}

// What comes before the colon, as "mode" in "mode: ordinateur"; a space before the colon, as French
// typography puts one, is allowed.
std::string_view cleDe(std::string_view ligne) {
    return sansBlancsFinaux(ligne.substr(0, ligne.find(':')));
}

// LF or CRLF; a last line without its end counts.
std::vector<std::string_view> lignes(std::string_view texte) {
    std::vector<std::string_view> resultat;
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        resultat.push_back(sansBlancsFinaux(ligne));
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
    }
    return resultat;
}

// Digits only; anything beyond nine digits reads as too large for every range here.
std::optional<int32_t> nombre(std::string_view s) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::size_t premier = std::min(s.find_first_not_of('0'), s.size());
    if (s.size() - premier > 9)
        return 1'000'000'000;
    int32_t n = 0;
    for (char c : s)
        n = n * 10 + (c - '0');
    return n;
}

// The lines in order, with the one refusal that stops the reading.
class tlecteur {
  public:
    explicit tlecteur(std::vector<std::string_view> l) : lignes_(std::move(l)) {}

    bool echouer(std::string texte) { return echouerA(ligne_, std::move(texte)); }
    bool echouerA(int32_t ligne, std::string texte) {
        erreur = terreurFichier{ligne, std::move(texte)};
        return false;
    }

    bool lireEntete() {
        if (lignes_.empty())
            return echouerA(1, "ce n'est pas une partie de Grenalo.");
        const std::string_view l = suivante();
        const std::optional<int32_t> version =
            l.starts_with(entete) ? nombre(l.substr(entete.size())) : std::nullopt;
        if (version && *version > version_fichier)
            return echouer("cette partie vient d'une version plus récente de Grenalo\u00a0; mettez "
                           "Grenalo à jour pour l'ouvrir.");
        if (version != version_fichier)
            return echouer("ce n'est pas une partie de Grenalo.");
        return true;
    }

    // The value of `cle`, which must be the next line's key.
    bool lireCle(std::string_view cle, std::string_view& valeur) {
        if (finie())
            return echouerA(ligne_ + 1, "le fichier s'arrête avant " + guillemets("fin") +
                                            "\u00a0; la partie est incomplète.");
        const std::string_view l = suivante();
        const std::size_t deux_points = l.find(':');
        const std::string_view trouvee = cleDe(l);
        const bool sans_valeur = deux_points == std::string_view::npos;
        if (trouvee == cle && (cle == "fin") == sans_valeur) {
            valeur =
                sans_valeur ? std::string_view{} : sansBlancsInitiaux(l.substr(deux_points + 1));
            return true;
        }
        if (cle == "fin" && trouvee == cle)
            return echouer(guillemets("fin") + " s'écrit seul sur sa ligne.");
        const bool cle_sans_deux_points =
            sans_valeur && l.starts_with(cle) && (l.size() == cle.size() || l[cle.size()] == ' ');
        if (cle_sans_deux_points)
            return echouer("il manque «\u00a0:\u00a0» après " + guillemets(cle) + ".");
        if (l.empty())
            return echouer(guillemets(cle) + " attendu au lieu d'une ligne vide.");
        if (std::find(cles.begin(), cles.end(), trouvee) == cles.end())
            return echouer("clé inconnue" + lu(trouvee, false) + ".");
        return echouer(guillemets(cle) + " attendu au lieu de " + guillemets(l) + ".");
    }

    // Whether the next line holds that key, for the optional ones.
    bool vient(std::string_view cle) const {
        if (finie())
            return false;
        return cleDe(lignes_[std::size_t(ligne_)]) == cle;
    }

    bool lireFin() {
        std::string_view rien;
        if (!lireCle("fin", rien))
            return false;
        while (!finie())
            if (!suivante().empty())
                return echouer("du texte suit " + guillemets("fin") + ".");
        return true;
    }

    int32_t ligne() const { return ligne_; }
    bool finie() const { return ligne_ == int32_t(lignes_.size()); }
    std::optional<terreurFichier> erreur;

  private:
    std::string_view suivante() { return lignes_[std::size_t(ligne_++)]; }

    std::vector<std::string_view> lignes_;
    int32_t ligne_ = 0; // the number of the last line read
};

bool lireEntier(tlecteur& l, std::string_view cle, int32_t min, int32_t max, int32_t& n) {
    std::string_view valeur;
    if (!l.lireCle(cle, valeur))
        return false;
    const std::optional<int32_t> nombre_lu = nombre(valeur);
    const std::string plage = "entre " + std::to_string(min) + " et " + std::to_string(max);
    if (!nombre_lu)
        return l.echouer(nomDeCle(cle) + " doit être un nombre " + plage + lu(valeur, false) + ".");
    if (*nombre_lu < min || *nombre_lu > max)
        return l.echouer(nomDeCle(cle) + " doit être " + plage + lu(valeur, true) + ".");
    n = *nombre_lu;
    return true;
}

bool lireChoix(tlecteur& l, std::string_view cle, std::string_view oui, std::string_view non,
               bool& choix) {
    std::string_view valeur;
    if (!l.lireCle(cle, valeur))
        return false;
    if (valeur != oui && valeur != non)
        return l.echouer(nomDeCle(cle) + " doit être " + guillemets(oui) + " ou " +
                         guillemets(non) + lu(valeur, false) + ".");
    choix = valeur == oui;
    return true;
}

// Pits 1..6 separated by blanks, kept as columns 0..5; deja moves were read before these.
bool lireTrous(tlecteur& l, std::string_view cle, std::vector<uint8_t>& colonnes,
               std::size_t deja) {
    std::string_view valeur;
    if (!l.lireCle(cle, valeur))
        return false;
    while (!(valeur = sansBlancsInitiaux(valeur)).empty()) {
        if (deja + colonnes.size() == nb_coups_max_fichier)
            return l.echouer("une partie a au plus 10\u00a0000 coups, ceux à rétablir compris.");
        const std::string_view mot = valeur.substr(0, valeur.find_first_of(" \t"));
        const std::optional<int32_t> trou = nombre(mot);
        if (!trou || *trou < 1 || *trou > nb_colonnes)
            return l.echouer(nomDeCle(cle) + " doit être un trou de 1 à 6" + lu(mot, false) + ".");
        colonnes.push_back(uint8_t(*trou - 1));
        valeur.remove_prefix(mot.size());
    }
    return true;
}

// Where the moves were read, to name the line of a move the rules refuse.
struct tlignesCoups {
    int32_t ouverture = 0;
    int32_t coups = 0;
    int32_t a_retablir = 0;
};

bool lireReglages(tlecteur& l, tpartieEnregistree& p) {
    if (!lireChoix(l, "mode", "ordinateur", "deux personnes", p.contre_ordinateur) ||
        !lireChoix(l, "commencer", "oui", "non", p.commencer))
        return false;
    if (!p.contre_ordinateur && !p.commencer)
        return l.echouer("entre deux personnes, bas commence toujours (" +
                         guillemets("commencer: oui") + " attendu).");
    return lireEntier(l, "profondeur", 0, 20, p.profondeur) &&
           lireEntier(l, "difficulte", 0, 100, p.difficulte);
}

bool lireCoups(tlecteur& l, tpartieEnregistree& p, tlignesCoups& lignes_coups) {
    const bool ouvre = p.contre_ordinateur && !p.commencer;
    if (ouvre && !l.vient("ouverture") && !l.finie())
        return l.echouerA(l.ligne() + 1, "il manque " + guillemets("ouverture") +
                                             ", puisque l'ordinateur a commencé.");
    if (!ouvre && l.vient("ouverture"))
        return l.echouerA(l.ligne() + 1, guillemets("ouverture") +
                                             " n'a sa place que si l'ordinateur a commencé.");
    if (ouvre) {
        int32_t trou = 0;
        if (!lireEntier(l, "ouverture", 1, nb_colonnes, trou))
            return false;
        p.ouverture = uint8_t(trou - 1);
        lignes_coups.ouverture = l.ligne();
    }
    if (!lireTrous(l, "coups", p.coups, 0))
        return false;
    lignes_coups.coups = l.ligne();
    if (l.vient("a retablir")) {
        if (!lireTrous(l, "a retablir", p.a_retablir, p.coups.size()))
            return false;
        lignes_coups.a_retablir = l.ligne();
    }
    return true;
}

std::string nomDuCoup(const tcoupRejoue& c) {
    switch (c.origine) {
    case torigineCoup::ouverture:
        return "l'ouverture";
    case torigineCoup::coups:
        return "le " + ordinal(c.rang + 1) + " coup";
    case torigineCoup::a_retablir:
        return "le " + ordinal(c.rang + 1) + " coup à rétablir";
    }
    return {};
}

int32_t ligneDuCoup(const tcoupRejoue& c, const tlignesCoups& lignes) {
    switch (c.origine) {
    case torigineCoup::ouverture:
        return lignes.ouverture;
    case torigineCoup::coups:
        return lignes.coups;
    case torigineCoup::a_retablir:
        return lignes.a_retablir;
    }
    return 0;
}

// The file's moves played again: the first one the rules refuse, or that comes after the move
// that ended the game, is named. A finished game is a file like any other, kept to be reviewed.
std::optional<terreurFichier> rejouer(const tpartieEnregistree& p, const tlignesCoups& lignes) {
    std::optional<terreurFichier> erreur;
    const std::size_t nb_coups = (p.ouverture ? 1 : 0) + p.coups.size() + p.a_retablir.size();
    std::size_t rejoues = 0;
    rejouerPartie(p, [&](const tcoupRejoue& c) {
        const std::string coup = nomDuCoup(c) + ", trou " + std::to_string(c.colonne + 1) + ",";
        const int32_t ligne = ligneDuCoup(c, lignes);
        ++rejoues;
        if (!c.permis)
            erreur = terreurFichier{ligne, coup + " n'est pas permis."};
        else if (c.suite != tsuite::continue_partie && rejoues < nb_coups)
            erreur = terreurFichier{ligne, coup + " finit la partie\u00a0: aucun coup ne peut le "
                                                  "suivre."};
        return !erreur;
    });
    return erreur;
}

std::string trous(const std::vector<uint8_t>& colonnes) {
    std::string texte;
    for (uint8_t c : colonnes) {
        texte += ' ';
        texte += std::to_string(c + 1);
    }
    return texte;
}

} // namespace

terreurFichier fichierTropGrand() {
    return {0, "le fichier dépasse 1\u00a0Mio, ce n'est pas une partie."};
}

std::string ecrirePartie(const tpartieEnregistree& p) {
    std::string texte = std::string(entete) + std::to_string(version_fichier) + "\n";
    texte += std::string("mode: ") + (p.contre_ordinateur ? "ordinateur" : "deux personnes") + "\n";
    texte += std::string("commencer: ") + (p.commencer ? "oui" : "non") + "\n";
    texte += "profondeur: " + std::to_string(p.profondeur) + "\n";
    texte += "difficulte: " + std::to_string(p.difficulte) + "\n";
    if (p.ouverture)
        texte += "ouverture: " + std::to_string(*p.ouverture + 1) + "\n";
    texte += "coups:" + trous(p.coups) + "\n";
    if (!p.a_retablir.empty())
        texte += "a retablir:" + trous(p.a_retablir) + "\n";
    return texte + "fin\n";
}

std::variant<tpartieEnregistree, terreurFichier> lirePartie(std::string_view octets) {
    if (octets.size() > taille_max_fichier)
        return fichierTropGrand();
    if (octets.starts_with(bom))
        octets.remove_prefix(bom.size());
    if (const int32_t ligne = ligneNonUtf8(octets))
        return terreurFichier{ligne, "le texte n'est pas de l'UTF-8 valide."};
    tlecteur l(lignes(octets));
    tpartieEnregistree p;
    tlignesCoups lignes_coups;
    if (!l.lireEntete() || !lireReglages(l, p) || !lireCoups(l, p, lignes_coups) || !l.lireFin())
        return *l.erreur;
    if (auto e = rejouer(p, lignes_coups))
        return *e;
    return p;
}
