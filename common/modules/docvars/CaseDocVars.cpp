// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDocVars.h"

#include "ThisUtils.h"

#include "IPelkHost.h"
#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuErrObject.h"

#include "IPdaeDataAccess.h"

#include "PdsCaseViewRight.h"
#include "PdsLookupDataMgr.h"

#include "PelkConvert.h"
#include "PelkCurrency.h"
#include "PelkError.h"
#include "PelkNumberFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcDocVars, "pelk.docvars")

const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kContactNotFound = QStringLiteral("指定的联系人没有找到。");
// Names the one data block that the contact rows live in. ReadCaseContactData and dataRows have to
// load, count and read under the same name, or the rows are not found.
const QString kData = QStringLiteral("D");
const QString kCaseContactType = QStringLiteral("case_contact_type");
const QString kDisplayName = QStringLiteral("display_name");
const QString kJobTitle = QStringLiteral("job_title");

// Gives a failure raised here the Internal number; only a missing host, engine or lookup manager
// is reported as ObjectNotSet instead.
pelk::Error internalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

// The engine and the lookup manager tell their failures as text; they travel on as the caller's.
[[noreturn]] void raiseText(const QString &sText, const char *sDefault)
{
    // The default is decoded as UTF-8 because the callers pass Chinese literals. It is used just
    // when the failing object left no text, so the user does not get an empty message.
    throw internalError(sText.isEmpty() ? QString::fromUtf8(sDefault) : sText);
}

// Lets a query's parameters be written as one braced list of name and value pairs. As it derives
// from PcuGeneralItems, its address can go straight to SimpleGetDataItem.
class params : public PcuGeneralItems
{
public:
    params(std::initializer_list<std::pair<QString, QString>> cValues)
    {
        for (const auto &[name, value] : cValues)
            Add(name, value);
    }
};

// Turns the parser's false return into an exception, so the code after a call can read the row
// without a check. An empty parser message is replaced by a fixed one.
void parseRow(PcuGeneralItems &cRow, const QString &sRowXml)
{
    QString error;
    if (!cRow.Parse(sRowXml, false, {}, &error))
        throw internalError(error.isEmpty() ? QStringLiteral("Failed to load items Xml.") : error);
}

// Writes both the finished variable sets and the representative rows that ReadCaseContactData
// appends, so both share the row/col element names.
QString saveVars(const PcuGeneralItems &cVars)
{
    QString xml;
    QString error;
    if (!cVars.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &error))
        throw internalError(error);
    return xml;
}

// Blanks only, as the stored names and numbers are padded; tabs and line ends are text.
QString trimBlanks(const QString &sText)
{
    // The rest is the half-open range from..to. A text of blanks alone moves from up to to, and
    // the second loop then stops at once, which gives an empty text rather than a negative length.
    qsizetype from = 0;
    qsizetype to = sText.size();
    while (from < to && sText.at(from) == u' ')
        ++from;
    while (to > from && sText.at(to - 1) == u' ')
        --to;
    return sText.mid(from, to - from);
}

// Brings a stored code to plain decimal text before it is used as a lookup key. An empty code
// becomes "0", so it is still looked up and may have a row of its own.
QString numberKey(const QString &sText)
{
    return QString::number(ThisUtils::StrToLong(sText, 0));
}

QString joinedPhones(const PcuGeneralItems &cRow)
{
    // The blanks between the numbers stay even where a number is missing; just the outer ones go.
    // With tel_h "11", tel_o empty, tel_m "22" and tel_f empty the result is "11", two blanks,
    // "22".
    return trimBlanks(cRow.GetItemValueByName(QStringLiteral("tel_h")) + u' '
                      + cRow.GetItemValueByName(QStringLiteral("tel_o")) + u' '
                      + cRow.GetItemValueByName(QStringLiteral("tel_m")) + u' '
                      + cRow.GetItemValueByName(QStringLiteral("tel_f")));
}

// The receivable fee of the case: a share of the value in dispute, the agreed base pay, or nothing.
QString receivableText(const PcuGeneralItems &cCase)
{
    double amount = 0;
    // The percentage is stored as a whole figure, hence the division by 100: a case_value of
    // 200000 with a charge_percentage of 5 gives 10000. A charge type not listed here leaves the
    // amount at 0, so the result is a formatted zero and not an empty text.
    switch (ThisUtils::StrToLong(cCase.GetItemValueByName(QStringLiteral("charge_type")), 0)) {
    case PCCT_CASE_BIAODI:
        amount = pelk::conv::val(cCase.GetItemValueByName(QStringLiteral("case_value")))
            * pelk::conv::val(cCase.GetItemValueByName(QStringLiteral("charge_percentage"))) / 100;
        break;
    case PCCT_CASE_XIEYI:
    case PCCT_CASE_FENGXIAN:
        amount = pelk::conv::val(cCase.GetItemValueByName(QStringLiteral("charge_base_pay")));
        break;
    default:
        break;
    }
    return pelk::NumberFormat(QStringLiteral("0.00")).format(pelk::Currency::fromDouble(amount));
}

// The case's contact rows of a data block "D" text, in order.
std::vector<PcuGeneralItemsPtr> dataRows(const QString &sDataXml)
{
    PcuDataset data;
    if (!data.AddData(kData, sDataXml))
        raiseText(data.GetLastError(), "读取文档变量的数据失败。");
    std::vector<PcuGeneralItemsPtr> rows;
    const qint32 count = data.GetDataRowCount(kData);
    // Rows of the dataset are counted from 1, so the loop runs up to and including count.
    for (qint32 i = 1; i <= count; ++i) {
        PcuGeneralItemsPtr row = data.GetDataRowColItems(kData, i);
        // A row that cannot be read ends the whole call. The callers depend on this: they
        // dereference each pointer without testing it.
        if (!row)
            raiseText(data.GetLastError(), "读取文档变量的数据失败。");
        rows.push_back(std::move(row));
    }
    return rows;
}

// The first row whose contact type is the code's decimal text as it stands.
const PcuGeneralItems *firstOfType(const std::vector<PcuGeneralItemsPtr> &cRows, qint32 nType)
{
    // The comparison is on text, so a stored " 1" or "01" does not match type 1. Rows written by
    // this class have to store the type through QString::number too.
    const QString code = QString::number(nType);
    for (const PcuGeneralItemsPtr &row : cRows)
        if (row->GetItemValueByName(kCaseContactType) == code)
            return row.get();
    // The result points into cRows and is borrowed: it must not be used after the vector is gone.
    // Null means that no contact has this type, which is a normal answer.
    return nullptr;
}

// Ties a contact type to the prefix that marks its variables. The prefix ends in an underscore and
// goes into both the variable name and the placeholder, as in $VMBT_DSR_ID and %DSR_BH%.
struct Role
{
    qint32 nType;
    const char *sPrefix;
};

// The roles with variables of their own, in the order they are added.
constexpr Role kRoles[] = {
    {PCCT_CONTACT_PARTY_A, "DSR_"},        {PCCT_CONTACT_PARTY_B, "DFDSR_"},   {PCCT_CONTACT_LAWER_A, "LS_"},
    {PCCT_CONTACT_LAWER_B, "DFLS_"},       {PCCT_CONTACT_COURT, "FY_"},        {PCCT_CONTACT_JUDGE, "FG_"},
    {PCCT_CONTACT_ARBITERCOURT, "ZCJG_"},  {PCCT_CONTACT_ARBITER, "ZCY_"},     {PCCT_CONTACT_PARTY_A_JP, "DSRFR_"},
    {PCCT_CONTACT_PARTY_B_JP, "DFDSRFR_"},
};

} // namespace

// Names for one of several contacts in a document: "C1" leads to $VMBT_C1_NAME and %C1_LXRMC%. The
// kind of contact comes from the caller, and no form of address is added.
CaseDocVars::ContactNaming CaseDocVars::SlotNaming(const QString &sPrefix)
{
    return {sPrefix + u'_', sPrefix + u'_', false, false};
}

// Names for a document's single addressee: without a prefix the variables are $VMBT_NAME and
// %LXRMC%. The record itself decides between company and person, and the form of address is added.
CaseDocVars::ContactNaming CaseDocVars::RecipientNaming()
{
    return {QString(), QString(), true, true};
}

CaseDocVars::CaseDocVars(PcuErrObject &cErrO)
    : m_cErrO(cErrO)
{
}

// Has to run before the readers, as it supplies the engine and the lookup manager. Both are
// borrowed from the host and not deleted here. An object the host does not deliver stays null and
// is not reported until Engine() or Lookup() is called.
void CaseDocVars::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    // The old pointers go before the new host is asked, so a null host or a failed query cannot
    // leave objects of the former host in use.
    m_cEngine = nullptr;
    m_cLookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cEngine = qobject_cast<IPdaeDataAccess *>(object);
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookup = qobject_cast<PdsLookupDataMgr *>(object);
}

// The one way to the engine: a missing engine becomes an exception, which the public methods turn
// into false and a recorded error.
IPdaeDataAccess &CaseDocVars::Engine() const
{
    if (!m_cEngine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *m_cEngine;
}

PdsLookupDataMgr &CaseDocVars::Lookup() const
{
    if (!m_cLookup)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *m_cLookup;
}

// Has three outcomes: true with the value, false for a key without a row, and an exception for a
// list that cannot be read. On false sValue is left as it was, so a caller needing a default must
// set it.
bool CaseDocVars::LookupValue(const QString &sList, const QString &sKeyCol, const QString &sKey,
                              const QString &sValueCol, QString &sValue) const
{
    // A list that cannot be read is a failure; a key without a row is an answer (the manager records
    // both alike, so the list is read first).
    PdsLookupDataMgr &lookup = Lookup();
    QString listXml;
    if (!lookup.GetLookupDataXml(sList, listXml))
        raiseText(lookup.GetLastError(), "无法读取下拉列表的数据，请重新登录后再试。");
    const PcuGeneralItemsPtr row = lookup.QueryDataRow(listXml, sKeyCol, sKey);
    if (!row)
        return false;
    sValue = row->GetItemValueByName(sValueCol);
    return true;
}

// ---- readers ----

void CaseDocVars::ReadCaseInfo(QString &sCaseGuid, QString &sCaseID, QString &sRowXml)
{
    // Cleared first, so that a failure further down does not leave a previous case's row with the
    // caller.
    sRowXml.clear();
    IPdaeDataAccess &engine = Engine();
    // The guid wins when both keys are given; the case number is used just when the guid is empty.
    const bool byGuid = !sCaseGuid.isEmpty();
    const params p = byGuid ? params({{QStringLiteral("guid"), sCaseGuid}}) : params({{QStringLiteral("caseid"), sCaseID}});
    if (!engine.SimpleGetDataItem(byGuid ? QStringLiteral("case.getcaseinfobyguid") : QStringLiteral("case.getcaseinfobyid"),
                                  &p, sRowXml, true))
        raiseText(engine.GetLastError(), "读取数据库中的数据失败，请稍后再试。");
    // The engine reports success even if no row matches. An empty text therefore means that the
    // case does not exist, and it gets its own message.
    if (sRowXml.isEmpty())
        throw internalError(kCaseNotFound);
    PcuGeneralItems row;
    parseRow(row, sRowXml);
    // Both keys are written back from the row found, so a caller who knows one of them ends up
    // with the pair. The values passed in are lost.
    sCaseGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    sCaseID = row.GetItemValueByName(QStringLiteral("case_id"));
}

// The public getters share this shape: clear the error object, run the reader, record an exception
// and answer false. The Read methods throw instead, so that GetCaseVars can chain them under a
// single catch.
bool CaseDocVars::GetCaseInfo(QString &sCaseGuid, QString &sCaseID, QString &sRowXml)
{
    m_cErrO.Clear();
    try {
        ReadCaseInfo(sCaseGuid, sCaseID, sRowXml);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

void CaseDocVars::ReadContactItem(const QString &sContactGuid, QString &sRowXml)
{
    sRowXml.clear();
    // A blank guid is answered as not found before the engine is needed. Trimming is for this test
    // alone; the guid goes into the query as given.
    if (sContactGuid.trimmed().isEmpty())
        throw internalError(kContactNotFound);
    IPdaeDataAccess &engine = Engine();
    const QString empGuid = m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString();
    const params p({{QStringLiteral("guid"), sContactGuid}, {QStringLiteral("empguid"), empGuid}});
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getcontactitem"), &p, sRowXml, true))
        raiseText(engine.GetLastError(), "读取数据库中的数据失败，请稍后再试。");
    if (sRowXml.isEmpty())
        throw internalError(kContactNotFound);
}

bool CaseDocVars::GetContactItem(const QString &sContactGuid, QString &sRowXml)
{
    m_cErrO.Clear();
    try {
        ReadContactItem(sContactGuid, sRowXml);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// Fetches the contacts of the case and appends two rows, one for the representative of each party.
// They are appended even if the party is missing or has no representative, so the two
// representative types are present in the result.
void CaseDocVars::ReadCaseContactData(const QString &sCaseGuid, QString &sDataXml)
{
    sDataXml.clear();
    IPdaeDataAccess &engine = Engine();
    const params p({{QStringLiteral("guid"), sCaseGuid}});
    QString result;
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getcasecontactitems"), &p, result, false))
        raiseText(engine.GetLastError(), "读取数据库中的数据失败，请稍后再试。");

    PcuDataset data;
    if (!data.AddData(kData, result))
        raiseText(data.GetLastError(), "读取文档变量的数据失败。");
    // A new case may have no contact yet and still gets its documents; only a case that does not
    // exist is not found.
    if (data.GetDataRowCount(kData) <= 0) {
        // Asks for the case itself to tell an empty case from an unknown guid, since both give a
        // contact list without rows.
        QString rowXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaseinfobyguid"), &p, rowXml, true))
            raiseText(engine.GetLastError(), "读取数据库中的数据失败，请稍后再试。");
        if (rowXml.isEmpty())
            throw internalError(kCaseNotFound);
    }

    // Pairs a party's contact type with the type its representative gets, and holds the values
    // copied out of the party's row. Being copies, they outlive the rows, which are freed at the
    // end of the block below.
    struct Party
    {
        qint32 nType;
        qint32 nJpType;
        QString sJpGuid;
        QString sJpName;
        QString sJobTitle;
    };
    Party parties[] = {{PCCT_CONTACT_PARTY_A, PCCT_CONTACT_PARTY_A_JP, {}, {}, {}},
                       {PCCT_CONTACT_PARTY_B, PCCT_CONTACT_PARTY_B_JP, {}, {}, {}}};
    {
        const std::vector<PcuGeneralItemsPtr> rows = dataRows(result);
        // A party without a row keeps its empty strings. The loop further down then skips the read
        // of the representative and adds a row with blank values.
        for (Party &party : parties) {
            if (const PcuGeneralItems *row = firstOfType(rows, party.nType)) {
                party.sJpGuid = row->GetItemValueByName(QStringLiteral("juridical_person_guid"));
                party.sJpName = row->GetItemValueByName(QStringLiteral("juridical_person"));
                party.sJobTitle = row->GetItemValueByName(kJobTitle);
            }
        }
    }
    for (const Party &party : parties) {
        PcuGeneralItems row;
        QString contactXml;
        // A representative who cannot be read still gets the row, with the party's values alone;
        // the reader's error stays recorded.
        if (!party.sJpGuid.isEmpty() && GetContactItem(party.sJpGuid, contactXml))
            parseRow(row, contactXml);
        // Written after the parse, so the name and job title held in the party's row replace those
        // of the representative's own record, even with an empty text. If no record was read,
        // these three are the row's only columns.
        row.SetItemValueByNameAdd(kDisplayName, party.sJpName);
        row.SetItemValueByNameAdd(kJobTitle, party.sJobTitle);
        // Stored as plain decimal text because firstOfType compares the text exactly; GetCaseVars
        // finds the representative through this value.
        row.SetItemValueByNameAdd(kCaseContactType, QString::number(party.nJpType));
        if (!data.AddDataRow(kData, saveVars(row)))
            raiseText(data.GetLastError(), "添加文档变量失败。");
    }
    if (!data.GetData(kData, sDataXml))
        data.RaiseLastError();
}

// True does not mean that the error object is empty: a representative who could not be read may
// have left an error there. GetCaseVars clears it for its own result; a direct caller sees it.
bool CaseDocVars::GetCaseContactData(const QString &sCaseGuid, QString &sDataXml)
{
    m_cErrO.Clear();
    try {
        ReadCaseContactData(sCaseGuid, sDataXml);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool CaseDocVars::DownloadTplFile(const QString &sTplGuid, const QString &sFilename)
{
    m_cErrO.Clear();
    try {
        // The engine writes wherever it is told; a template file goes to the temp folder only.
        QString tempFolder;
        // Without a host, or with a host that names no temp folder, nothing is downloaded, as
        // there is no folder to check the target against.
        if (!m_cHostObj || !m_cHostObj->QueryData(QStringLiteral("@tempfolder"), tempFolder) || tempFolder.isEmpty())
            throw internalError(QStringLiteral("系统没有设置临时文件夹。"));
        const QString root = QFileInfo(tempFolder).canonicalFilePath();
        const QFileInfo target(sFilename);
        // The parent folder is resolved rather than the file, because canonicalFilePath gives an
        // empty text for something that does not exist, and the file normally does not exist yet.
        // Links and ".." are thereby resolved on both sides of the comparison.
        const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
        // The slash after root matters: with root /tmp/a, the folder /tmp/a/b passes while /tmp/ab
        // does not, although it begins with the same letters. A target folder that does not exist
        // resolves to an empty text and is refused.
        if (root.isEmpty() || target.fileName().isEmpty() || (folder != root && !folder.startsWith(root + u'/')))
            throw internalError(QStringLiteral("模板文件只能写入临时文件夹 - ") + sFilename);

        // An earlier file must go first. Otherwise the check for the file after the query could be
        // met by the old template although the engine wrote nothing.
        ThisUtils::DeleteFile(sFilename);
        IPdaeDataAccess &engine = Engine();
        const params p({{QStringLiteral("guid"), sTplGuid}, {QStringLiteral("file"), sFilename}});
        // The query's result is the file written to disk, so its text is not used; the existence
        // check below decides whether the template was found.
        QString ignored;
        if (!engine.SimpleGetDataItem(QStringLiteral("case.gettplfilebytplguid"), &p, ignored, false))
            raiseText(engine.GetLastError(), "读取数据库中的数据失败，请稍后再试。");
        if (!ThisUtils::FileExists(sFilename))
            throw internalError(QStringLiteral("Specified Template can't be found."));
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// ---- variables ----

void CaseDocVars::AddCaseFields(const PcuGeneralItems &cCase, PcuGeneralItems &cVars, CaseFieldSet eSet,
                                bool bFinance) const
{
    // The full set adds dealership, way of taking the case, the opposing party's role and the two
    // fee fields to what the other set has.
    const bool full = eSet == CaseFieldSet::Full;
    const auto field = [&](const char *sName) { return cCase.GetItemValueByName(QLatin1String(sName)); };
    // The placeholder travels with the variable as its type string. FillEmptyWithPlaceholders
    // later reads it from there to put it back in place of a blank value.
    const auto add = [&](const char *sSuffix, const char *sAlias, const QString &sValue) {
        cVars.Add(QStringLiteral("$VMBT_CASE_") + QLatin1String(sSuffix), sValue, QLatin1String(sAlias));
    };
    // A code without a row in its list adds no variable at all, not an empty one. An unreadable
    // list throws and ends the whole set.
    const auto addFound = [&](const char *sSuffix, const char *sAlias, const char *sList, const char *sKeyCol,
                              const QString &sKey, const char *sValueCol) {
        QString value;
        if (LookupValue(QLatin1String(sList), QLatin1String(sKeyCol), sKey, QLatin1String(sValueCol), value))
            add(sSuffix, sAlias, value);
    };

    add("ID", "%JZBH%", field("case_id"));
    add("NAME", "%JZMC%", field("case_name"));
    if (full) {
        add("DEALERSHIP", "%JZDLQX%", ThisUtils::LfToCrLf(field("dealership_values")));
        addFound("TAKE_TYPE", "%JZSAFS%", "s_s_case_take_type", "_type_", numberKey(field("take_type")), "_name_");
    }
    const qint32 caseType = ThisUtils::StrToLong(field("case_type"), 0);
    addFound("TYPE", "%JZLX%", "s_s_case_type", "_type_", QString::number(caseType), "_name_");
    // The raw code is added in any case, while the category's name follows only if the list knows
    // the code.
    add("CATEGORY_CODE", "%JZFLBMBH%", field("case_category"));
    addFound("CATEGORY", "%JZFLBM%", "s_l_case_category", "_code_", field("case_category"), "_name_");
    switch (caseType) {
    case PCTE_CASE_SUSONG:
        add("REASON", "%JZAY%", field("case_reason_note"));
        addFound("PHASE", "%JZSLJD%", "s_l_case_phase", "_type_", field("case_phase"), "_name_");
        addFound("ROLE", "%JZDSRJS%", "s_l_case_role_type", "_type_", field("case_role"), "_name_");
        if (full)
            add("ROLE_OPPOSING", "%JZDFDSRJS%", field("case_role_opposing_name"));
        break;
    case PCTE_CASE_FEISUSONG:
        // Both kinds of case fill the same variable and placeholder but take the name from lists
        // of their own, so one template can serve both. A case has one type, hence the variable is
        // added at most once.
        addFound("BIZTYPE", "%JZYWLX%", "s_l_case_biztype_fs", "_guid_", field("case_reason_guid"), "_name_");
        break;
    case PCTE_CASE_ZHONGCAI:
        addFound("BIZTYPE", "%JZYWLX%", "s_l_case_biztype_zc", "_guid_", field("case_reason_guid"), "_name_");
        break;
    default:
        break;
    }
    addFound("CHARGE_TYPE", "%JZSFLX%", "s_s_case_charge_type", "_type_", numberKey(field("charge_type")), "_name_");
    if (full) {
        // The fees are for those who may see them: for anyone else the document keeps the placeholders.
        add("RECEIVABLE", "%JZYSFY%", bFinance ? receivableText(cCase) : QStringLiteral("%JZYSFY%"));
        add("CHARGE_AGREEMENT", "%JZSFBZ%", bFinance ? field("CHARGE_AGREEMENT") : QStringLiteral("%JZSFBZ%"));
    }
    addFound("SFB_CATEGORY", "%JZSFBFL%", "s_s_case_sfb_category", "_guid_", field("sfb_category_guid"), "_desc_");
}

// Adds the full set of variables for one role, including those without a value. For a company
// GetContactBriefInfo returns at once, so gender and INFO are added with empty texts.
void CaseDocVars::AddRoleVars(const PcuGeneralItems &cContact, const QString &sPrefix, PcuGeneralItems &cVars)
{
    QString gender;
    QString nation;
    QString ethnicGroup;
    const QString brief = GetContactBriefInfo(cContact, gender, nation, ethnicGroup);
    const auto add = [&](const char *sSuffix, const QString &sAlias, const QString &sValue) {
        cVars.Add(QStringLiteral("$VMBT_") + sPrefix + QLatin1String(sSuffix), sValue, sAlias);
    };
    const auto alias = [&](const char *sTail) -> QString { return u'%' + sPrefix + QLatin1String(sTail); };
    const auto col = [&](const char *sName) { return cContact.GetItemValueByName(QLatin1String(sName)); };
    // The name does not follow the pattern of the others: for the prefix "DSR_" its placeholder is
    // %JZ_DSR_%, while the number's is %DSR_BH%. VarNotes builds the name's placeholder in the
    // same special way.
    add("NAME", QStringLiteral("%JZ_") + sPrefix + u'%', col("display_name"));
    add("ID", alias("BH%"), col("contact_id"));
    add("GENDER", alias("XB%"), gender);
    add("INFO", alias("JMXX%"), brief);
    add("TEL", alias("DHHM%"), joinedPhones(cContact));
    add("TELH", alias("JTHM%"), col("tel_h"));
    add("TELO", alias("DWHM%"), col("tel_o"));
    add("TELM", alias("SJHM%"), col("tel_m"));
    add("TELF", alias("CZHM%"), col("tel_f"));
    add("EMAIL", alias("DZXX%"), col("email"));
    add("ADDR", alias("DZ%"), col("address"));
    add("ZIPCODE", alias("YB%"), col("zipcode"));
    add("JP", alias("FRDB%"), col("juridical_person"));
    add("COMPANY", alias("GZDW%"), col("company_name"));
    add("JOBTITLE", alias("ZW%"), col("job_title"));
}

// Reads the case, then its contacts, and builds the variables from both. sVarsXml is assigned in
// the last step alone, so on failure it keeps what the caller passed in.
bool CaseDocVars::GetCaseVars(const QString &sCaseGuid, QString &sVarsXml, CaseFieldSet eSet)
{
    m_cErrO.Clear();
    try {
        // A copy, because ReadCaseInfo writes the guid of the row it found back into its argument.
        // The steps below go on with that value.
        QString caseGuid = sCaseGuid;
        QString caseID;
        QString caseXml;
        ReadCaseInfo(caseGuid, caseID, caseXml);
        QString contactXml;
        ReadCaseContactData(caseGuid, contactXml);
        // The representatives' rows are built also when one cannot be read; that error is no
        // failure of the case set.
        m_cErrO.Clear();

        PcuGeneralItems caseRow;
        parseRow(caseRow, caseXml);
        const std::vector<PcuGeneralItemsPtr> rows = dataRows(contactXml);
        PcuGeneralItems vars;
        bool finance = false;
        // The right to see the fees is asked for the full set alone, as the other set has no fee
        // fields. Without a host the question is put with an empty user guid.
        if (eSet == CaseFieldSet::Full) {
            QString userGuid;
            if (m_cHostObj)
                m_cHostObj->QueryData(QStringLiteral("@userguid"), userGuid);
            finance = PdsCaseViewRight::AskCaseRight(&Engine(), userGuid, caseGuid, QStringLiteral("case.trans.view"))
                          .Granted();
        }
        AddCaseFields(caseRow, vars, eSet, finance);
        // The first contact of a type stands for its role; further ones get no variables. A role
        // without a contact gets none either, so its placeholders are not in the set.
        for (const Role &role : kRoles)
            if (const PcuGeneralItems *row = firstOfType(rows, role.nType))
                AddRoleVars(*row, QLatin1String(role.sPrefix), vars);

        // Read tolerantly: a type that is no number is no co-handling lawyer.
        QString assistants;
        // In contrast to the roles above, every matching contact counts here. Each name gets a
        // leading blank, so two names give " 王五 赵六", the form that VarNotes shows as its example.
        for (const PcuGeneralItemsPtr &row : rows) {
            const qint32 type = ThisUtils::StrToLong(row->GetItemValueByName(kCaseContactType), 0);
            if (type == PCCT_CONTACT_LAWER_A_EXTRA || type == PCCT_CONTACT_ASSISTANT)
                assistants += u' ' + trimBlanks(row->GetItemValueByName(kDisplayName));
        }
        // Added even when there is nobody to name, so that the placeholder can still be put back
        // for an empty list.
        vars.Add(QStringLiteral("$VMBT_LAWER_ASSISTANT"), assistants, QStringLiteral("%JZ_XBLS%"));

        sVarsXml = saveVars(vars);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

// Builds the one-line description of a person and hands back its parts. A company gives an empty
// text and leaves the three output arguments untouched, so callers pass in fresh strings.
QString CaseDocVars::GetContactBriefInfo(const PcuGeneralItems &cContact, QString &sGender, QString &sNation,
                                         QString &sEthnicGroup)
{
    const auto col = [&](const char *sName) { return cContact.GetItemValueByName(QLatin1String(sName)); };
    if (ThisUtils::StrToLong(col("company_flag"), 0) != 0)
        return {};

    QDate birthday;
    if (const auto when = pelk::conv::toDateTime(col("birthday")))
        birthday = when->date();
    if (!LookupValue(QStringLiteral("s_s_contact_gender"), QStringLiteral("_type_"), numberKey(col("gender")),
                     QStringLiteral("_desc_"), sGender))
        sGender = QStringLiteral("未知");
    // Mind the columns: the contact's "nationality" leads to the ethnic group, while its "nation",
    // read below, leads to the country.
    if (!LookupValue(QStringLiteral("s_s_nationality"), QStringLiteral("_type_"), numberKey(col("nationality")),
                     QStringLiteral("_desc_"), sEthnicGroup))
        sEthnicGroup = QStringLiteral("未知");
    // Taken into a local first because the word for China is cut out of it. "中国" becomes empty,
    // and the part about citizenship is then left out of the text. There is no default here: an
    // unknown code leaves sNation as passed in.
    QString nation;
    if (LookupValue(QStringLiteral("s_s_nation"), QStringLiteral("_type_"), numberKey(col("nation")),
                    QStringLiteral("_name_"), nation))
        sNation = nation.remove(QStringLiteral("中国"));

    QString brief = col("display_name") + QStringLiteral("，性别：") + sGender + QStringLiteral("，");
    if (!sNation.isEmpty())
        brief += sNation + QStringLiteral("籍，");
    if (!sEthnicGroup.isEmpty())
        brief += QStringLiteral("民族：") + sEthnicGroup;
    // Both an unreadable birthday, which leaves the date invalid, and the zero date count as not
    // given. The text then ends in a blank space where the age would stand.
    if (birthday.isValid() && birthday != pelk::conv::zeroDate()) {
        // Completed years: the birthday of this year counts once it has come.
        const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
        // Example: born on 2000-06-15, the difference in 2024 is 24. On 2024-06-14 the birthday is
        // still to come and the age is 23; a day later it stays 24. m_today replaces the system
        // date when it is valid.
        qint32 age = today.year() - birthday.year();
        if (today.month() < birthday.month() || (today.month() == birthday.month() && today.day() < birthday.day()))
            --age;
        brief += QStringLiteral("　年龄：") + QString::number(age);
    } else {
        brief += QStringLiteral("　年龄：  ");
    }
    return brief;
}

bool CaseDocVars::GetContactVars(const QString &sContactGuid, QString &sVarsXml, const QString &sPrefix, qint32 nKind)
{
    return GetContactVars(sContactGuid, sVarsXml, SlotNaming(sPrefix), nKind);
}

bool CaseDocVars::GetContactVars(const QString &sContactGuid, QString &sVarsXml, const ContactNaming &cNaming,
                                 qint32 nKind)
{
    m_cErrO.Clear();
    try {
        QString rowXml;
        ReadContactItem(sContactGuid, rowXml);
        PcuGeneralItems contact;
        parseRow(contact, rowXml);
        QString gender;
        QString nation;
        QString ethnicGroup;
        const QString brief = GetContactBriefInfo(contact, gender, nation, ethnicGroup);
        // The record overrides the caller's nKind here, so with RecipientNaming the argument has
        // no effect.
        if (cNaming.bKindFromRecord)
            nKind = ThisUtils::StrToLong(contact.GetItemValueByName(QStringLiteral("company_flag")), 0) != 0
                ? kKindCompany
                : kKindPerson;
        const bool company = nKind == kKindCompany;
        // A slot open to either kind gets the fields of a person. If a company is then chosen,
        // gender, ethnic group and description are present but empty, since GetContactBriefInfo
        // fills none of them for a company.
        const bool person = nKind == kKindPerson || nKind == kKindAny;

        PcuGeneralItems vars;
        const auto col = [&](const char *sName) { return contact.GetItemValueByName(QLatin1String(sName)); };
        const auto add = [&](const char *sSuffix, const char *sTail, const QString &sValue) {
            vars.Add(QStringLiteral("$VMBT_") + cNaming.sNamePrefix + QLatin1String(sSuffix), sValue,
                     u'%' + cNaming.sAliasPrefix + QLatin1String(sTail));
        };
        // This tail begins with an underscore, unlike the others, so the slot "C1" has %C1__LXRBH%
        // with two of them. The table in VarNotes uses the same tail; changing one alone would
        // announce a placeholder that is not filled.
        add("ID", "_LXRBH%", col("contact_id"));
        add("NAME", "LXRMC%", col("display_name"));
        if (company)
            add("JP", "LXRFRDB%", col("juridical_person"));
        if (person) {
            add("LASTNAME", "LXRX%", col("last_name"));
            add("FIRSTNAME", "LXRM%", col("first_name"));
            if (cNaming.bWithTitle)
                add("TITLE", "LXRCHW%", col("title"));
            add("GENDER", "LXRXB%", gender);
            add("NATIONALITY", "LXRMZ%", ethnicGroup);
            add("INFO", "LXRJMXX%", brief);
            add("COMPANY", "LXRGZDW%", col("company_name"));
        }
        add("JOBTITLE", "LXRZW%", col("job_title"));
        add("TEL", "LXRDHHM%", joinedPhones(contact));
        add("TELH", "LXRJTHM%", col("tel_h"));
        add("TELO", "LXRDWHM%", col("tel_o"));
        add("TELM", "LXRSJHM%", col("tel_m"));
        add("TELF", "LXRCZHM%", col("tel_f"));
        add("EMAIL", "LXRDZXX%", col("email"));
        add("WEBSITE", "LXRWZ%", col("website"));
        add("ADDR", "LXRDZ%", col("address"));
        add("ZIPCODE", "LXRYB%", col("zipcode"));
        sVarsXml = saveVars(vars);
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

bool CaseDocVars::GetGeneralVars(const QString &sDocItemXml, QString &sVarsXml)
{
    sVarsXml.clear();
    m_cErrO.Clear();
    // Declared outside the try block so that the document's number and title survive a failure
    // while the firm's data is read.
    PcuGeneralItems vars;
    try {
        PcuGeneralItems doc;
        parseRow(doc, sDocItemXml);
        // A document row without this column adds no variable, whereas a column that is present
        // but empty adds an empty one.
        if (const PcuGeneralItemPtr item = doc.GetItemByName(QStringLiteral("doc_id")))
            vars.Add(QStringLiteral("$VMBT_GEN_DOCID"), item->Value(), QStringLiteral("%YB_WDBH%"));
        if (const PcuGeneralItemPtr item = doc.GetItemByName(QStringLiteral("doc_title")))
            vars.Add(QStringLiteral("$VMBT_GEN_DOCTITLE"), item->Value(), QStringLiteral("%YB_WDBT%"));

        QString firmGuid;
        if (!m_cHostObj)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        if (!m_cHostObj->QueryData(QStringLiteral("@customerguid"), firmGuid)) {
            // The host is expected to throw its own error here. The throw below makes sure that
            // the path ends in an exception even if that call returns.
            m_cHostObj->RaiseLastError();
            throw internalError(QStringLiteral("本所的联系人资料没有找到。"));
        }
        QString firmXml;
        ReadContactItem(firmGuid, firmXml);
        PcuGeneralItems firm;
        parseRow(firm, firmXml);
        const auto add = [&](const char *sSuffix, const char *sTail, const char *sCol) {
            vars.Add(QStringLiteral("$VMBT_GEN_") + QLatin1String(sSuffix), firm.GetItemValueByName(QLatin1String(sCol)),
                     QStringLiteral("%YB_") + QLatin1String(sTail));
        };
        add("NAME", "BS_MC%", "display_name");
        add("TEL", "BS_DWHM%", "tel_o");
        add("FAX", "BS_CZHM%", "tel_f");
        add("EMAIL", "BS_DZXX%", "email");
        add("WEBSITE", "BS_WZ%", "website");
        add("ADDR", "BS_DZ%", "address");
        add("ZIPCODE", "BS_YB%", "zipcode");
        sVarsXml = saveVars(vars);
        return true;
    } catch (...) {
        m_cErrO.SetError();
    }
    // Without the firm's data the document still gets its own number and title; the failure is
    // logged here and answered, and the caller goes on with what came back.
    qCWarning(lcDocVars).noquote() << "general template variables without the firm's data:" << m_cErrO.GetErrorMsg();
    QString partial;
    // Calls Save directly and not saveVars, because an exception here would be outside the try
    // block and reach the caller. If saving fails, sVarsXml stays empty as cleared at the start.
    if (vars.Count() > 0 && vars.Save(partial, QStringLiteral("row"), QStringLiteral("col")))
        sVarsXml = partial;
    // False can therefore come with a usable sVarsXml: the caller has to look at the text as well
    // as at the answer.
    return false;
}

// Replaces blank values by the variable's own placeholder, so a blank case number becomes %JZBH%
// again. It reaches only variables in the set; those that were never added, such as a code without
// a lookup row, stay missing.
void CaseDocVars::FillEmptyWithPlaceholders(PcuGeneralItems &cVars)
{
    // Items are counted from 1, hence the inclusive upper bound.
    for (qint32 i = 1; i <= cVars.Count(); ++i) {
        const PcuGeneralItemPtr item = cVars.Item(i);
        if (item->Value().trimmed().isEmpty())
            item->SetValue(item->TypeString());
    }
}

// Lists placeholders with meaning and example for people who write templates. Nothing links these
// tables to the methods that add the variables, so a placeholder added or renamed there has to be
// changed here by hand.
std::vector<CaseDocVars::VarNote> CaseDocVars::VarNotes(bool bCase, const std::vector<SlotNote> &cSlots)
{
    std::vector<VarNote> notes;
    const auto note = [&](const QString &sPlaceholder, const QString &sMeaning, const QString &sExample) {
        notes.push_back({sPlaceholder, sMeaning, sExample});
    };
    note(QStringLiteral("%YB_WDBH%"), QStringLiteral("文档编号"), QStringLiteral("26SS0001-3"));
    note(QStringLiteral("%YB_WDBT%"), QStringLiteral("文档标题"), QStringLiteral("委托代理协议"));
    struct Field
    {
        const char *sTail;
        const char *sMeaning;
        const char *sExample;
    };
    // Takes the table as a reference to an array, so its length is known to the loop and the
    // tables need no count or end mark.
    const auto noteAll = [&](const auto &cFields) {
        for (const Field &f : cFields)
            note(QLatin1String(f.sTail), QString::fromUtf8(f.sMeaning), QString::fromUtf8(f.sExample));
    };
    static const Field firm[] = {
        {"%YB_BS_MC%", "本所名称", "某某律师事务所"},     {"%YB_BS_DWHM%", "本所电话", "010-12345678"},
        {"%YB_BS_CZHM%", "本所传真", "010-12345679"},     {"%YB_BS_DZXX%", "本所电子邮件", "office@firm.example"},
        {"%YB_BS_WZ%", "本所网址", "www.firm.example"},   {"%YB_BS_DZ%", "本所地址", "北京市朝阳区某某路1号"},
        {"%YB_BS_YB%", "本所邮编", "100020"},
    };
    noteAll(firm);

    if (bCase) {
        // Lists the fields of all case types together. A single case fills only part of them:
        // reason, phase and roles belong to litigation, while the business type belongs to the
        // other two types handled in AddCaseFields.
        static const Field caseFields[] = {
            {"%JZBH%", "卷宗编号", "26SS0001"},
            {"%JZMC%", "卷宗名称", "张三诉某某公司买卖合同纠纷"},
            {"%JZDLQX%", "代理权限", "特别授权"},
            {"%JZSAFS%", "收案方式", "当事人来访"},
            {"%JZLX%", "卷宗类型", "诉讼案件"},
            {"%JZFLBMBH%", "分类部门编号", "SS"},
            {"%JZFLBM%", "分类部门", "诉讼部"},
            {"%JZAY%", "案由（诉讼案件）", "买卖合同纠纷"},
            {"%JZSLJD%", "审理阶段（诉讼案件）", "一审"},
            {"%JZDSRJS%", "当事人角色（诉讼案件）", "原告"},
            {"%JZDFDSRJS%", "对方当事人角色（诉讼案件）", "被告"},
            {"%JZYWLX%", "业务类型（非诉讼、仲裁案件）", "法律顾问"},
            {"%JZSFLX%", "收费类型", "按标的收费"},
            {"%JZYSFY%", "应收费用（有财务权限时）", "50,000.00"},
            {"%JZSFBZ%", "收费约定（有财务权限时）", "签约后七日内付清"},
            {"%JZSFBFL%", "收费标准分类", "民事诉讼代理"},
        };
        noteAll(caseFields);

        struct RoleName
        {
            const char *sPrefix;
            const char *sName;
            const char *sExample;
        };
        // The same prefixes as the roles the case's contacts are added under.
        static const RoleName roles[] = {
            {"DSR_", "当事人", "张三"},           {"DFDSR_", "对方当事人", "某某公司"},
            {"LS_", "主办律师", "李律师"},         {"DFLS_", "对方律师", "王律师"},
            {"FY_", "法院", "某某区人民法院"},     {"FG_", "法官", "赵法官"},
            {"ZCJG_", "仲裁机构", "某某仲裁委员会"}, {"ZCY_", "仲裁员", "钱仲裁员"},
            {"DSRFR_", "当事人的法定代表人", "孙经理"}, {"DFDSRFR_", "对方当事人的法定代表人", "周经理"},
        };
        // These tails are joined to each role prefix and must match those in AddRoleVars. The name
        // is missing here because its placeholder is built differently, in the loop below.
        static const Field roleFields[] = {
            {"BH%", "编号", "000123"},        {"XB%", "性别", "男"},
            {"JMXX%", "简要信息", "张三，性别：男，民族：汉族　年龄：40"},
            {"DHHM%", "电话号码（全部）", "010-1234567 13800000000"},
            {"JTHM%", "家庭电话", "010-1234567"}, {"DWHM%", "单位电话", "010-7654321"},
            {"SJHM%", "手机", "13800000000"},   {"CZHM%", "传真", "010-7654322"},
            {"DZXX%", "电子邮件", "name@mail.example"}, {"DZ%", "地址", "北京市海淀区某某街2号"},
            {"YB%", "邮编", "100080"},          {"FRDB%", "法定代表人", "孙经理"},
            {"GZDW%", "工作单位", "某某公司"},  {"ZW%", "职务", "经理"},
        };
        for (const RoleName &role : roles) {
            const QString prefix = QLatin1String(role.sPrefix);
            const QString name = QString::fromUtf8(role.sName);
            note(QStringLiteral("%JZ_") + prefix + u'%', name + QStringLiteral("名称"), QString::fromUtf8(role.sExample));
            for (const Field &f : roleFields)
                note(u'%' + prefix + QLatin1String(f.sTail), name + QString::fromUtf8(f.sMeaning), QString::fromUtf8(f.sExample));
        }
        note(QStringLiteral("%JZ_XBLS%"), QStringLiteral("协办律师和助理（空格分隔）"), QStringLiteral(" 王五 赵六"));
    }

    // Kinds: 0 every kind, 1 an organisation, 2 a person (a slot for either gets the person's).
    struct ContactField
    {
        const char *sTail;
        const char *sMeaning;
        const char *sExample;
        qint32 nKind;
    };
    // The form of address has no entry, as these notes are for slots and SlotNaming leaves it out.
    static const ContactField contactFields[] = {
        {"_LXRBH%", "编号", "000123", 0},          {"LXRMC%", "名称", "张三", 0},
        {"LXRFRDB%", "法定代表人", "孙经理", 1},    {"LXRX%", "姓", "张", 2},
        {"LXRM%", "名", "三", 2},                  {"LXRXB%", "性别", "男", 2},
        {"LXRMZ%", "民族", "汉族", 2},
        {"LXRJMXX%", "简要信息", "张三，性别：男，民族：汉族　年龄：40", 2},
        {"LXRGZDW%", "工作单位", "某某公司", 2},    {"LXRZW%", "职务", "经理", 0},
        {"LXRDHHM%", "电话号码（全部）", "010-1234567 13800000000", 0},
        {"LXRJTHM%", "家庭电话", "010-1234567", 0}, {"LXRDWHM%", "单位电话", "010-7654321", 0},
        {"LXRSJHM%", "手机", "13800000000", 0},    {"LXRCZHM%", "传真", "010-7654322", 0},
        {"LXRDZXX%", "电子邮件", "name@mail.example", 0}, {"LXRWZ%", "网址", "www.mail.example", 0},
        {"LXRDZ%", "地址", "北京市海淀区某某街2号", 0}, {"LXRYB%", "邮编", "100080", 0},
    };
    for (size_t k = 0; k < cSlots.size(); ++k) {
        const SlotNote &slot = cSlots[k];
        const bool company = slot.nKind == kKindCompany;
        const bool person = slot.nKind == kKindPerson || slot.nKind == kKindAny;
        // Slots are numbered from 1, so the first entry of cSlots is described as C1_. The
        // placeholders match when the variables of that slot are fetched with the prefix "C1", to
        // which SlotNaming adds the underscore.
        const QString prefix = QStringLiteral("C%1_").arg(k + 1);
        const QString title = slot.sTitle.trimmed().isEmpty() ? QStringLiteral("联系人%1").arg(k + 1) : slot.sTitle.trimmed();
        for (const ContactField &f : contactFields) {
            // Applies the same choice as GetContactVars. A slot open to either kind has company
            // false and person true, so the legal representative (1) is skipped and the surname
            // (2) is listed; fields of kind 0 pass for each slot.
            if ((f.nKind == 1 && !company) || (f.nKind == 2 && !person))
                continue;
            note(u'%' + prefix + QLatin1String(f.sTail), title + QString::fromUtf8(f.sMeaning), QString::fromUtf8(f.sExample));
        }
    }
    return notes;
}
