// The two faces the windows are drawn with, at a height in pixels. Where Comic Sans MS or Tahoma
// is missing, the nearest free face stands in: Comic Neue, and the Tahoma that Wine ships (which
// Debian installs outside the fonts the system lists) or else DejaVu Sans.
#pragma once

#include <QFont>

QFont policeComic(int pixels);
QFont policeTahoma(int pixels);
