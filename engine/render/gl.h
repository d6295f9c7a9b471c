// The GL entry points, loaded by libepoxy (desktop GL 3.3 core or GL ES 3.0, whichever context is current).
#pragma once

#include <epoxy/gl.h>
