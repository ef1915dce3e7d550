// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace pelk {
class Error;
}

namespace pdae {
// The engine library's product name: the default source its classes give their error objects.
PELK_DAE_EXPORT QString ProductName();
} // namespace pdae

// Error holder of the engine's classes. Unlike the common utilities' holder it keeps its owner's
// class name as a prefix of every description it records, so an error passed on from class to class
// (Raise, then SetError in the next owner) collects one prefix per class, and every non-zero number,
// -1 included, is shown in the message. The user's cancellation (pelk::isWorkCancelled) and a
// statement that met the schema being changed (SchemaChanged) are the exceptions: each stays its
// sentence alone, its number kept for callers that test it.
class PELK_DAE_EXPORT clsPdaeErrObject
{
public:
    clsPdaeErrObject();
    ~clsPdaeErrObject();

    qint32 Number() const;
    QString Description() const;
    QVariant Source() const;

    // Shows GetErrorMsg in an error message box with an OK button; nothing when no error is held.
    void ShowError() const;

    // Records cErrObj, or the error being handled when none is given, with its own source (empty
    // included) and its help context as decimal text.
    void SetError(const pelk::Error *cErrObj = nullptr);
    // Clears, then records the error; the description gets the prefix, a missing source becomes the
    // default source.
    void SetError2(qint32 nNumber, const QString &sMsg, const QString &sHelpContext = {},
                   const QString &sHelpFile = {}, const QVariant *vSource = nullptr);

    // Empty when no error is held; otherwise the description followed by "(ERR#: n)".
    QString GetErrorMsg() const;

    // Forgets the error; default source and prefix stay.
    void Clear();

    // False when no error is held; otherwise throws pelk::Error with the stored facts.
    bool Raise() const;

    // The default source for SetError2, and the prefix (followed by ":") of every description.
    void SetDefaultErrorInfo(const QVariant &DefSource, const QString &sErrDescPrefix = {});

private:
    qint32 m_number = 0;
    QString m_description;
    QVariant m_source;
    QString m_helpFile;
    QString m_helpContext;
    QVariant m_defaultSource;
    QString m_descPrefix;
};
