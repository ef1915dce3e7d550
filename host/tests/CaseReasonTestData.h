// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

// The case-reason data the case-reason tests share: categories three levels deep (one listed by its
// index before its parent, one whose parent is gone), case reasons with a parent reason and without a
// category, and both business-type lists, system and user rows mixed.
namespace CaseReasonTestData {

inline QString guid(const char *tail)
{
    return QStringLiteral("{4EA50000-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// Categories: 民事 (system) > 合同纠纷 > 买卖合同, 民事 > 劳动争议 (system, index before its parent's),
// 刑事, and 失联分类 whose parent does not exist.
inline const QString kCatCivil = guid("0000000000C1");
inline const QString kCatContract = guid("0000000000C2");
inline const QString kCatSale = guid("0000000000C3");
inline const QString kCatCriminal = guid("0000000000C4");
inline const QString kCatLabour = guid("0000000000C5");
inline const QString kCatOrphan = guid("0000000000C6");
inline const QString kCatMissing = guid("0000000000C9");
// Case reasons: two of 合同纠纷 (the second under the first), a system one of 买卖合同, one of 刑事,
// one without a category.
inline const QString kReasonLoan = guid("0000000000A1");
inline const QString kReasonPrivateLoan = guid("0000000000A2");
inline const QString kReasonSale = guid("0000000000A3");
inline const QString kReasonTheft = guid("0000000000A4");
inline const QString kReasonOther = guid("0000000000A5");
// Business types: non-litigation (a system one first) and arbitration.
inline const QString kFsCompany = guid("0000000000F1");
inline const QString kFsReview = guid("0000000000F2");
inline const QString kZcLabour = guid("0000000000E1");

// Fills the tables through sExecute (statement, bound values).
inline void Seed(const std::function<void(const QString &, const QVariantList &)> &sExecute)
{
    const QVariant none;
    const auto cat = [&](const QString &g, const QVariant &parent, const char *index, const QString &name, int system) {
        sExecute(QStringLiteral("INSERT INTO s_l_case_reason_cat (_guid_, _pguid_, index_str, _name_, _desc_, "
                                "system_flag) VALUES ($1, $2, $3, $4, $5, $6)"),
                 QVariantList{g, parent, QString::fromLatin1(index), name, QString(name + QStringLiteral("类")), system});
    };
    cat(kCatCivil, none, "01", QStringLiteral("民事"), 1);
    cat(kCatContract, kCatCivil, "0101", QStringLiteral("合同纠纷"), 0);
    cat(kCatSale, kCatContract, "010101", QStringLiteral("买卖合同"), 0);
    cat(kCatCriminal, none, "02", QStringLiteral("刑事"), 0);
    cat(kCatLabour, kCatCivil, "0001", QStringLiteral("劳动争议"), 1);
    cat(kCatOrphan, kCatMissing, "03", QStringLiteral("失联分类"), 0);
    const auto reason = [&](const QString &g, const QVariant &parent, const QVariant &category, const char *index,
                            const QString &name, int system) {
        sExecute(QStringLiteral("INSERT INTO s_l_case_reason (_guid_, _pguid_, _uid_, reason_cat_guid, _name_, "
                                "_desc_, index_str, system_flag) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"),
                 QVariantList{g, parent, QString(QStringLiteral("R") + QString::fromLatin1(index)), category, name,
                              QString(QStringLiteral("关于") + name), QString::fromLatin1(index), system});
    };
    reason(kReasonLoan, none, kCatContract, "1", QStringLiteral("借款合同纠纷"), 0);
    reason(kReasonPrivateLoan, kReasonLoan, kCatContract, "2", QStringLiteral("民间借贷纠纷"), 0);
    reason(kReasonSale, none, kCatSale, "3", QStringLiteral("买卖合同纠纷"), 1);
    reason(kReasonTheft, none, kCatCriminal, "4", QStringLiteral("盗窃罪"), 0);
    reason(kReasonOther, none, none, "5", QStringLiteral("其他案由"), 0);
    const auto biz = [&](const char *table, const QString &g, int type, const QString &name, int system) {
        sExecute(QStringLiteral("INSERT INTO %1 (_guid_, _uid_, _type_, _name_, _desc_, system_flag) "
                                "VALUES ($1, $2, $3, $4, $5, $6)")
                     .arg(QLatin1String(table)),
                 QVariantList{g, QStringLiteral("B%1").arg(type), type, name, QString(QStringLiteral("关于") + name), system});
    };
    biz("s_l_case_biztype_fs", kFsCompany, 1, QStringLiteral("公司设立"), 1);
    biz("s_l_case_biztype_fs", kFsReview, 2, QStringLiteral("合同审查"), 0);
    biz("s_l_case_biztype_zc", kZcLabour, 1, QStringLiteral("劳动仲裁"), 0);
}

} // namespace CaseReasonTestData
