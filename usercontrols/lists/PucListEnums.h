// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

// Enumerations of the case and contact lists that windows of the other deliverables use. The values are
// part of the lists' interface and never change.

// Which contacts a contact list shows; its columns and contact-kind texts follow (PucContactList).
enum PCL_CONTACT_LIST_STYLE_ENUM : qint32 {
    PCLS_COMPANY_ONLY = 1,
    PCLS_PERSON_ONLY = 2,
    PCLS_BOTH = 3,
    PCLS_EMPLOYEE = 4,
};

// The items of a list's row menu, as RowContextMenuClicked names them.
enum PCL_CONTEXT_MENU_ID_ENUM : qint32 {
    PCMI_SENDEMAIL = 1,
    PCMI_SENDSMS = 2,
    PCMI_VIEW = 3,
};
