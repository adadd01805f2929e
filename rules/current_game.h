// The owner of the game being played. The start window's choices, a new game, every move of either
// player (the person's click or key, the computer's answer), and taking moves back and playing them
// again all go through these functions, so a move is played, recorded and judged in one place; the
// windows and the computer only read the game's state.
#pragma once

#include "rules/game_file.h"
#include "rules/replay.h"
#include "rules/state.h"

#include <cstdint>
#include <optional>
#include <vector>

// The start window's buttons: the mode, who starts and the depth; bas always starts between two
// people, and against the computer the person plays bas and the computer haut. The depth also
// serves the hints, in both modes.
void choisirDeuxPersonnes(bool commencer_coche, int32_t prof);
void choisirContreOrdinateur(bool commencer_coche, int32_t prof);
void choisirDifficulte(int32_t pourcentage);
// The same choices again, for a new game like the last one: the same side moves first.
void reprendreLesMemesChoix();

// A new game: 4 seeds in every pit, scores 0, no last move, an empty history and nothing to take
// back; the player to move stays the one the start window chose.
void preparerPartie();

// Gives the turn to a player, as the computer's turn does when it starts.
void donnerLaMain(int32_t qui);

// Whether the player to move may play that column now.
bool coupPermis(int colonne);

// Plays an allowed column for the player to move: the position, the last-move mark, the turn and
// the history change, the move is kept to be taken back, and what could be played again is
// forgotten.
tsuite jouerCoup(uint8_t colonne);

// The computer's opening move is neither marked nor kept in the history, and never taken back;
// only its column is kept, for saving the game.
void oublierOuverture();

// Taking back the last move, and playing again the last move taken back, exactly as it was played.
bool peutAnnuler();
bool peutRetablir();
void annulerCoup();
tsuite retablirCoup();
// The player whose move retablirCoup would play.
int32_t joueurARetablir();
// This game's moves that can be taken back, oldest first, and the moves taken back, the next to
// play again last.
const std::vector<tcoupJoue>& coupsJoues();
const std::vector<tcoupJoue>& coupsARetablir();
// The column the computer opened this game with; nothing when it did not open.
std::optional<uint8_t> ouvertureJouee();

// A turn taken back and played again: one move between two people; against the computer, back to
// the person's previous turn (the person's move and the computer's answer), and forward through
// the person's move and the answer the computer gave, when it had given one. A turn can be taken
// back whenever a move can (peutAnnuler): the computer's opening is never kept.
void annulerTour();
tsuite retablirTour();

// Ends the game as a move left it: tells of the repetition when the boards cycled, then collects
// the seeds, announces the result and goes back to the start window.
void terminerPartieApres(tsuite suite);

// The game being played, as a file records it; nothing when there is no game to keep: none set
// up, the computer's opening still to come, or the game over.
std::optional<tpartieEnregistree> partieEnCours();
// The same whether the game goes on or its last move ended it, the seeds not yet collected: the
// record of a finished game, kept to be reviewed.
std::optional<tpartieEnregistree> partieJouee();

// Sets up the game a record describes, exactly as it was played: the settings, the opening, every
// move, and the moves to redo played and taken back, so that the position, the marks, the history,
// undo and redo all come back. Only for a record that lirePartie accepted.
void chargerPartie(const tpartieEnregistree& partie);
