// The window icon, drawn at start-up from the same drawing as the desktop's icon files
// (icon_drawing.h) rather than read from them: the program then needs neither Qt's SVG image
// plugin nor the files to be installed.
#pragma once

#include <QIcon>

QIcon iconeGrenalo();
