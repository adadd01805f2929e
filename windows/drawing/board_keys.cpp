#include "windows/drawing/board_keys.h"

#include <QKeyEvent>

#include <array>

namespace {

// Unshifted on a French keyboard, the keys of 1 to 6 type these.
constexpr std::array<int, 6> touches_francaises = {Qt::Key_Ampersand, Qt::Key_Eacute,
                                                   Qt::Key_QuoteDbl,  Qt::Key_Apostrophe,
                                                   Qt::Key_ParenLeft, Qt::Key_Minus};

} // namespace

std::optional<int> colonneDeTouche(const QKeyEvent& touche) {
    const Qt::KeyboardModifiers autres =
        touche.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (autres != Qt::NoModifier)
        return std::nullopt;
    const int k = touche.key();
    if (k >= Qt::Key_1 && k <= Qt::Key_6)
        return k - Qt::Key_1;
    // The keypad's minus is no sixth pit.
    if (touche.modifiers() & Qt::KeypadModifier)
        return std::nullopt;
    for (int colonne = 0; colonne < int(touches_francaises.size()); ++colonne)
        if (k == touches_francaises[colonne])
            return colonne;
    return std::nullopt;
}
