// Closing a game: each player collects the seeds left on their own row, the board is emptied and
// shown, and the result is announced once.
#pragma once

void messageFin();

// messageFin, then back from the board window to the start window: how every caller ends a game.
void terminerPartie();
