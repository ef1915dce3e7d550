// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTopbarConfig.h"

#include "frmTopbarCustom.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkGuard.h"
#include "PelkName.h"

namespace {

// Holds the top bar's configuration in three matching forms (text, dataset and entry list) and
// replaces them together. Loading, adding, removing and customising each prepare a separate
// dataset and pass it with its text to prvTake, the one place that swaps the held state after
// construction and raises CommandListChanged. Helpers report failure by throwing, and pelk::guard
// at the public methods turns that into false and a recorded error. An edit that fails before
// prvTake therefore leaves the bar as it was.
const QString kBlock = QStringLiteral("topbar");

// The form two configuration texts are compared in: what the user cannot tell apart on the bar
// (letter case, line breaks, blanks around the text) makes no difference.
QString normalised(const QString &sCfg)
{
    // Line breaks are dropped without a blank in their place, so "<A>\r\n</A>" and "<a></a>"
    // compare as equal. The result serves comparison only and is never stored.
    QString text = pelk::name::asciiLower(sCfg.trimmed());
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// A row's key: its picture name, which is its command when it names no picture.
QString entryKey(const PcuGeneralItems &cCols)
{
    const QString icon = cCols.GetItemValueByName(QStringLiteral("icon"));
    return icon.isEmpty() ? cCols.GetItemValueByName(QStringLiteral("cmd")) : icon;
}

QList<HostTopbarEntry> readEntries(PcuDataset &cData)
{
    QList<HostTopbarEntry> entries;
    const qint32 count = cData.GetDataRowCount(kBlock);
    // Rows are counted from 1 while the list starts at 0: entry 0 is row 1.
    for (qint32 r = 1; r <= count; ++r) {
        PcuGeneralItemsPtr cols = cData.GetDataRowColItems(kBlock, r);
        // A row without cols still yields an entry. Skipping it would shift the later entries
        // against their row numbers, which prvRemoveItem relies on.
        if (!cols)
            cols = std::make_shared<PcuGeneralItems>();
        HostTopbarEntry entry;
        entry.sTitle = cols->GetItemValueByName(QStringLiteral("title"));
        entry.sCmd = cols->GetItemValueByName(QStringLiteral("cmd"));
        // Title, command and key are read before the loop below, which may remove the very cols
        // they come from.
        entry.sIcon = entryKey(*cols);
        // Only the cols marked as command options reach the command; the row's attributes ride along
        // as the command element's, its name replaced by the command.
        for (qint32 i = cols->Count(); i >= 1; --i) {
            if (!pelk::name::sameText(cols->Item(i)->ExtraValue(), u"cmd"))
                cols->Remove(i);
        }
        entry.sCmdXml = phost::mduPELK::GenerateCmdXml(entry.sCmd, cols.get());
        entries.append(entry);
    }
    return entries;
}

std::unique_ptr<PcuDataset> parsed(const QString &sText, bool bIsFile)
{
    auto data = std::make_unique<PcuDataset>();
    if (!(bIsFile ? data->ParseFile(sText) : data->Parse(sText)))
        data->RaiseLastError();
    return data;
}

QString savedText(PcuDataset &cData)
{
    QString text;
    if (!cData.Save(text))
        cData.RaiseLastError();
    return text;
}

} // namespace

HostTopbarConfig::HostTopbarConfig(QObject *parent)
    : QObject(parent)
    , m_cTopbarData(std::make_unique<PcuDataset>())
{
    // The empty dataset is saved as the held text at once, so later comparisons and prvCopyHeld
    // have a valid document to work from.
    m_cTopbarData->Reset();
    m_cTopbarData->Save(m_sCfgText);
}

HostTopbarConfig::~HostTopbarConfig() = default;

void HostTopbarConfig::SetHostObj(IPelkHost *cHostObj)
{
    m_cHost = cHostObj;
}

bool HostTopbarConfig::LoadDataFile(const QString &sCfgFileXml, bool bIsFile)
{
    return pelk::guard(m_cErr, [&] {
        // The same text again costs no parse and no rebuild.
        if (!bIsFile && normalised(sCfgFileXml) == normalised(m_sCfgText))
            return;
        std::unique_ptr<PcuDataset> data = parsed(sCfgFileXml, bIsFile);
        // A file is kept as the saved form of its dataset, because sCfgFileXml is then only its
        // name. prvTake still compares this text, so loading a file with the held content raises
        // no signal.
        const QString text = bIsFile ? savedText(*data) : sCfgFileXml;
        prvTake(std::move(data), text);
    });
}

bool HostTopbarConfig::GetProfileCmdList(QString &sDataXml)
{
    sDataXml = m_sCfgText;
    return true;
}

bool HostTopbarConfig::AddItemToTopbar(const QString &sItemData)
{
    const bool done = pelk::guard(m_cErr, [&] {
        // A loaded configuration may already exceed the limit, hence ">=": with 12 entries held an
        // addition is refused too.
        if (m_entries.size() >= kMaxItems)
            throw phost::internalError(QStringLiteral("抱歉，快捷工具栏只能添加 ") + QString::number(kMaxItems) +
                                       QStringLiteral(" 个命令，请删除不常用项，再继续添加。"));
        PcuGeneralItems cols;
        QString why;
        if (!cols.Parse(sItemData, false, {}, &why))
            throw phost::internalError(why);
        // Formed by the same function as the keys in m_entries, so a new item without an icon is
        // compared by its command.
        const QString key = entryKey(cols);
        for (const HostTopbarEntry &entry : std::as_const(m_entries)) {
            if (pelk::name::sameText(entry.sIcon, key))
                throw phost::internalError(QStringLiteral("此命令已存在于快速访问工具条上。"));
        }
        QString row;
        if (!cols.Save(row, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw phost::internalError(why);
        // The changes below go to a copy, so an error in adding the block or the row, or in
        // saving, leaves the held dataset untouched.
        std::unique_ptr<PcuDataset> data = prvCopyHeld();
        // A new user's configuration has no block yet.
        if (!data->ExistData(kBlock) && !data->AddData(kBlock))
            data->RaiseLastError();
        if (!data->AddDataRow(kBlock, row))
            data->RaiseLastError();
        const QString text = savedText(*data);
        prvTake(std::move(data), text);
    });
    if (!done)
        phost::ThisUtils::ShowErrorMsg(m_cErr.GetErrorMsg());
    return done;
}

bool HostTopbarConfig::prvRemoveItem(qint32 nIndex)
{
    return pelk::guard(m_cErr, [&] {
        // The dataset reads a position below 1 as "every row".
        if (nIndex < 1 || nIndex > m_entries.size())
            return;
        std::unique_ptr<PcuDataset> data = prvCopyHeld();
        if (!data->DeleteDataRow(kBlock, nIndex))
            data->RaiseLastError();
        const QString text = savedText(*data);
        prvTake(std::move(data), text);
    });
}

bool HostTopbarConfig::CustomTopbar(QWidget *cParent)
{
    const bool done = pelk::guard(m_cErr, [&] {
        frmTopbarCustom dialog(cParent);
        dialog.SetHostObj(m_cHost);
        // The host and the current text are handed over before Load, and the dialog edits its own
        // data: nothing held changes until the user has confirmed.
        dialog.SetData(m_sCfgText);
        dialog.Load();
        dialog.exec();
        if (!dialog.InputOK())
            return;
        QString text;
        if (!dialog.GetData(text))
            throw phost::internalError(QStringLiteral("读取顶栏配置出错。"));
        // Tested here as well as in prvTake, to spare parsing an unchanged text.
        if (normalised(text) != normalised(m_sCfgText))
            prvTake(parsed(text, false), text);
    });
    if (!done)
        phost::ThisUtils::ShowErrorMsg(m_cErr.GetErrorMsg());
    return done;
}

QList<HostTopbarEntry> HostTopbarConfig::Entries() const
{
    return m_entries;
}

qint32 HostTopbarConfig::Count() const
{
    return qint32(m_entries.size());
}

QString HostTopbarConfig::GetLastError() const
{
    return m_cErr.GetErrorMsg();
}

bool HostTopbarConfig::prvTake(std::unique_ptr<PcuDataset> cData, const QString &sText)
{
    if (normalised(sText) == normalised(m_sCfgText))
        return false;
    // Read into a local list first: if reading throws, no member has changed yet. The assignments
    // that follow keep text, dataset and entries in step.
    QList<HostTopbarEntry> entries = readEntries(*cData);
    m_cTopbarData = std::move(cData);
    m_sCfgText = sText;
    m_entries = std::move(entries);
    // Raised last, so that a directly connected slot calling Entries() already gets the new list.
    Q_EMIT CommandListChanged();
    return true;
}

std::unique_ptr<PcuDataset> HostTopbarConfig::prvCopyHeld()
{
    // Copies by saving and parsing again, so the result shares nothing with the held dataset.
    return parsed(savedText(*m_cTopbarData), false);
}
