// Who the program is to the desktop: its name, shown on the task bar and as the title of every
// message box, its icon, and the desktop entry that goes with it.
#pragma once

void presenterApplication();
