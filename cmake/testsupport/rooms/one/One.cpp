// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base.h"
#include "Offered.h"
#include "../two/Two.h"
