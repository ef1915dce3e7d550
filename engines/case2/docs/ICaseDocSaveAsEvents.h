// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocDialogEvents.h"

// What the save-as dialog "卷宗文档另存为" asks its owner besides the case document dialogs' events
// (the next number, and the add event with the new document's row, which comes back as stored).
class ICaseDocSaveAsEvents : public ICaseDocDialogEvents
{
public:
    // The source document by sDocGUID, or by the number sDocID when the GUID is blank, as the current
    // user may read it; both come back set from the document found, with its row in sDataXml.
    virtual void RetrieveCaseDocDataAction(QString &sDocGUID, QString &sDocID, QString &sDataXml,
                                           QString &sErrMsg) = 0;
};
