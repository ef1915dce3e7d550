// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "clsPdaeErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class PdaeFunctionCall;
class clsPdaeFunctionDef;

namespace pelk::xml {
class Document;
class Node;
}

// The engine's named database functions: definitions loaded from function-definition files (a root
// element with "functiondef" children), kept in load order, found by name without regard to ASCII
// case, and compiled onto the thirteen built-in functions. Loading writes a report with one line per definition
// and a summary; a broken definition is reported and skipped, the others load.
class PELK_DAE_EXPORT clsPdaeFunctionDefLibrary
{
public:
    clsPdaeFunctionDefLibrary();
    ~clsPdaeFunctionDefLibrary();
    clsPdaeFunctionDefLibrary(const clsPdaeFunctionDefLibrary &) = delete;
    clsPdaeFunctionDefLibrary &operator=(const clsPdaeFunctionDefLibrary &) = delete;

    // Whether the name is one of the built-in functions ("public.getdata" ...), ASCII case ignored.
    bool IsBuildInFunction(const QString &sFuncName) const;

    // A definition file read and its definitions parsed, apart from any library: several files may
    // be prepared at once, each on a thread of its own. LoadPreparedFunctionDefs then loads it as
    // LoadFunctionDefs loads the file, with the same report and errors.
    struct PreparedFunctionDefs
    {
        struct Item
        {
            QString name;
            std::shared_ptr<clsPdaeFunctionDef> def;
            std::exception_ptr error;
        };
        // Why the file as a whole did not load; null when it did.
        std::exception_ptr error;
        std::vector<Item> items;
    };
    static PreparedFunctionDefs PrepareFunctionDefs(const QString &sFuncDefFile);
    // One of nParts parts of a file (nPart from 0), so that a large file is parsed on several
    // threads: each reads the file and parses its share of the definitions, in their order. The
    // parts joined in their order (JoinParts) are what PrepareFunctionDefs prepares of the file.
    static PreparedFunctionDefs PrepareFunctionDefs(const QString &sFuncDefFile, qsizetype nPart, qsizetype nParts);
    // The parts of one file, in their order, as one; the whole file's fault when a part has one.
    static PreparedFunctionDefs JoinParts(std::vector<PreparedFunctionDefs> &&cParts);

    // Load every definition of a file or text. The report is written whether or not the load
    // succeeds; definitions that fail do not fail the load, a missing or malformed file does.
    bool LoadFunctionDefs(const QString &sFuncDefFile, QString &sFuncDefLoadResult);
    bool LoadFunctionDefsXml(const QString &sXmlFuncDefs, QString &sFuncDefLoadResult);
    bool LoadPreparedFunctionDefs(PreparedFunctionDefs &&cPrepared, QString &sFuncDefLoadResult);
    // Loads one "functiondef" element, replacing a definition of the same name; sFuncDefLoadResult
    // receives "Success. (n parameters)", "Updated. (n parameters)" or "Failed. (reason)".
    std::shared_ptr<clsPdaeFunctionDef> LoadFunctionDefXml(const QString &sXmlFunctionDef,
                                                            QString &sFuncDefLoadResult);

    bool IsFunctionDefined(const QString &sFunctionName) const;
    // Compiles the call in place with the definition of its name (ASCII case ignored).
    bool CompileFunction(PdaeFunctionCall &cXmlFuncCall);
    std::shared_ptr<clsPdaeFunctionDef> GetItemByName(const QString &sFunctionName) const;
    bool RemoveItem(const QString &sFunctionName);
    void RemoveAllItems();
    void Reset();

    void RaiseLastError() const;
    QString GetLastError() const;

private:
    // The definitions of part nPart of nParts of the document's (all of them in one part), in order.
    static void PrepareNodes(const pelk::xml::Document &doc, PreparedFunctionDefs &cPrepared, qsizetype nPart = 0,
                             qsizetype nParts = 1);
    // Adds the definition fnParsed answers (or throws, reported as the definition's failure).
    std::shared_ptr<clsPdaeFunctionDef> AddFunctionDef(const std::function<std::shared_ptr<clsPdaeFunctionDef>()> &fnParsed,
                                                       QString &sFuncDefLoadResult);
    qsizetype IndexOf(const QString &sFunctionName) const;

    std::vector<std::shared_ptr<clsPdaeFunctionDef>> m_defs;
    // The same definitions by normal name: every call looks its definition up.
    QHash<QString, std::shared_ptr<clsPdaeFunctionDef>> m_byName;
    clsPdaeErrObject m_err;
    QStringList m_builtIns;
};
