// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsContactHelper.h"

#include "ContactThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkDomainEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsRightAnswer.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <cstddef>
#include <initializer_list>

namespace EngineUtils = pce::ThisUtils;

namespace {

// The one parameter the three membership checks send.
const QString kGuid = QStringLiteral("guid");

// A QPointer turns null when its object is destroyed and qobject_cast passes null through, so an
// engine that was never taken, one that is gone and an object of another kind all end in the same
// error. It throws, so callers use it inside a try block or pelk::guard.
IPdaeDataAccess &engineOf(const QPointer<QObject> &engine)
{
    auto *access = qobject_cast<IPdaeDataAccess *>(engine.data());
    if (!access)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
    return *access;
}

// The columns a closed share group blanks, and what they read then.
struct MaskedColumn
{
    const char16_t *name;
    // Text columns read as empty, while "gender" and "idcard_type" read as "0".
    const char16_t *blank;
};

// Closed together when the contact's sharing content lacks PCSC_SHARE_CONTACTINFO. The linked
// persons go with this group.
constexpr MaskedColumn kContactInfo[] = {
    {u"tel_o", u""}, {u"tel_m", u""},      {u"tel_f", u""},      {u"tel_h", u""},   {u"email", u""},   {u"website", u""},
    {u"a_country", u""}, {u"a_province", u""}, {u"a_city", u""}, {u"a_street", u""}, {u"address", u""}, {u"zipcode", u""},
};
// Closed when PCSC_SHARE_PERSONALINFO is missing. The company columns belong here, not to the
// contact information.
constexpr MaskedColumn kPersonalInfo[] = {
    {u"gender", u"0"},       {u"spouse_name", u""},  {u"idcard_type", u"0"}, {u"idcard_no", u""},
    {u"company_guid", u""}, {u"company_name", u""}, {u"job_title", u""},
};
constexpr MaskedColumn kRemark[] = {{u"remark", u""}};

// The array length is deduced, so a column added to a table is masked without a count to keep in
// step.
template <std::size_t N>
void blank(PcuGeneralItems &row, const MaskedColumn (&columns)[N])
{
    // Only the columns the row has: masking adds none.
    for (const MaskedColumn &column : columns) {
        const QString name = QString::fromUtf16(column.name);
        if (row.GetItemByName(name))
            row.SetItemValueByName(name, QString::fromUtf16(column.blank));
    }
}

} // namespace

clsContactHelper::clsContactHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsContactHelper"));
}

clsContactHelper::~clsContactHelper() = default;

QString clsContactHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsContactHelper::RaiseLastError() const
{
    m_err.Raise();
}

// Must run before any question is asked, because the checks take their engine and user from here.
// A null host replaces only the host pointer. A query the host does not answer raises nothing
// here; a missing engine shows up at the first check.
void clsContactHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    // Reset so that the engine's pointer cannot carry over into the second query.
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookupDataMgr = object;
    cIHostObj->QueryData(QStringLiteral("@userguid"), m_sUserGUID);
}

void clsContactHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

// There are three outcomes: granted, refused by the database, or not answered at all. The last two
// both return false; only the last records an error, so a caller who must tell them apart has to
// look at the error object.
bool clsContactHelper::GetContactShareItem(const QString &sContactGUID, const QString &sResFunUID, bool bShowMsg,
                                           QString *sResultStr)
{
    // Cleared first, so a failed call leaves no reason from an earlier question.
    if (sResultStr)
        sResultStr->clear();
    PdsRightAnswer answer;
    try {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(QStringLiteral("userguid"), m_sUserGUID);
        params.Add(QStringLiteral("resguid"), sContactGUID);
        params.Add(QStringLiteral("uid"), sResFunUID);
        params.Add(QStringLiteral("restype"), QStringLiteral("2"));
        QString rowXml;
        // A false return is turned into a throw so that it takes the same path as a missing
        // engine: recorded, then refused.
        if (!engine.SimpleGetDataItem(QStringLiteral("pco.AccValidateRes"), &params, rowXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        answer = PdsRightAnswer::Read(rowXml);
    } catch (...) {
        // Recorded for the caller, who decides what to show: an earlier member's error is replaced.
        m_err.SetError();
        return false;
    }
    if (sResultStr)
        *sResultStr = answer.Reason();
    if (answer.Granted())
        return true;
    // A failed call has already returned above, so only a refusal the database actually answered
    // can open the box.
    if (bShowMsg)
        EngineUtils::ShowErrorMsg(answer.Reason(), QStringLiteral("抱歉"));
    return false;
}

// The error object is cleared once here and not per key, because GetContactShareItem does not
// clear it. If the first key's call fails and the second is granted, the result is true with the
// first key's error still recorded, so callers must go by the return value. Messages are off,
// otherwise a user lacking several rights could meet a box for each.
bool clsContactHelper::prvAnyRight(const QString &sContactGUID, std::initializer_list<const char16_t *> cKeys)
{
    m_err.Clear();
    for (const char16_t *key : cKeys) {
        if (GetContactShareItem(sContactGUID, QString::fromUtf16(key), false))
            return true;
    }
    return false;
}

bool clsContactHelper::GetContactEditAccess(const QString &sContactGUID)
{
    return prvAnyRight(sContactGUID, {u"con.info.edit", u"con.con.edit", u"con.rem.edit", u"con.linkman.add"});
}

bool clsContactHelper::GetContactOpenAccess(const QString &sContactGUID)
{
    return prvAnyRight(sContactGUID, {u"con.info.view", u"con.con.view", u"con.rem.view", u"con.linkman.view"});
}

// Unlike the other questions, a failure leaves no trace: the error object is cleared at the start
// and nothing below records into it. A missing engine, a failed call, an unreadable row and a
// value that is no number all come back as PCAR_ACCESS_NONE.
qint32 clsContactHelper::GetEmpContactAccessRight(const QString &sContactGUID, const QString &sEmpGUID)
{
    m_err.Clear();
    try {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), sEmpGUID);
        params.Add(QStringLiteral("contactguid"), sContactGUID);
        QString rowXml;
        if (!engine.SimpleExecuteSQL(QStringLiteral("con.getempcontactaccessright"), &params, &rowXml, true))
            return qint32(PCAR_ACCESS_NONE);
        PcuGeneralItems row;
        if (!row.Parse(rowXml))
            return qint32(PCAR_ACCESS_NONE);
        return EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("access_right")), PCAR_ACCESS_NONE);
    } catch (...) {
        // No level is no error: the caller treats the contact as closed.
        return qint32(PCAR_ACCESS_NONE);
    }
}

// The return value says whether the question was answered, the flag what the answer was. A filled
// column gives true with the flag set, an answer without a row gives true with the flag false, and
// a failed call gives false with the flag false.
bool clsContactHelper::prvCheckMembership(const QString &sFunction, const QString &sColumn,
                                          const QString &sContactGUID, bool &bFlag)
{
    // Set outside the guard, so no failure can leave the caller's old value standing.
    bFlag = false;
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sContactGUID);
        QString rowXml;
        if (!engine.SimpleGetDataItem(sFunction, &params, rowXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        PcuGeneralItems row;
        // An empty or unreadable answer means "not a member", not an error.
        if (!rowXml.trimmed().isEmpty() && row.Parse(rowXml))
            bFlag = !row.GetItemValueByName(sColumn).isEmpty();
        return true;
    });
}

bool clsContactHelper::IsEmpContact(const QString &sContactGUID, bool &bEmp)
{
    return prvCheckMembership(QStringLiteral("con.chkcontactisempcontact"), QStringLiteral("emp_guid"), sContactGUID,
                              bEmp);
}

// Reads "case_guid" just as IsCaseContact does; the database function is what makes the two
// questions different.
bool clsContactHelper::IsCustomerContact(const QString &sContactGUID, bool &bCustomer)
{
    return prvCheckMembership(QStringLiteral("con.chkcontactiscustomer"), QStringLiteral("case_guid"), sContactGUID,
                              bCustomer);
}

bool clsContactHelper::IsCaseContact(const QString &sContactGUID, bool &bCaseContact)
{
    return prvCheckMembership(QStringLiteral("con.chkcontactiscasecontact"), QStringLiteral("case_guid"), sContactGUID,
                              bCaseContact);
}

// The order of the tests is the rule: ownership first, then the level, then the content bits. For
// example, a contact shared to all with only the contact information bit keeps its phone numbers
// and linked persons, but its personal columns and remark are blanked.
bool clsContactHelper::prvMaskContactData(QString &sDataXml, QString &sLinkManXml)
{
    return pelk::guard(m_err, false, [&] {
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
        // Lowered like the two owner columns below, so that the letter case of a GUID cannot hide
        // an owner.
        const QString emp = m_host->GetCurrentEmpGUID().toLower();
        PcuGeneralItems row;
        // Start values for a row that does not parse: it shares nothing and has no owner.
        qint32 level = PCSL_SHARE_TO_NONE;
        qint32 content = PCSC_SHARE_NONE;
        QString charge;
        QString creator;
        if (row.Parse(sDataXml)) {
            level = EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("share_level")), 0);
            content = EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("share_content")), 0);
            charge = row.GetItemValueByName(QStringLiteral("charge_emp_guid")).toLower();
            creator = row.GetItemValueByName(QStringLiteral("create_emp_guid")).toLower();
        }
        // An empty employee would equal a missing creator or employee in charge: it owns nothing.
        if (!emp.isEmpty() && (charge == emp || creator == emp))
            return true;
        if (level < PCSL_SHARE_TO_ALL) {
            // Both texts are emptied before the throw, so a caller that ignores the result still
            // holds no contact data.
            sDataXml.clear();
            sLinkManXml.clear();
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("You don't have right to access the contact data."));
        }
        if (!(content & PCSC_SHARE_CONTACTINFO)) {
            blank(row, kContactInfo);
            sLinkManXml.clear();
        }
        if (!(content & PCSC_SHARE_PERSONALINFO))
            blank(row, kPersonalInfo);
        if (!(content & PCSC_SHARE_REMARK))
            blank(row, kRemark);
        // Saved into its own string first: if Save fails, sDataXml is not overwritten with a
        // partial row.
        QString saved;
        QString message;
        if (!row.Save(saved, QStringLiteral("row"), QStringLiteral("col"), &message))
            throw pelk::Error(pelk::ErrorNumber::Internal, message);
        sDataXml = saved;
        return true;
    });
}
