// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

// The set-up program's error holder. It behaves as PcuErrObject but in three points: a description is
// stored behind the prefix of SetDefaultErrorInfo, SetError always takes the error being handled, and
// Raise gives the holder's own source. Its message boxes carry the program's title.
class QcuErrObject
{
public:
    QcuErrObject();

    qint32 Number() const;
    QString Description() const;
    QVariant Source() const;

    // An error box with GetErrorMsg() when an error is stored.
    void ShowError() const;
    // Stores the error being handled; the argument is not read.
    void SetError(const void *cErrObj = nullptr);
    // "" for 0, the description for -1, else the description and "(ERR#: n)".
    QString GetErrorMsg() const;
    void Clear();
    // Throws the stored error with the stored source; false and nothing thrown when none is stored.
    bool Raise() const;
    void SetDefaultErrorInfo(const QVariant &DefSource, const QString &sErrDescPrefix = {});

private:
    qint32 m_number = 0;
    QString m_description;
    QVariant m_source;
    QString m_helpFile;
    QString m_helpContext;
    QString m_prefix;
    QVariant m_defaultSource;
};
