// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

class IPdsDataAccess;

namespace pelk::office {
class OfficeConverter;
}

// A case document whose stored file was not converted, and why; its rows are as they were.
struct DocMigrationFailure
{
    QString docId;
    QString fileName;
    QString reason;
};

// Converts the stored legacy Word and Excel files (.doc, .xls) of the case documents to .docx/.xlsx,
// once, so that the document helpers can fill them. Each document is its own transaction: the file's
// bytes, name, extension and size and the document's file name and type change together or not at all.
// A file that does not convert is listed and left as it was; the others go on.
class DocMigration
{
public:
    // workFolder must be the engine's temp folder, which the stored bytes pass through.
    DocMigration(IPdsDataAccess &engine, const pelk::office::OfficeConverter &converter, QString workFolder);

    // Throws pelk::Error when the list of legacy documents cannot be read; a failing document is only
    // listed.
    void run();

    int convertedCount() const { return m_converted; }
    const QList<DocMigrationFailure> &failures() const { return m_failures; }

private:
    struct Document;
    void convert(const Document &doc);

    IPdsDataAccess &m_engine;
    const pelk::office::OfficeConverter &m_converter;
    QString m_workFolder;
    int m_converted = 0;
    int m_sequence = 0;
    // File rows converted in this run: a second document sharing one only takes the new name.
    QSet<QString> m_convertedFiles;
    QList<DocMigrationFailure> m_failures;
};
