// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucMobileNoInput.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "PelkError.h"
#include "ThisUtils.h"
#include "mduPelk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

// Turns a line of typed text into a checked list of recipients and back. The text in the edit is
// the source: GetData and GetDataSplit first run CheckInputData, which empties m_recipients and
// refills it through AddEntry. The setters go the other way, filling the list and letting
// RewriteText show it. FindContact appends picked contacts to the text alone, so they reach the
// list at the next check. GetNoCount reads the list without checking, so typing done since the
// last check is not counted.
const QString kTitle = QStringLiteral("提示");
const QString kNoRecipient = QStringLiteral("请输入收件人的号码。  ");
const QString kBadFormat = QStringLiteral("请按正确格式输入收件人姓名和号码。例：张三(12345678900) ");
const QString kBadNumber = QStringLiteral("请输入正确的手机号码(必须是数字)。  ");
const QString kCountMismatch = QStringLiteral("接收者个数与号码个数不符。");
constexpr int kButtonWidth = 28;
constexpr int kMinimumWidth = 80;
constexpr int kGap = 3;

QString withoutBlanks(QString sText)
{
    return sText.remove(u' ');
}

QString plainSeparators(QString sText)
{
    // Each full-width sign is swapped for one ASCII sign, so the number and order of entries stay
    // the same and an entry's position still fits the raw text.
    return sText.replace(u'；', u';').replace(u'（', u'(').replace(u'）', u')');
}

// The entry as the text writes it: the number alone when the name is the number.
QString entryText(const QString &sName, const QString &sNumber)
{
    // "123" with "123" gives "123;", while "张三" with "123" gives "张三(123);". The closing ";" lets
    // the next entry be appended directly.
    if (sName == sNumber)
        return sNumber + u';';
    return sName + u'(' + sNumber + QStringLiteral(");");
}

} // namespace

PucMobileNoInput::PucMobileNoInput(QWidget *parent)
    : QWidget(parent),
      m_err(std::make_unique<PcuErrObject>()),
      m_recipients(std::make_unique<PcuGeneralItems>()),
      m_txtInput(new QLineEdit(this)),
      m_cmdFindContact(new QPushButton(QStringLiteral("…"), this))
{
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    m_cmdFindContact->setObjectName(QStringLiteral("cmdFindContact"));
    m_cmdFindContact->setToolTip(QStringLiteral("选择联系人"));
    setFocusProxy(m_txtInput);
    // Enter is turned into Tab by eventFilter, so this order also decides where Enter leads: from
    // the text to the button.
    setTabOrder(m_txtInput, m_cmdFindContact);
    m_txtInput->installEventFilter(this);
    connect(m_cmdFindContact, &QPushButton::clicked, this, &PucMobileNoInput::FindContact);
    // Takes its height from the edit's size hint, so the edit must exist by now.
    setMinimumSize(minimumSizeHint());
}

// Defaulted here rather than in the header because the unique_ptr members need the complete
// PcuErrObject and PcuGeneralItems types to delete them.
PucMobileNoInput::~PucMobileNoInput() = default;

bool PucMobileNoInput::IsMobileNo(const QString &sNumber)
{
    QStringView digits(sNumber);
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    // Catches both the empty text and a lone "+".
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        // Compares with the ASCII range, so full-width digits fail here; callers run NarrowDigits
        // first.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString PucMobileNoInput::NarrowDigits(const QString &sText)
{
    QString text = sText;
    for (QChar &c : text) {
        // The full-width digits are contiguous, so the offset from "０" is the digit's value: "５"
        // lies 5 above it and becomes "5". Other characters, a full-width plus included, stay as
        // they are.
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
    }
    return text;
}

bool PucMobileNoInput::CheckInputData()
{
    try {
        const QString text = plainSeparators(withoutBlanks(m_txtInput->text()));
        // Emptied before any check, so after a faulty entry the list holds just the entries
        // accepted ahead of it, and GetNoCount reports those.
        m_recipients->Reset();
        if (text.isEmpty()) {
            ThisUtils::ShowInfoMsg(kNoRecipient, kTitle);
            return false;
        }
        const QStringList entries = text.split(u';');
        // Empty entries are skipped but still counted in k, because SelectEntry finds an entry by
        // counting separators in the text on screen.
        for (qint32 k = 0; k < entries.size(); ++k) {
            const QString &entry = entries.at(k);
            if (entry.isEmpty())
                continue;
            const qsizetype open = entry.indexOf(u'(');
            const qsizetype close = entry.indexOf(u')');
            QString name = entry;
            QString number = entry;
            if (open >= 0 || close >= 0) {
                // Refuses a ")" without "(", a "(" without ")", text after the ")", and a ")"
                // ahead of the "(". A missing ")" gives -1, which can't equal the last index of a
                // non-empty entry.
                if (open < 0 || close != entry.size() - 1 || close < open) {
                    ThisUtils::ShowInfoMsg(kBadFormat, kTitle);
                    SelectEntry(k + 1);
                    return false;
                }
                // For "张三(12345678900)", open is 2 and close is 14, so the name is the first 2
                // characters and the number the 11 from index 3.
                name = entry.left(open);
                number = entry.mid(open + 1, close - open - 1);
            }
            number = NarrowDigits(number);
            // A bare number names itself, in the form it is kept.
            if (open < 0)
                name = number;
            if (!IsMobileNo(number)) {
                ThisUtils::ShowInfoMsg(kBadNumber, kTitle);
                SelectEntry(k + 1);
                return false;
            }
            AddEntry(name, number);
        }
        // Separators alone name nobody: a window must not go on without a recipient.
        if (m_recipients->Count() == 0) {
            ThisUtils::ShowInfoMsg(kNoRecipient, kTitle);
            return false;
        }
        return true;
    } catch (const pelk::Error &error) {
        ThisUtils::ShowErrorMsg(error.description());
    } catch (const std::exception &error) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
    }
    // Reached after an exception has been shown; the list may then be partly filled.
    return false;
}

QString PucMobileNoInput::GetLastError() const
{
    return m_err->GetErrorMsg();
}

QString PucMobileNoInput::GetData()
{
    if (!CheckInputData())
        return {};
    QString xml;
    if (!m_recipients->Save(xml, QStringLiteral("group"), QStringLiteral("option")))
        return {};
    return xml;
}

bool PucMobileNoInput::GetDataSplit(QString &sRecipient, QString &sMobileNo)
{
    if (!CheckInputData())
        return false;
    sRecipient.clear();
    sMobileNo.clear();
    for (const auto &item : *m_recipients) {
        // The item's name holds the number and its value holds the person's name, so the two look
        // swapped here.
        const QString number = item->Name().trimmed();
        QString name = item->Value().trimmed();
        if (name.isEmpty())
            name = number;
        if (name.isEmpty() && number.isEmpty())
            continue;
        // The closing ";" makes both texts split into one extra empty part when handed to
        // SetDataSplit. The counts still agree, and AddEntry drops the empty pair.
        sRecipient += name + u';';
        sMobileNo += number + u';';
    }
    return true;
}

QString PucMobileNoInput::GetNoCount() const
{
    return QString::number(m_recipients->Count());
}

bool PucMobileNoInput::SetDataSplit(const QString &sRecipient, const QString &sMobileNo)
{
    const QStringList names = sRecipient.split(u';');
    const QStringList numbers = sMobileNo.split(u';');
    if (names.size() != numbers.size()) {
        ThisUtils::ShowErrorMsg(kCountMismatch);
        return false;
    }
    // Comes after the count check so that a mismatch leaves the old list and text standing.
    // Repeated numbers and pairs without a number are dropped by AddEntry, so the list can be
    // shorter than the input.
    m_recipients->Reset();
    for (qsizetype i = 0; i < names.size(); ++i)
        AddEntry(names.at(i).trimmed(), numbers.at(i).trimmed());
    RewriteText();
    return true;
}

bool PucMobileNoInput::SetData(const QString &sDataXml)
{
    const bool read = m_recipients->Parse(sDataXml);
    // Runs whether or not the XML was read, so the text shows what the list holds after the
    // attempt.
    RewriteText();
    return read;
}

void PucMobileNoInput::SetHostObj(IPelkHost *cHObj)
{
    m_host = cHObj;
}

bool PucMobileNoInput::Enabled() const
{
    return isEnabled();
}

void PucMobileNoInput::SetEnabled(bool bEnabled)
{
    // A child disabled on its own stays disabled when its parent is enabled again, so the flag is
    // set on the control and on both children each time.
    setEnabled(bEnabled);
    m_txtInput->setEnabled(bEnabled);
    m_cmdFindContact->setEnabled(bEnabled);
}

void PucMobileNoInput::SetLocked(bool bLocked)
{
    m_txtInput->setReadOnly(bLocked);
}

void PucMobileNoInput::ApplySkin(IPelkSkin *cISkin)
{
    if (!cISkin)
        return;
    const QIcon icon = cISkin->GetSmallIcon(QStringLiteral("btn.file.gif"), QStringLiteral("@pic"));
    // Without an icon the button keeps its "…" text and doesn't end up blank.
    if (!icon.isNull()) {
        m_cmdFindContact->setIcon(icon);
        m_cmdFindContact->setText({});
    }
}

QLineEdit *PucMobileNoInput::InputEdit() const
{
    return m_txtInput;
}

QPushButton *PucMobileNoInput::FindContactButton() const
{
    return m_cmdFindContact;
}

QSize PucMobileNoInput::sizeHint() const
{
    // The 2 extra pixels are those resizeEvent takes off the edit's height, so at this size the
    // edit gets its full preferred height.
    return {249, m_txtInput->sizeHint().height() + 2};
}

QSize PucMobileNoInput::minimumSizeHint() const
{
    return {kMinimumWidth, m_txtInput->sizeHint().height() + 2};
}

bool PucMobileNoInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtInput && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->text() == u'\n') {
            // The Tab is delivered at once and passes through this same filter, which lets it by
            // because it is neither Enter nor a line feed. Returning true then keeps the Enter
            // from going further, for instance to a dialog's default button.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(m_txtInput, &tab);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PucMobileNoInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the edit's width positive: at 80 it gets 80 - 28 - 3 = 49 pixels. At the hinted 249 it
    // gets 218 and the button starts at 221.
    const int w = qMax(width(), kMinimumWidth);
    const int h = qMax(height(), m_txtInput->sizeHint().height());
    m_cmdFindContact->setGeometry(w - kButtonWidth, 0, kButtonWidth, h);
    m_txtInput->setGeometry(0, 0, w - kButtonWidth - kGap, h - 2);
}

void PucMobileNoInput::AddEntry(const QString &sName, const QString &sNumber)
{
    const QString number = NarrowDigits(withoutBlanks(sNumber));
    QString name = withoutBlanks(sName);
    if (number.isEmpty())
        return;
    if (name.isEmpty())
        name = number;
    // The first entry for a number wins, and a later one is dropped along with its name. Numbers
    // are compared as text, so "+123" and "123" are two recipients.
    for (const auto &item : *m_recipients) {
        if (item->Name().compare(number, Qt::CaseInsensitive) == 0)
            return;
    }
    m_recipients->Add(number, name);
}

void PucMobileNoInput::SelectEntry(qint32 nEntry)
{
    // A one-for-one replacement, and blanks are kept, so the indexes found here fit the edit's own
    // text.
    const QString text = QString(m_txtInput->text()).replace(u'；', u';');
    QList<qsizetype> separators;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u';')
            separators.append(i);
    }
    const qint32 segments = qint32(separators.size()) + 1;
    if (nEntry < 1 || nEntry > segments)
        return;
    qsizetype start = nEntry == 1 ? 0 : separators.at(nEntry - 2) + 1;
    if (start == 1 && nEntry > 1 && separators.at(nEntry - 2) == 0)
        start = 0;
    // The selection stops before the entry's separator, or at the end of the text for the last
    // entry. In "a;b;c" the separators are at 1 and 3, so entry 2 runs from 2 to 3 and entry 3
    // from 4 to 5.
    const qsizetype end = nEntry == segments ? text.size() : separators.at(nEntry - 1);
    m_txtInput->setSelection(int(start), int(end - start));
}

void PucMobileNoInput::RewriteText()
{
    QString text;
    for (const auto &item : *m_recipients) {
        const QString number = item->Name().trimmed();
        const QString name = item->Value().trimmed();
        if (name != number)
            text += entryText(name, number);
        else if (!number.isEmpty())
            text += number + u';';
    }
    m_txtInput->setText(text);
}

void PucMobileNoInput::FindContact()
{
    try {
        // Thrown to reach the handler below, which shows it like any other failure of the command.
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems options;
        options.Add(QStringLiteral("multiselection"), QStringLiteral("1"));
        options.Add(QStringLiteral("showokbutton"), QStringLiteral("1"));
        options.Add(QStringLiteral("showviewbutton"), QStringLiteral("0"));
        const QString cmdXml = mduPelk::GenerateCmdXml(QStringLiteral("con.find"), &options);
        QVariant result;
        if (!m_host->RunCmd(cmdXml, &result, OwnerWindow()))
            throw pelk::Error(pelk::ErrorNumber::Internal, m_host->GetLastError());
        const QString resultXml = result.toString();
        // An empty result counts as nothing picked and leaves the text alone without a message.
        if (resultXml.trimmed().isEmpty())
            return;
        PcuDataset dataset;
        if (!dataset.AddData(QStringLiteral("D"), resultXml))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("选择联系人的结果无法读取。"));
        QStringList withoutNumber;
        // Rows are numbered from 1, and the first missing row ends the loop.
        for (qint32 i = 1;; ++i) {
            const PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
            if (!row)
                break;
            QString name = row->GetItemValueByName(QStringLiteral("display_name"));
            const QString number = row->GetItemValueByName(QStringLiteral("tel_m"));
            // Contacts without a number are gathered and named together in one box after the loop,
            // so they don't hold up the others.
            if (number.isEmpty()) {
                withoutNumber.append(name.isEmpty() ? QStringLiteral("(无名氏)") : name);
                continue;
            }
            if (name.isEmpty())
                name = number;
            // Read again for each row because the previous one has extended it. "123" without a
            // separator first becomes "123;". A closing "；" also gets a ";", which only adds an
            // empty entry that CheckInputData skips.
            QString text = m_txtInput->text();
            if (!text.isEmpty() && !text.trimmed().endsWith(u';'))
                text += u';';
            m_txtInput->setText(text + entryText(name, number));
        }
        if (!withoutNumber.isEmpty())
            ThisUtils::ShowInfoMsg(QStringLiteral("联系人 ") + withoutNumber.join(u'、') + QStringLiteral(" 无手机号码。 "),
                                   kTitle);
    } catch (const pelk::Error &error) {
        ThisUtils::ShowErrorMsg(error.description());
    } catch (const std::exception &error) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

QWidget *PucMobileNoInput::OwnerWindow() const
{
    // Inside an MDI sub-window the command gets no owner window. The same holds when this control
    // is itself the top-level window.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(w))
            return nullptr;
    }
    QWidget *owner = window();
    return owner == this ? nullptr : owner;
}
