// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApprReasonDC.h"
#include "CaseCatDC.h"
#include "DealershipDC.h"
#include "EmpVacationDC.h"
#include "FinanceItems.h"
#include "HolidayDC.h"
#include "HourChgDC.h"
#include "TransDescDC.h"
#include "UserDC.h"

#include "IPelkComponentLibrary.h"

#include <functional>
#include <utility>

namespace {

using Creator = std::function<QObject *()>;

// The creatable classes by name, in the order of the identity table.
const std::pair<const char16_t *, Creator> kClasses[] = {
    {u"UserDC", [] { return new UserDC; }},
    {u"TransDescDC", [] { return new TransDescDC; }},
    {u"ApprReasonDC", [] { return new ApprReasonDC; }},
    {u"CaseCatDC", [] { return new CaseCatDC; }},
    {u"HourChgDC", [] { return new HourChgDC; }},
    {u"HolidayDC", [] { return new HolidayDC; }},
    {u"EmpVacationDC", [] { return new EmpVacationDC; }},
    {u"FinanceItems", [] { return new FinanceItems; }},
    {u"DealershipDC", [] { return new DealershipDC; }},
};

} // namespace

// The root object of the data-collection service: creates its collections by class name.
class PelkDCServiceLibrary final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkDCService.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    // Looks the name up in kClasses and runs the creator found there. Every call makes a new
    // object, without a parent given and without a pointer kept here, so its lifetime is up to the
    // caller.
    QObject *CreateObject(const QString &className) override
    {
        for (const auto &[name, create] : kClasses) {
            // The match is exact and respects case: "UserDC" creates a collection, "userdc" does
            // not.
            if (className == QStringView(name))
                return create();
        }
        // An unknown name is answered with null and no error, so callers have to test the result.
        return nullptr;
    }

    // The names come from the same table CreateObject searches, so each one listed can be created,
    // and a new collection needs only one new entry in kClasses.
    QStringList ClassNames() const override
    {
        QStringList names;
        for (const auto &entry : kClasses)
            names << QString::fromUtf16(entry.first);
        return names;
    }
};

#include "PelkDCServiceLibrary.moc"
