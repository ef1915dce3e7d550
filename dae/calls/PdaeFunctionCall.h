// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "PdaeColumnDataItems.h"
#include "PdaeEnums.h"
#include "clsPdaeErrObject.h"

#include "DbStatement.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

class clsPdaeFunctionDef;
class PdaeCallTextReader;

namespace pelk::xml {
class Document;
class Node;
} // namespace pelk::xml

// One call of a database function: its name, the caller's tag (FunctionGUID), ordered simple
// parameters and ordered data blocks (column lists whose Tag is the block name). Names may repeat;
// look-ups take the first match at or after a 1-based position, without regard to ASCII case. Names
// follow the one name rule (pelk::name): a call read from text whose function, parameter, block or
// column name is no name is refused, and in look-ups such text matches nothing.
//
// Its text form (FunctionCallXml) is a "function" element with "name" and "guid", one "param" per
// simple parameter (name, value, type when not data, extra) and one "param" per data block holding
// one "col" per column. Saving a call without a tag gives it a new one (32 hexadecimal digits).
//
// A call compiled from a function definition also carries the compiled form of its statement
// parameters ("sql", "sqlcount", "csql"): text with markers $1..$n and the values bound to them. That
// form lives only in memory: the XML and GetParamByName show the marker text, never a value.
//
// Operations record failures in the error object and report them by their result; only
// RaiseLastError and the unguarded block look-ups (a start position below 1) throw.
class PELK_DAE_EXPORT PdaeFunctionCall
{
public:
    // A marker of a child statement of a complex read that takes its value from the parent record.
    struct ParentRef
    {
        qint32 Marker = 0;     // k of $k; Statement.values[k - 1] is null until the read binds it
        QString Name;          // the placeholder's name: a column of the call's "refcols" block
        QString ParentField;   // that column's value: the parent record's field to bind
        bool Quoted = false;   // stood as a whole quoted literal ('%name%') rather than bare
    };

    // A statement parameter as it runs. A call that was not compiled has its text as given and no
    // values.
    struct CompiledStatement
    {
        pelk::db::Statement Statement;
        QList<ParentRef> ParentRefs;
    };

    PdaeFunctionCall();
    ~PdaeFunctionCall();
    PdaeFunctionCall(const PdaeFunctionCall &) = delete;
    PdaeFunctionCall &operator=(const PdaeFunctionCall &) = delete;

    // Replaces the content by the call read from FunctionCallXml. Text that is no XML leaves the call
    // as it was; a document that cannot be read, or that gives a name that is no name, leaves it empty.
    bool Parse(const QString &sXmlFuncCall);
    // False, with the reason recorded, when the function, a parameter, a block or a column has a name
    // (blanks around it ignored) that is no name; empty names name nothing and pass.
    bool CheckNames() const;
    void RaiseLastError() const;
    QString GetLastError() const;
    void Reset();

    QString FunctionName() const;
    void SetFunctionName(const QString &value);
    QString FunctionGUID() const;
    void SetFunctionGUID(const QString &value);
    qint32 ParamCount() const;
    qint32 DataParamCount() const;

    // Values of all simple parameters named sParamName (ASCII case ignored, not trimmed), in list order;
    // sValueArray[i - 1] holds the i-th. The count (the array is left alone when it is 0), or -1.
    qint32 GetParamArray(const QString &sParamName, QStringList &sValueArray) const;

    bool GetParamInfo(qint32 nIndex, QString *sName = nullptr, QString *sValue = nullptr,
                      DbaeColumnTypeEnum *eType = nullptr, QString *sExtraValue = nullptr) const;
    bool GetParamInfoByName(const QString &sName, QString *sValue = nullptr, DbaeColumnTypeEnum *eType = nullptr,
                            QString *sExtraValue = nullptr, qint32 nStartIndex = 1) const;
    // Sets the value of simple parameter lIndex; false for a position out of range (error object
    // untouched).
    bool SetParam(qint32 lIndex, const QString &sNewValue);

    // Position of the first block of that name at or after nStartIndex; -1 when there is none.
    // Throws for a start below 1.
    qint32 GetDataParamIndex(const QString &sName, qint32 nStartIndex = 1) const;
    bool GetSubParamInfo(qint32 nDataParamIndex, qint32 nSubParamIndex, QString *sName = nullptr,
                         QString *sValue = nullptr, DbaeColumnTypeEnum *eType = nullptr,
                         QString *sExtraValue = nullptr) const;
    bool GetSubParamInfoByName(qint32 nDataParamIndex, const QString &sName, QString *sValue = nullptr,
                               DbaeColumnTypeEnum *eType = nullptr, QString *sExtraValue = nullptr,
                               qint32 nStartIndex = 1) const;

    // Appending; each answers the new count (the new item's position), or -1.
    qint32 AddParam(const QString &sName, const QString &sValue, DbaeColumnTypeEnum eType = DBAE_COLUMN_DATA,
                    const QString &sExtraValue = {});
    qint32 AddSubParam(qint32 nDataParamIndex, const QString &sName, const QString &sValue,
                       DbaeColumnTypeEnum eType = DBAE_COLUMN_DATA, const QString &sExtraValue = {});
    qint32 AddDataParam(const QString &sName);
    // A block read from DataRowXml (the root's "col" children with a name).
    qint32 AddDataParamXml(const QString &sDataParamXml, const QString &sDataParamName = QStringLiteral("data"));
    // A copy of cDataParam as a block named by its Tag; later changes to cDataParam do not reach the call.
    qint32 AddDataParamBlock(const PdaeColumnDataItems &cDataParam);

    // FunctionCallXml; generates FunctionGUID first when it is empty. cFuncCallXml is emptied first.
    bool Save(QString &cFuncCallXml);
    // cCopy becomes the call that Save and then Parse would make of this one (FunctionGUID generated
    // first when it is empty), without writing or reading the text. False, cCopy untouched, where only
    // the text can tell: a name that is no name, a value the text would not carry as it is, a block
    // without columns.
    bool CopyAsSaved(PdaeFunctionCall &cCopy);
    bool SaveToFile(const QString &cFuncCallFilename);

    // The block itself (changes through it change the call); null when there is none. The by-name
    // form throws for a start below 1.
    std::shared_ptr<PdaeColumnDataItems> GetDataParam(qint32 nIndex) const;
    std::shared_ptr<PdaeColumnDataItems> GetDataParamByName(const QString &sName, qint32 nStartIndex = 1) const;
    bool RemoveDataParam(qint32 nIndex);

    // Values, or the empty text when the look-up fails (the failure recorded).
    QString GetParam(qint32 nIndex) const;
    QString GetSubParam(qint32 nDataParamIndex, qint32 nIndex) const;
    QString GetSubParamByName(qint32 nDataParamIndex, const QString &sName) const;
    QString GetParamByName(const QString &sName, qint32 nStartIndex = 1) const;
    // The value of the first simple parameter named sName (trimmed, ASCII case ignored), or nothing;
    // an absent parameter is no failure, so nothing is recorded.
    std::optional<QString> FindParamValue(const QString &sName) const;
    bool ExistParam(const QString &sName) const;

    // The nIndex-th (from 1) simple parameter named sName (trimmed, ASCII case ignored) as it runs:
    // compiled, the marker text with its bound values and parent references; otherwise the value as
    // given with no values. A missing parameter gives an empty statement.
    CompiledStatement GetStatement(const QString &sName, qint32 nIndex = 1) const;

private:
    friend class clsPdaeFunctionDef;

    bool ParseXmlDoc(const pelk::xml::Document &doc);
    bool ParseElement(const pelk::xml::Node &root);
    // The same reading of a text of the plain form, without a document.
    bool ParsePlain(const PdaeCallTextReader &reader);
    qint32 AddParamItem(PdaeColumnDataItems &list, const QString &sName, const QString &sValue, qint32 eType,
                        const QString &sExtraValue);
    void SaveToXmlDoc(pelk::xml::Document &doc);
    PdaeColumnDataItemPtr FindParam(const QString &sName, qint32 nStartIndex) const;

    // The compile step stores the compiled form of simple parameter lIndex; its value becomes the
    // marker text.
    void SetCompiledStatement(qint32 lIndex, CompiledStatement compiled);

    struct Compiled
    {
        PdaeColumnDataItemPtr param;
        CompiledStatement statement;
    };

    QString m_functionName;
    QString m_functionGUID;
    PdaeColumnDataItems m_params;
    std::vector<std::shared_ptr<PdaeColumnDataItems>> m_blocks;
    std::vector<Compiled> m_compiled;
    mutable clsPdaeErrObject m_err;
};

using PdaeFunctionCallPtr = std::shared_ptr<PdaeFunctionCall>;
