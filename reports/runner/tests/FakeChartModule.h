// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeModule.h"

#include "IPelkChtModule.h"

// What the fake chart module does and what it was asked; its own steps that fail are "data" and
// "config".
struct FakeChartScript : FakeModuleScript
{
    qint32 type = 4;
    // The texts the module answers.
    QString config = DefaultConfig();
    QString data = DefaultData();

    QStringList params; // the parameters PrepareChartData and GetChartConfigure were given

    // One bar series "收入" with the top title "律师创收统计".
    static QString DefaultConfig();
    // Two points, "一月" 1200 and "二月" 800, with extra text when sExtra is not empty.
    static QString DefaultData(const QString &sExtra = {});
};

// A chart module answering its script's texts.
class FakeChartModule : public FakeModule<FakeChartScript, IPelkChtModule>
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkChtModule)
public:
    explicit FakeChartModule(std::shared_ptr<FakeChartScript> script);

    QString ModuleName() const override { return QStringLiteral("FakeChart"); }
    QString ModuleGUID() const override { return QStringLiteral("{5E9C0000-0000-0000-0000-0000000C4A27}"); }
    QString ModuleTitle() const override { return QStringLiteral("律师创收统计表"); }
    QString ModuleObject() const override { return QStringLiteral("Test.FakeChart"); }

    void SetProgressUpdater(QObject *) override {}
    bool GetChartParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    bool PrepareChartDataToFile(const QString &, const QString &) override { return false; }
    bool PrepareChartData(const QString &sParamXml, QString &sDataXml) override;
    bool GetChartConfigure(const QString &sParamXml, QString &sConfigXml) override;
    bool GetChartObject(const QString &, QObject *&) override { return false; }
};

// Makes the script's module for the class name "Test.FakeChart".
std::function<QObject *(const QString &)> FakeChartCreator(std::shared_ptr<FakeChartScript> script);
