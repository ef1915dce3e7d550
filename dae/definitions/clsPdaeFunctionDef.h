// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "PdaeColumnDataItems.h"
#include "PdaeFunctionCall.h"
#include "PdaeStatementScanner.h"
#include "clsPdaeErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace pelk::xml {
class Node;
}

// One named database function, read from a "functiondef" element: its typed parameters ("paramdef"
// children) and its body, a call of a built-in function whose parameters hold %name% placeholders.
//
// Compiling a caller's call rewrites that call in place into a call of the built-in. The statements
// ("sql", "sqlcount", every "csql") never receive a value as text: each placeholder standing as a whole
// quoted literal, or bare for a number or date, becomes a marker $k with the caller's value bound,
// typed by its definition; a "csql" placeholder naming a "refcols" column becomes a marker that the
// complex read binds from the parent record. Placements that could not be bound are refused when the
// definition is read. Other template values (file and column names, data-block columns) receive the
// values as text in one pass, never scanning a substituted value again. A definition may hold further
// bodies chosen by one parameter's value ("when" and "is" on the "function" element); the plain body
// serves every other value.
class PELK_DAE_EXPORT clsPdaeFunctionDef
{
public:
    clsPdaeFunctionDef();
    ~clsPdaeFunctionDef();
    clsPdaeFunctionDef(const clsPdaeFunctionDef &) = delete;
    clsPdaeFunctionDef &operator=(const clsPdaeFunctionDef &) = delete;

    // The built-in's name as the body gives it; empty before a successful Parse.
    QString FunctionBase() const;
    void Reset();
    void RaiseLastError() const;
    QString GetLastError() const;
    QString FunctionName() const;
    // The body element's XML text.
    QString FunctionBody() const;
    qint32 ParamCount() const;
    // Marked private="1": the engine runs it only for the callers that hold the engine itself.
    bool IsPrivate() const;
    // Marked plan="generic": the plans of its statements do not depend on the values, so a backend
    // that keeps a statement's plan plans them once for any values.
    bool GenericPlan() const;
    // The column names of the body's data block of that name (ASCII case ignored), in order; empty
    // when the body has no such block.
    QStringList DeclaredColumns(const QString &sBlock) const;

    // Reads one definition element; meant for a new instance. False with the reason recorded, the
    // instance then empty.
    bool Parse(const QString &sFuncDef);
    // The same for an element already read, which may stand inside a larger document.
    bool ParseElement(const pelk::xml::Node &cElement);

    // Checks the call against the definition (name without regard to case, no built-in input the
    // definition does not declare, every parameter present and of its type) and rewrites it into the
    // compiled call of the built-in, keeping its FunctionGUID. On false the call is partly rewritten
    // and is to be discarded; the definition never changes.
    bool CompileFunction(PdaeFunctionCall &cXmlUserFuncCall);

private:
    // A body the definition chooses when one parameter has one value ("when" and "is" on its
    // "function" element); a call matching none runs the plain body.
    struct Choice
    {
        QString param; // normal name of a declared parameter
        QString value; // compared exactly
        std::unique_ptr<PdaeFunctionCall> body;
    };

    void CheckStatements(const PdaeFunctionCall &body) const;

    QString m_functionName;
    QString m_functionBody;
    bool m_private = false;
    bool m_genericPlan = false;
    PdaeColumnDataItems m_paramDefs;
    PdaeFunctionCall m_body;
    std::vector<Choice> m_choices;
    clsPdaeErrObject m_err;
    // A statement as scanned: the parameter's name and text, its placeholders and its text with them
    // replaced by markers in order.
    struct Scanned
    {
        QString name;
        QString text;
        QList<PdaeStatementScanner::Placeholder> placeholders;
        QString markerText;
    };
    // The statements compiled so far: a definition's own statements are scanned and marked once, not
    // on every call. A call carries the definition's own text, shared with the one kept here, so it is
    // found by its characters' address before the text is compared.
    mutable std::mutex m_scanLock;
    mutable std::vector<Scanned> m_scans;
};
