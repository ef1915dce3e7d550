// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

// A class of the test plugin that implements no contract.
class PlainClass : public QObject
{
    Q_OBJECT

public:
    explicit PlainClass(QObject *parent = nullptr);
    ~PlainClass() override;
};
