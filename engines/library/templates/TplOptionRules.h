// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <array>

// The rules of the template options dialog, without widgets: the template configuration
// (`TplConfigXml`: root "r", items "c" named "case", "contact" and "c1" to "c4" with the contact's
// title and its kind in "type": 1 organisation, 2 person, 3 either) read into the dialog's values and
// written back, the count of contacts held within 1 to 4, the input checks and which rows are open.
class TplOptionRules
{
public:
    static constexpr qint32 kMinCount = 1;
    static constexpr qint32 kMaxCount = 4;
    static constexpr qint32 kEither = 3;

    struct Contact
    {
        QString title;
        qint32 type = kEither;
        friend bool operator==(const Contact &, const Contact &) = default;
    };

    // The dialog's values; the defaults are its design.
    struct Values
    {
        bool caseRelated = false;
        bool contactRelated = false;
        QString countText = QStringLiteral("1");
        std::array<Contact, kMaxCount> contacts{
            Contact{QStringLiteral("甲方")}, Contact{QStringLiteral("乙方")}, Contact{QStringLiteral("第三方")}, Contact{}};
        friend bool operator==(const Values &, const Values &) = default;
    };

    struct Verdict
    {
        // -1 passed; 0 the count; k (1 to 4) the title of contact k.
        qint32 field = -1;
        QString message;
    };

    // False when the text is no configuration (an empty one included); cValues is then unchanged.
    static bool Read(const QString &sOptionXml, Values &cValues);
    // The configuration of the values: "contact" "0" and no contacts when not contact-related; a kind
    // other than 1 and 2 is written as 3. Throws when it cannot be written.
    static QString Write(const Values &cValues);
    // The count box's text as a whole number; 0 when it is none.
    static qint32 CountOf(const QString &sCountText);
    // The count a box shows after losing the focus: below 1 (an empty box too) 1, above 4 4.
    static qint32 ClampedCount(const QString &sCountText);
    // Whether contact row k (1 to 4) takes input.
    static bool RowEnabled(qint32 k, const QString &sCountText, bool bCountEnabled);
    static Verdict Validate(const Values &cValues);
};
