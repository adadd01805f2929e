// A game as a file: what it records, its text, and the reading of that text. A file may come from
// anywhere, so the reader takes bytes it does not trust and either returns a record whose every
// move the rules allow, or says on which line and why it gave up. A game is recorded by its
// settings and its moves, never by a position: replaying the moves is the only way to its board,
// so no file can set up a position the rules cannot reach, and the history, the marks and undo
// come back with it. Pure standard C++, so that the rules' tests cover it without a display; the
// windows read and write the files (windows/files/game_files.h).
//
// The text, UTF-8, one item a line (LF or CRLF), a byte-order mark ignored:
//
//   Grenalo partie 1
//   mode: ordinateur          (or: deux personnes)
//   commencer: non            (oui: the person moved first; always oui between two people)
//   profondeur: 8             (0 to 20)
//   difficulte: 100           (0 to 100)
//   ouverture: 3              (only when the computer opened: its pit 1 to 6)
//   coups: 2 5 1 6 3          (the moves after the opening, in order, pits 1 to 6; may be empty)
//   a retablir: 4 2           (optional: the moves to redo, in the order redo plays them)
//   fin
//
// The keys come in this order. "fin" ends the game, so a file cut short is found; after it only
// blank lines may follow, so that two games run together are not read as the first one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Columns are 0..5 here, as everywhere in the rules; the text shows them as pits 1..6.
struct tpartieEnregistree {
    bool contre_ordinateur = false;
    bool commencer = true;            // the person moved first; always true between two people
    int32_t profondeur = 0;           // 0..20
    int32_t difficulte = 100;         // 0..100
    std::optional<uint8_t> ouverture; // the computer's opening, when it opened
    std::vector<uint8_t> coups;       // every move after the opening, in order
    std::vector<uint8_t> a_retablir;  // the moves that can be played again, the next one first
    bool operator==(const tpartieEnregistree&) const = default;
};

// What is wrong with a file: the line (1 for the first, 0 when the whole file is at fault) and a
// French sentence of what is wrong there.
struct terreurFichier {
    int32_t ligne = 0;
    std::string texte;
    bool operator==(const terreurFichier&) const = default;
};

constexpr int32_t version_fichier = 1;
constexpr std::size_t taille_max_fichier = std::size_t(1) << 20;
constexpr std::string_view extension_fichier = ".grenalo";
// Far above any game played (a person's runs to a few hundred moves): a valid but absurd file
// would freeze the window while its moves are played again.
constexpr std::size_t nb_coups_max_fichier = 10000; // its message writes it out

// The refusal of a file larger than taille_max_fichier, for a reader that sees the size first.
terreurFichier fichierTropGrand();

// What was read, as a message quotes it: cut after 40 characters ("…"), a control or invisible
// character by its code ("[U+202E]"), a byte of no UTF-8 character by its value ("[0xFF]"), so
// that a quoted text can neither flood a terminal nor drive it, nor hide or reorder the words.
std::string extraitLisible(std::string_view s);

std::string ecrirePartie(const tpartieEnregistree& partie);

// Accepts a game whose every move, the moves to redo included, is allowed when it comes; only
// the last of them may end the game (an emptied row, or boards that repeat): a finished game is
// read to be reviewed.
std::variant<tpartieEnregistree, terreurFichier> lirePartie(std::string_view octets);
