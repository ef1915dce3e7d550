// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseMaterialRules.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkShownForm.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>

namespace {

using Command = CaseMaterialRules::Command;

// Codes are compared with lower-case literals, so each one passes through here first: " WebLink "
// becomes "weblink".
QString lowerCode(const QString &sCode)
{
    return sCode.trimmed().toLower();
}

// The three add commands differ only in name; the case's GUID and a "case_input" of "0" go with
// each. The name is read as Latin-1, so keep it ASCII.
Command caseCommand(const char *name, const QString &sCaseGUID)
{
    return {QString::fromLatin1(name),
            {{QStringLiteral("case_guid"), sCaseGUID}, {QStringLiteral("case_input"), QStringLiteral("0")}}};
}

} // namespace

CaseMaterialRules::CaseMaterialRules(PdsLookupDataMgr *cLookup)
    : m_lookup(cLookup)
{
}

// The pointer is a QPointer, so it turns null by itself when the manager is destroyed; passing
// null here is also allowed.
void CaseMaterialRules::SetLookupDataMgr(PdsLookupDataMgr *cLookup)
{
    m_lookup = cLookup;
}

std::vector<CaseMaterialRules::MenuEntry> CaseMaterialRules::AddMenu()
{
    return {{QStringLiteral("NEW"), QStringLiteral("新建资料")},
            {QString(), QStringLiteral("-")},
            {QStringLiteral("LIB"), QStringLiteral("查找本所资料库")},
            {QStringLiteral("CASE"), QStringLiteral("添加参考卷宗")}};
}

CaseMaterialRules::TypeInfo CaseMaterialRules::TypeInfoOf(qint32 nType) const
{
    // The cast gives null for a manager that was never set or has since been destroyed, and the
    // type then counts as unknown instead of a dead object being queried.
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup.data());
    if (!lookup)
        return {};
    const PcuGeneralItemsPtr row =
        lookup->QueryLookupDataRowData(QStringLiteral("s_s_case_ref_type"), QStringLiteral("_type_"), QString::number(nType));
    if (!row)
        return {};
    return {row->GetItemValueByName(QStringLiteral("_code_")), row->GetItemValueByName(QStringLiteral("_name_"))};
}

// An empty sID means that no material is selected, which leaves only adding possible. With a
// reference selected, the view right and no read-only mode, edit is off while add, del and view
// are on.
CaseMaterialRules::States CaseMaterialRules::ButtonStates(bool bReadOnly, bool bViewRight, const QString &sID,
                                                         const QString &sRefGUID, const QString &sTypeCode)
{
    const bool allowed = !bReadOnly && bViewRight;
    States states;
    states.add = allowed;
    // A reference has a sRefGUID and can't be edited here, but it can still be deleted from the
    // case.
    states.edit = !sID.isEmpty() && sRefGUID.isEmpty() && allowed;
    states.del = !sID.isEmpty() && allowed;
    // Opening changes nothing: read-only mode leaves it alone.
    states.view = (lowerCode(sTypeCode) == u"weblink" || !sRefGUID.isEmpty()) && !sID.isEmpty() && bViewRight;
    return states;
}

QString CaseMaterialRules::TitleLine(const QString &sTypeName, const PcuGeneralItems &cRow)
{
    // Stays empty when the creation time can't be converted; the title line then carries the name
    // alone.
    QString date;
    if (const auto when = pelk::conv::toDateTime(cRow.GetItemValueByName(QStringLiteral("_create_time_"))))
        date = pelk::shown::date(when->date());
    // Trimming removes the joining space when the date or the name is missing: an empty date and
    // "Li" give "Li", not " Li".
    const QString who = QString(date + u' ' + cRow.GetItemValueByName(QStringLiteral("create_emp_name"))).trimmed();
    return u'[' + sTypeName + QStringLiteral(" - ") + who + QStringLiteral("添加] ") +
           cRow.GetItemValueByName(QStringLiteral("title"));
}

QString CaseMaterialRules::ImageKey(const QString &sRefGUID, qint32 nType)
{
    // Type 3 gives "I3" for an own material and "R3" for a reference.
    return (sRefGUID.isEmpty() ? QStringLiteral("I") : QStringLiteral("R")) + QString::number(nType);
}

std::optional<Command> CaseMaterialRules::AddCommand(const QString &sEntryKey, const QString &sCaseGUID)
{
    // The separator's empty key matches none of the entries and ends in nullopt, so callers must
    // check the result before running it.
    const QString key = sEntryKey.toUpper();
    if (key == u"NEW")
        return caseCommand("case.newref", sCaseGUID);
    if (key == u"LIB")
        return caseCommand("case.newref_lib", sCaseGUID);
    if (key == u"CASE")
        return caseCommand("case.newref_case", sCaseGUID);
    return std::nullopt;
}

Command CaseMaterialRules::EditCommand(const QString &sID)
{
    return {QStringLiteral("case.editref"), {{QStringLiteral("guid"), sID}}};
}

Command CaseMaterialRules::DeleteCommand(const QString &sID)
{
    return {QStringLiteral("case.delref"), {{QStringLiteral("guid"), sID}}};
}

QString CaseMaterialRules::DeleteQuestion(const QString &sTitle)
{
    return QStringLiteral("你确定要删除以下卷宗资料吗？") + QString(20, u' ') + QStringLiteral("\r\n\r\n") + sTitle;
}

// Chooses the first step only. PrepareView needs a second one: the reply to PrepareViewCommand
// goes to PreparedPlan, which yields the actual target. An own material that is no web link keeps
// the default plan, Nothing with the text preview.
CaseMaterialRules::OpenPlan CaseMaterialRules::PlanOpen(const QString &sRefGUID, const QString &sTypeCode,
                                                       const PcuGeneralItems &cRow)
{
    OpenPlan plan;
    const QString code = lowerCode(sTypeCode);
    if (sRefGUID.isEmpty()) {
        if (code == u"weblink") {
            plan.kind = OpenKind::Target;
            plan.textPreview = false;
            // preparedFile stays false for this typed address, so WebActionFor refuses a local
            // path entered here.
            plan.target = cRow.GetItemValueByName(QStringLiteral("ref_desc")).trimmed();
            if (plan.target.isEmpty())
                plan.target = kBlank;
        }
        return plan;
    }
    // Reached only with a reference, so an own material whose code is "case" never opens a case.
    if (code == u"case") {
        plan.kind = OpenKind::OpenCase;
        return plan;
    }
    plan.kind = OpenKind::PrepareView;
    plan.textPreview = false;
    return plan;
}

Command CaseMaterialRules::OpenCaseCommand(const QString &sRefGUID)
{
    return {QStringLiteral("case.openbyguid"), {{QStringLiteral("guid"), sRefGUID}, {QStringLiteral("readonly"), QStringLiteral("1")}}};
}

Command CaseMaterialRules::PrepareViewCommand(const QString &sRefGUID)
{
    return {QStringLiteral("mat.prepareview"),
            {{QStringLiteral("guid"), sRefGUID}, {QStringLiteral("insert_stylesheet"), QStringLiteral("1")}}};
}

CaseMaterialRules::OpenPlan CaseMaterialRules::PreparedPlan(const QString &sResultXml,
                                                           const std::function<bool(qint32)> &isTextFileType)
{
    PcuGeneralItems result;
    // A reply that doesn't parse is emptied, so no half-read values are used; the plan then falls
    // through to the blank page.
    if (!result.Parse(sResultXml))
        result.Reset();
    OpenPlan plan;
    plan.kind = OpenKind::Target;
    plan.textPreview = false;
    const QString file = result.GetItemValueByName(QStringLiteral("file")).trimmed();
    const QString link = result.GetItemValueByName(QStringLiteral("link")).trimmed();
    // Type 2 is shown from the file itself; other types follow the link.
    if (::ThisUtils::StrToLong(result.GetItemValueByName(QStringLiteral("type")), 0) == 2) {
        plan.target = file;
        // With no file the target is empty too, which WebActionFor treats as blank.
        plan.preparedFile = !file.isEmpty();
        // The callback may be empty; calling an empty std::function would throw, hence the test
        // first.
        plan.textPreview =
            isTextFileType && isTextFileType(::ThisUtils::StrToLong(result.GetItemValueByName(QStringLiteral("filetype")), 0));
    } else {
        plan.target = link.isEmpty() ? kBlank : link;
        // A book's link leads to the file written for it; a web link's is an address someone typed.
        plan.preparedFile = !file.isEmpty() && !LocalPath(link).isEmpty() &&
                            QDir::cleanPath(LocalPath(link)) == QDir::cleanPath(QDir::fromNativeSeparators(file));
    }
    // A plain link keeps an empty pageKind, as only prepared files are shown by kind.
    if (plan.preparedFile) {
        plan.pageKind = result.GetItemValueByName(QStringLiteral("fileextname")).trimmed().toLower();
        // A law book is always the XML file the library writes for it.
        if (plan.pageKind.isEmpty() && ::ThisUtils::StrToLong(result.GetItemValueByName(QStringLiteral("type")), 0) == 1)
            plan.pageKind = QStringLiteral("xml");
    }
    // Set even when the target is a link, so that the caller can still register the file.
    plan.tempFile = file;
    return plan;
}

// The order matters: blank first, then web addresses whatever the flag says, and local files last,
// only with the flag set.
CaseMaterialRules::WebAction CaseMaterialRules::WebActionFor(const QString &sTarget, bool bPreparedFile)
{
    const QString target = sTarget.trimmed();
    if (target.isEmpty() || target.compare(kBlank, Qt::CaseInsensitive) == 0)
        return WebAction::Blank;
    // Only the scheme test uses the lowered copy; the URL is built from the original, because
    // paths and queries can be case-sensitive.
    const QString lower = target.toLower();
    if (lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://"))) {
        const QUrl url(target, QUrl::StrictMode);
        return url.isValid() && !url.host().isEmpty() ? WebAction::Browser : WebAction::Refuse;
    }
    return bPreparedFile && !LocalPath(target).isEmpty() ? WebAction::ShowFile : WebAction::Refuse;
}

QString CaseMaterialRules::LocalPath(const QString &sTarget)
{
    const QString target = sTarget.trimmed();
    QString path = target;
    if (target.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive))
        path = target.mid(7);
    path = QDir::fromNativeSeparators(path);
    // Relative paths and other schemes aren't absolute and come back empty, which callers read as
    // "not a local file".
    return QDir::isAbsolutePath(path) ? path : QString();
}

QString CaseMaterialRules::BookStyleSheet(const QString &sSysDataFolder)
{
    QString folder = QDir::fromNativeSeparators(sSysDataFolder.trimmed());
    // Without this check an empty folder would become "/xsl_book.dat", a path at the root.
    if (folder.isEmpty())
        return {};
    // "/data" and "/data/" both lead to "/data/xsl_book.dat".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("xsl_book.dat");
}
