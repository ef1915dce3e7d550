// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseHourChargeStatRules.h"

#include "Case2ThisUtils.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkShownForm.h"

namespace EngineUtils = pce5::ThisUtils;

namespace CaseHourChargeStatRules {

namespace {

const QString kDateToken = QStringLiteral("%DATE%");

bool flagOf(const PcuGeneralItems &cItems, const QString &sName, const QString &sDefault)
{
    // Any nonzero number counts as on, not just 1.
    return EngineUtils::StrToLong(cItems.GetItemValueByName(sName, sDefault), 0) != 0;
}

QString flagText(bool bOn)
{
    return bOn ? QStringLiteral("1") : QStringLiteral("0");
}

QString isoDate(const QDate &dt)
{
    // An invalid date is written as the zero date, so the row carries the same mark for "none"
    // that IsZero recognises.
    return dt.isValid() ? pelk::conv::dateText(dt) : pelk::conv::dateText(pelk::conv::zeroDate());
}

} // namespace

QString ShownDate(const QDate &dt)
{
    return pelk::shown::date(dt);
}

bool IsZero(const QDate &dt)
{
    return !dt.isValid() || dt == pelk::conv::zeroDate();
}

Titles MakeTitles(const QDate &dtFrom, const QDate &dtTo, const QDate &dtToday)
{
    // The end is settled before it is compared with the start, so a zero dtTo can't be taken for
    // an end before dtFrom. From the 1st, to zero, today the 31st: the title covers the 1st to the
    // 31st.
    const QDate to = IsZero(dtTo) ? dtToday : dtTo;
    // From the 5th to the 3rd gives the 3rd alone. Equal days aren't shortened: the same day
    // stands on both sides of the joining sign.
    const QString text = IsZero(dtFrom) || to < dtFrom ? ShownDate(to)
                                                        : ShownDate(dtFrom) + QChar(0xFF5E) + ShownDate(to);
    Titles titles;
    titles.fee = QStringLiteral("%DATE% 按小时法律服务收费").replace(kDateToken, text);
    titles.doc = QStringLiteral("小时收费明细（%DATE%）").replace(kDateToken, text);
    return titles;
}

Titles StoredTitles(const Titles &cSent, const QDate &dtRowFrom, const QDate &dtRowTo, const QDate &dtFrom,
                    const QDate &dtTo, const QDate &dtToday)
{
    // There is no flag for a typed title; it is recognised by making the row's title again and
    // comparing. With a zero dtRowTo that title depends on dtToday, so it matches only if dtToday
    // is the day the sent title was made for.
    const Titles made = MakeTitles(dtRowFrom, dtRowTo, dtToday);
    const Titles stored = MakeTitles(dtFrom, dtTo, dtToday);
    Titles titles;
    // Each title is judged by itself, and the comparison is exact: a fee title with one added
    // character stays as sent while an untouched document title still moves to the stored period.
    titles.fee = cSent.fee == made.fee ? stored.fee : cSent.fee;
    titles.doc = cSent.doc == made.doc ? stored.doc : cSent.doc;
    return titles;
}

Status ParseStatus(const QString &sInfoXml)
{
    PcuGeneralItems info;
    info.Parse(sInfoXml);
    Status status;
    const std::optional<QDateTime> last = pelk::conv::toDateTime(info.GetItemValueByName(QStringLiteral("last_to_date")).trimmed());
    // A missing or unreadable date becomes the zero date, which CheckOk then takes as no earlier
    // settlement to compare with. The time of day is dropped.
    status.lastToDate = last && last->isValid() ? last->date() : pelk::conv::zeroDate();
    status.status = EngineUtils::StrToLong(info.GetItemValueByName(QStringLiteral("status")), 0);
    status.desc = info.GetItemValueByName(QStringLiteral("status_desc"));
    return status;
}

Panels PanelsFor(bool bActive, bool bHourCase)
{
    Panels p;
    p.frameEnabled = bActive;
    // bHourCase alone picks the panel, bActive only opens its inputs. An inactive hour case still
    // shows the hour panel, with its inputs off.
    p.generalVisible = !bHourCase;
    p.hourVisible = bHourCase;
    p.generalInputs = bActive && !bHourCase;
    p.hourInputs = bActive && bHourCase;
    p.feeDocEnabled = bActive && bHourCase;
    // The tick follows the kind of case even when the box is disabled, so a tick alone doesn't
    // mean the box is usable; TitleEnabled asks for both.
    p.feeDocTicked = bHourCase;
    p.saveEnabled = bActive;
    p.saveTicked = bActive;
    p.okEnabled = bActive;
    return p;
}

bool StatDateEnabled(bool bByDateEnabled, bool bByDateChecked)
{
    return bByDateEnabled && bByDateChecked;
}

bool TitleEnabled(bool bBoxTicked, bool bBoxEnabled)
{
    return bBoxTicked && bBoxEnabled;
}

std::optional<QString> PdfFileName(const QString &sTitle)
{
    // Trimming comes first, so blanks around the title don't reach the file name, and a title of
    // blanks only ends up empty and is refused below.
    const QString base = EngineUtils::ReplaceInvalidFileChars(sTitle.trimmed(), QStringLiteral("_"));
    // A leading dot would hide the file; the replacement already took every separator out.
    if (base.isEmpty() || base.startsWith(u'.'))
        return std::nullopt;
    for (const QChar c : base) {
        // Trimming takes control characters such as tabs and line breaks from the ends only; one
        // still inside the name refuses the whole title.
        if (c.unicode() < 0x20)
            return std::nullopt;
    }
    return base + QStringLiteral(".pdf");
}

OkCheck CheckOk(const OkInput &cInput)
{
    auto fail = [](const QString &sMessage, const char *focus) {
        // The false keeps askCreateFolder off for every failure with a message.
        return OkCheck{sMessage, QString::fromLatin1(focus), false};
    };
    if (cInput.caseGuid.trimmed().isEmpty())
        return fail(QStringLiteral("请指定待统计的卷宗编号。"), "pciCaseID");
    // Equal dates pass, which allows a period of one day. An hour case skips this check, as its
    // end comes from statDate.
    if (!cInput.hourCase && cInput.fromPicker > cInput.toPicker)
        return fail(QStringLiteral("请选择正确的统计起讫日期。"), "dtpStatToDate");
    // A settlement ending before the last one would leave the items between counted twice in the titles.
    if (cInput.hourCase && cInput.statDateEnabled && !IsZero(cInput.lastStatDate) && cInput.statDate < cInput.lastStatDate)
        return fail(QStringLiteral("统计截至日期不能早于上次统计截止日期。"), "dtpStatDate");
    if (cInput.addFee && cInput.feeTitle.trimmed().isEmpty())
        return fail(QStringLiteral("请为自动生成的“客户应交费用”输入项目摘要。"), "txtFeeTitle");
    // The title names the list's file whenever one is made, for the case or for the folder.
    const bool makesFile = cInput.addDoc || cInput.saveDoc;
    // PdfFileName also answers none for an empty title, so the blank test has to come before it
    // for the user to get the message that asks for a title.
    if (makesFile && cInput.docTitle.trimmed().isEmpty())
        return fail(QStringLiteral("请为自动添加的“小时收费明细”输入文档标题。"), "txtDocTitle");
    if (makesFile && !PdfFileName(cInput.docTitle))
        return fail(QStringLiteral("文档标题不能用作文件名，请重新输入文档标题。"), "txtDocTitle");
    // An empty box names no folder to create: asking to create one would make nothing.
    if (cInput.saveDoc && cInput.folder.trimmed().isEmpty())
        return fail(kNoFolderGiven, "txtSaveDocFolder");
    // The one result with an empty message that isn't a pass: the caller must look at
    // askCreateFolder before it takes an empty message as success. Returning here skips nothing,
    // since the last check applies only with saveDoc off.
    if (cInput.saveDoc && !cInput.folderExists)
        return OkCheck{{}, QStringLiteral("txtSaveDocFolder"), true};
    if (cInput.hourCase && !cInput.addDoc && !cInput.saveDoc)
        return fail(QStringLiteral("你必须添加“小时收费明细”到卷宗或者选择保存到本地文件夹，否则该明细将不再被产生。"), "chkAddDoc");
    return {};
}

QString CreateFolderQuestion(const QString &sFolder)
{
    // The folder is appended instead of filled in with arg(), so a path containing "%1" is shown
    // unchanged.
    return QStringLiteral("所输入的存放“小时收费名细”文档的文件夹不存在，需要建立吗？     \n\n") + sFolder;
}

QString CreateFolderFailed(const QString &sFolder)
{
    return QStringLiteral("建立文件夹出错，请重新检查你所输入的文件夹。     \n\n") + sFolder;
}

Flags OptionFlags(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    Flags flags;
    flags.addFee = flagOf(options, QStringLiteral("add_fee"), QStringLiteral("1"));
    flags.addDoc = flagOf(options, QStringLiteral("add_doc"), QStringLiteral("1"));
    // Stored as "save_doc"; older senders name it "save_local".
    const QString saveName = options.GetItemByName(QStringLiteral("save_doc")) ? QStringLiteral("save_doc")
                                                                             : QStringLiteral("save_local");
    // Presence decides, not value: with "save_doc" 0 and "save_local" 1 both given, the flag is
    // off.
    flags.saveDoc = flagOf(options, saveName, QStringLiteral("0"));
    flags.openDoc = flagOf(options, QStringLiteral("open_doc"), QStringLiteral("0"));
    return flags;
}

Flags HistoryFlags(const QString &sHistoryXml, QString &sFolder)
{
    PcuGeneralItems history;
    history.Parse(sHistoryXml);
    Flags flags;
    // Flags starts with addFee and addDoc true, so each flag has to be assigned here; leaving one
    // out would turn it on for a history without that item.
    flags.addFee = flagOf(history, QStringLiteral("add_fee"), QStringLiteral("0"));
    flags.addDoc = flagOf(history, QStringLiteral("add_doc"), QStringLiteral("0"));
    flags.saveDoc = flagOf(history, QStringLiteral("save_doc"), QStringLiteral("0"));
    flags.openDoc = flagOf(history, QStringLiteral("open_doc"), QStringLiteral("0"));
    // The caller's folder is overwritten in every case, also when the history names none.
    sFolder = history.GetItemValueByName(QStringLiteral("save_folder"));
    return flags;
}

bool DataRow(const Data &cData, QString &sDataXml, QString *sError)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("case_guid"), cData.caseGuid);
    row.Add(QStringLiteral("case_id"), cData.caseId);
    row.Add(QStringLiteral("emp_guid"), cData.empGuid);
    row.Add(QStringLiteral("stat_date"), isoDate(cData.statDate));
    row.Add(QStringLiteral("from_date"), isoDate(cData.fromDate));
    row.Add(QStringLiteral("to_date"), isoDate(cData.toDate));
    // The flag names and "save_folder" are the ones HistoryFlags reads; renaming one on a single
    // side would make that setting fall back to its default there.
    row.Add(QStringLiteral("add_fee"), flagText(cData.flags.addFee));
    row.Add(QStringLiteral("add_doc"), flagText(cData.flags.addDoc));
    row.Add(QStringLiteral("save_doc"), flagText(cData.flags.saveDoc));
    row.Add(QStringLiteral("fee_title"), cData.feeTitle);
    row.Add(QStringLiteral("doc_title"), cData.docTitle);
    row.Add(QStringLiteral("open_doc"), flagText(cData.flags.openDoc));
    row.Add(QStringLiteral("save_folder"), cData.folder);
    return row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), sError);
}

} // namespace CaseHourChargeStatRules
