// The first window the program shows, once both exist: the start window, a demonstration, or a
// saved game named on the command line, opened exactly as "Ouvrir une partie…" opens a chosen
// file, so that a file refused is told over the start window.
#pragma once

#include "windows/program/command_line.h"

class TForm1;
class tprogramme;

void demarrer(tprogramme& programme, TForm1& Form1, const tdepart& depart);
