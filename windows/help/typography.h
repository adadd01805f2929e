// French sets a space before : ; ! ? and inside « », and a line must never break there: the
// colon would start a line alone. The prose the program writes for the help (the rules window,
// the about box) is typed with plain spaces, easy to read and to edit here, and goes through
// espacesInsecables before it is shown. The game's own messages and labels, when the help quotes
// them, are shown exactly as the windows show them: citer puts them between the marks afterwards,
// so that they keep their bytes.
#pragma once

#include <QString>

// The plain space before : ; ! ? », after « and between a number and % made non-breaking
// (U+00A0).
QString espacesInsecables(const QString& texte);

// « texte », the marks held to the text by non-breaking spaces, the text itself untouched.
QString citer(const QString& texte);
