// The keys that play a pit: 1 to 6 of the top row, also on a French keyboard where, unshifted,
// they type & é " ' ( -, and of the keypad, for columns 0 to 5 left to right.
#pragma once

#include <optional>

class QKeyEvent;

std::optional<int> colonneDeTouche(const QKeyEvent& touche);
