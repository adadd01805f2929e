// The window icon, drawn rather than read from grenalo.svg: Qt's SVG image plugin is not always
// installed, and the shapes are few. The desktop entry uses the SVG.
#pragma once

#include <QIcon>

QIcon iconeGrenalo();
