// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorSession.h"

namespace pelk::office {

IEditorSession::~IEditorSession() = default;

} // namespace pelk::office
