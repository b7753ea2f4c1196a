// KORVANE: the colour profile's table, one colour per window title.

#include <win16.h>

#include "korvane.h"

APCOLOR ApColor[36];
