// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>

// An object without any contract of the host.
class TestPlainObject : public QObject
{
    Q_OBJECT

public:
    explicit TestPlainObject(QObject *parent = nullptr);
    ~TestPlainObject() override;
};
