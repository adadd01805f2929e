// Everything the rules offer, for the computer and the windows.
#pragma once

#include "rules/board.h"
#include "rules/current_game.h"
#include "rules/end_of_game.h"
#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/perft.h"
#include "rules/platform.h"
#include "rules/repetition.h"
#include "rules/state.h"
