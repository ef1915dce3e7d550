// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelk {
class ComponentFactory;
}

namespace prs {

// The one factory through which the service's viewers make report and chart modules from the
// installation's plugins, as the host does; the plugins are looked up once for both.
pelk::ComponentFactory &ServiceFactory();

} // namespace prs
