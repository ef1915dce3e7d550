// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkDocEditHandler.h"

#include "PelkError.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

// A document-edit handler of a given type writing down what an editor asks of it, and the file as
// each save found it.
class RecordingDocEditHandler : public QObject, public IPelkDocEditHandler
{
    Q_OBJECT
    Q_INTERFACES(IPelkDocEditHandler)

public:
    RecordingDocEditHandler(QString guid, qint32 type)
        : m_guid(std::move(guid))
        , m_type(type)
    {
    }

    QString GUID() const override { return m_guid; }
    bool ExtraSaveRequired() const override { return extraSave; }
    QString GetLastError() override { return raiseError; }
    void RaiseLastError() override
    {
        // An empty text means no error, so this returns quietly. It uses the same raiseError as
        // GetLastError and does not look at refusals, so a refused save raises something only if
        // the test has set a text too.
        if (!raiseError.isEmpty())
            throw pelk::Error(-1, raiseError);
    }
    void SetHostObj(IPelkHost *) override {}
    PCL_DOC_EDIT_DOCTYPE_ENUM GetDocType() override { return PCL_DOC_EDIT_DOCTYPE_ENUM(m_type); }
    void SetOption(const QString &) override {}
    QString GetOption() override { return {}; }
    void SetDocument(QObject *cDocObj) override
    {
        calls.append(cDocObj ? QStringLiteral("SetDocument session") : QStringLiteral("SetDocument none"));
    }
    bool SaveDocument(const QString &sDocFilename, bool bUpdateNeeded) override
    {
        QFile file(sDocFilename);
        // Read before the answer is decided, so a refused save is recorded as well. A file that
        // cannot be opened gives "<missing>", which keeps it apart from an empty one.
        contents.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>"));
        calls.append(QStringLiteral("SaveDocument %1 %2").arg(sDocFilename).arg(bUpdateNeeded ? 1 : 0));
        // With refusals at 2, two saves answer false and the third true. A negative count is never
        // decremented, so it never reaches 0.
        if (refusals == 0)
            return true;
        if (refusals > 0)
            --refusals;
        return false;
    }
    void PostEditAction(const QString &sDocFilename) override
    {
        calls.append(QStringLiteral("PostEditAction ") + sDocFilename);
    }

    QStringList calls;
    // One entry for each SaveDocument call, in step with the SaveDocument entries of calls, not
    // with calls as a whole.
    QList<QByteArray> contents;
    bool extraSave = true;
    // How many SaveDocument calls answer false; below zero, every one.
    qint32 refusals = 0;
    QString raiseError;

private:
    QString m_guid;
    qint32 m_type;
};
