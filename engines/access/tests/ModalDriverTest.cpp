// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalDriver.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

// Each dialog shown modally gets its act in turn; what an act leaves open is cancelled.
TEST(ModalDriver, ActsOnTheDialogsInOrderAndCancelsWhatStaysOpen)
{
    QStringList seen;
    ModalDriver driver({[&](QDialog *d) {
                            seen << d->objectName();
                            d->accept();
                        },
                        [&](QDialog *d) { seen << d->objectName(); }});
    QDialog first;
    first.setObjectName(QStringLiteral("first"));
    EXPECT_EQ(first.exec(), QDialog::Accepted);
    QDialog second;
    second.setObjectName(QStringLiteral("second"));
    EXPECT_EQ(second.exec(), QDialog::Rejected);
    EXPECT_EQ(driver.shown, 2);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

// With no act left for a dialog that comes up, the driver counts and cancels it instead of reaching
// past its list.
TEST(ModalDriver, ADialogWithoutAnActIsCountedAndCancelled)
{
    ModalDriver none({});
    QDialog unexpected;
    EXPECT_EQ(unexpected.exec(), QDialog::Rejected);
    EXPECT_EQ(none.shown, 1);
}

} // namespace
