// SPDX-License-Identifier: GPL-3.0-or-later
// What the case document class's files share: its messages, the rows it reads and writes, the calls'
// data blocks and the temp folder's paths. Private to the class.
#pragma once

#include "PcuGeneralItems.h"
#include "PdsRightAnswer.h"
#include "PelkError.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <initializer_list>
#include <utility>

class IPdaeDataAccess;
class IPelkHost;
class PdaeTransactionBuilder;

namespace CaseDocRows {

extern const QString kGuid;
// In the words the fee, contact and case saves use.
extern const QString kDocChanged;
extern const QString kDocDeleted;
// A document stored while the connection broke before its list could follow.
extern const QString kStoredDuringOutage;
extern const QString kData;
extern const QString kFileName;
extern const QString kFileExtName;
extern const QString kDocFileGuid;
extern const QString kDocFileSet;
extern const QString kCaseGuid;
extern const QString kDocFileTypeList;
extern const QString kCaseNotFound;
extern const QString kNoCaseRight;
extern const QString kNoCaseViewRight;
extern const QString kFixedAdd;
extern const QString kFixedUpdateProps;

// The columns "case.addcasedocitem" and "case.updatecasedocitemversion" write: the engine refuses a row with
// any other, and the rows the dialogs hand over carry what the reads gave them. The author is among
// the update's: a stored author missing from the list is chosen anew at OK.
extern const QStringList kAddColumns;
extern const QStringList kUpdateColumns;

pelk::Error internalError(const QString &sText);
// The engine tells its failures as text only; they travel on as the class's own error.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine);

QString rowText(const PcuGeneralItems &cRow);
void parseRow(PcuGeneralItems &row, const QString &sRowXml);
QString rowValue(const QString &sRowXml, const QString &sName);

// A parameter list of (name, value) pairs.
class params : public PcuGeneralItems
{
public:
    params(std::initializer_list<std::pair<QString, QString>> cValues)
    {
        for (const auto &[name, value] : cValues)
            Add(name, value);
    }
};

bool sameGuid(const QString &a, const QString &b);

// The row as the data block "data" of the call being built; the columns of cFileColumns are typed
// "file", so that the engine stores the named local file's bytes.
void addRowBlock(PdaeTransactionBuilder &cTrans, const PcuGeneralItems &cRow, const QStringList &cFileColumns = {});
// The row without the columns the function does not write.
void keepColumns(PcuGeneralItems &cRow, const QStringList &cColumns);
// The file of a file row: its bytes through the engine, its size as the engine will find it.
void addFileColumns(PcuGeneralItems &cRow, const QString &sLocalFile);

// Whether the file lies inside the folder (links resolved).
bool insideFolder(const QString &sFile, const QString &sFolder);
// The temp folder with one "/" at its end.
QString folderWithSeparator(const QString &sFolder);

// The logged-on user's right on the case.
PdsRightAnswer askCaseRight(IPelkHost &cHost, IPdaeDataAccess &cEngine, const QString &sCaseGuid, const QString &sResKey);

} // namespace CaseDocRows
