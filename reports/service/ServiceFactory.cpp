// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServiceFactory.h"

#include "ComponentFactory.h"

namespace prs {

// Returns one static factory, built at the first call and shared afterwards.
pelk::ComponentFactory &ServiceFactory()
{
    static pelk::ComponentFactory instance;
    return instance;
}

} // namespace prs
