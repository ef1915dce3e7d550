// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeKeyRefusal.h"

#include "DbErrorCode.h"
#include "PelkError.h"

#include <QtCore/QRegularExpression>

namespace PdaeKeyRefusal {

namespace {

// What each referenced table's row is to the user.
struct Gone
{
    const char16_t *table;
    const char16_t *sentence;
};

constexpr char16_t kGroupGone[] = u"该分组已被其他用户删除，请重新选择分组。";

constexpr Gone kGone[] = {
    {u"d_mat_group", kGroupGone},
    {u"d_tpl_group", kGroupGone},
    {u"d_contact_group", kGroupGone},
    {u"d_case", u"该卷宗已被其他用户删除，请重新选择卷宗。"},
    {u"d_case_doc", u"该文档已被其他用户删除，请重新选择文档。"},
    {u"d_case_trans", u"该收费记录已被其他用户删除，请重新读取后再保存。"},
    {u"d_contact", u"该联系人已被其他用户删除，请重新选择联系人。"},
    {u"d_emp", u"该员工已被其他用户删除，请重新选择员工。"},
    {u"d_mat", u"该资料已被其他用户删除，请重新选择资料。"},
    {u"d_tpl", u"该模板已被其他用户删除，请重新选择模板。"},
    {u"s_role", u"该角色已被其他用户删除，请重新选择角色。"},
    {u"s_user", u"该用户已被其他用户删除，请重新选择用户。"},
};

// The keys SQLite's triggers stand for, by the column they name, and the table it references.
struct TriggerKey
{
    const char16_t *column;
    const char16_t *table;
};

constexpr TriggerKey kTriggerKeys[] = {
    {u"d_mat.group_guid", u"d_mat_group"},
};

constexpr char16_t kSomethingGone[] = u"所选的数据已被其他用户删除，请重新读取后再保存。";
constexpr char16_t kStillNamed[] = u"该数据仍被其他数据使用，不能删除。";

// PostgreSQL's own code of a foreign-key violation; SQLite's extended result code of one.
const QString kPgForeignKey = QStringLiteral("23503");
const QString kSqliteForeignKey = QStringLiteral("787");
const QString kSqliteMessage = QStringLiteral("FOREIGN KEY constraint failed");

QString goneSentence(const QString &sTable)
{
    for (const Gone &gone : kGone) {
        if (sTable == QStringView(gone.table))
            return QString::fromUtf16(gone.sentence);
    }
    return QString::fromUtf16(kSomethingGone);
}

} // namespace

QString Sentence(const pelk::Error &cError, const QString &sCode, const QString &sTable)
{
    if (cError.number() != pelk::db::ErrorCode::IntegrityViolation)
        return {};
    const QString text = cError.description();
    if (sCode == kPgForeignKey) {
        // The server's detail, in English on the firm's server: which row is missing, or that the row
        // to go is still named.
        static const QRegularExpression absent(QStringLiteral("is not present in table \"([A-Za-z0-9_]+)\""));
        const QRegularExpressionMatch match = absent.match(text);
        if (match.hasMatch())
            return goneSentence(match.captured(1));
        if (text.contains(QStringLiteral("is still referenced from table")))
            return QString::fromUtf16(kStillNamed);
        return QString::fromUtf16(kSomethingGone);
    }
    if (!text.contains(kSqliteMessage) && sCode != kSqliteForeignKey)
        return {};
    static const QRegularExpression named(QStringLiteral("FOREIGN KEY constraint failed: ([A-Za-z0-9_]+\\.[A-Za-z0-9_]+)"));
    const QRegularExpressionMatch match = named.match(text);
    if (match.hasMatch()) {
        for (const TriggerKey &key : kTriggerKeys) {
            if (match.capturedView(1) == QStringView(key.column))
                return goneSentence(QString::fromUtf16(key.table));
        }
    }
    return sTable.isEmpty() ? QString::fromUtf16(kSomethingGone) : goneSentence(sTable);
}

pelk::Error Told(const pelk::Error &cError, const QString &sCode, const QString &sTable)
{
    const QString sentence = Sentence(cError, sCode, sTable);
    if (sentence.isEmpty())
        return cError;
    return pelk::Error(cError.number(), sentence, cError.source(), cError.helpFile(), cError.helpContext());
}

} // namespace PdaeKeyRefusal
