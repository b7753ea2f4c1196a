// The platform API: everything a program of the simulated desktop may call.
#pragma once

#include "win16/types.h"
#include "win16/kernel.h"
#include "win16/user.h"
#include "win16/gdi.h"
#include "win16/commdlg.h"
#include "win16/resources.h"
