// French sets a space before : ; ! ? and inside « », and a line must never break there: the
// colon would start a line alone. The prose the program writes for the help (the rules window,
// the about box) is typed with plain spaces, easy to read and to edit here, and goes through
// espacesInsecables before it is shown. The game's own messages and labels, when the help quotes
// them, keep their words and their characters: citer puts them between the marks afterwards, and
// only their spaces before ! or ? become non-breaking, so that the mark never starts a line.
#pragma once

#include <QString>

// The plain space before : ; ! ? », after « and between a number and % made non-breaking
// (U+00A0).
QString espacesInsecables(const QString& texte);

// « texte », the marks held to the text by non-breaking spaces; in the text, only the spaces before
// punctuation made non-breaking.
QString citer(const QString& texte);
