// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace pelk {
class Error;
}

// The error holder every class owns: filled when one of the owner's operations fails, read afterwards
// through the owner's GetLastError and RaiseLastError. Number 0 means no error is stored; -1 marks an
// internal error whose text is shown without a number.
class PELK_COMMON_UTILITY_EXPORT PcuErrObject
{
public:
    PcuErrObject();

    qint32 Number() const;
    QString Description() const;
    QVariant Source() const;

    // The message box of GetErrorMsg (error icon, OK, no caption of its own); nothing when number is 0.
    void ShowError() const;
    // Stores the record's five facts, its own source included; nullptr takes the current error.
    void SetError(const pelk::Error *cErrObj = nullptr);
    // Stores the given facts after Clear; without vSource the default source is the source.
    void SetError2(qint32 nNumber, const QString &sMsg, const QString &sHelpFile = {},
                   const QVariant &vHelpContext = {}, const QVariant *vSource = nullptr);
    // Empty for 0, the description alone for -1, for the schema's state (SchemaChanged) and for the
    // user's cancellation (pelk::isWorkCancelled), else the description followed by "(ERR#: n)".
    QString GetErrorMsg() const;
    // The message of an error number and description as GetErrorMsg gives it.
    static QString ErrorMessage(qint32 nNumber, const QString &sDescription);
    // Empties the object; the default source stays.
    void Clear();
    // False when number is 0; otherwise throws the stored error with the source of the current error.
    bool Raise() const;
    // sErrDescPrefix is accepted for the callers' sake; descriptions are always stored as passed.
    void SetDefaultErrorInfo(const QVariant &DefSource, const QString &sErrDescPrefix = {});

private:
    qint32 m_number = 0;
    QString m_description;
    QVariant m_source;
    QString m_helpFile;
    QVariant m_helpContext;
    QVariant m_defaultSource;
};
