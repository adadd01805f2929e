#include "rules/state.h"

void reinitialiserEtat() {
    etat_interne::etat = {};
}
