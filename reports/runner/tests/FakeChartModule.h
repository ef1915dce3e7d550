// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkChtModule.h"
#include "IPelkModule.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

// What the fake chart module does and what it was asked. Shared by every module the creator makes,
// since the viewers make their own.
struct FakeChartScript
{
    qint32 type = 4;
    bool cancel = false;
    // The parameters the dialog answers for the ones it was seeded with; unchanged when not set.
    std::function<QString(const QString &)> choose;
    // The step that fails: "param", "data" or "config"; empty for none.
    QString failAt;
    // The texts the module answers.
    QString config = DefaultConfig();
    QString data = DefaultData();

    qint32 made = 0;
    QStringList calls;
    QStringList seeds;  // the parameters GetChartParamUI was given
    QStringList params; // the parameters PrepareChartData and GetChartConfigure were given

    // One bar series "收入" with the top title "律师创收统计".
    static QString DefaultConfig();
    // Two points, "一月" 1200 and "二月" 800, with extra text when sExtra is not empty.
    static QString DefaultData(const QString &sExtra = {});
};

// A chart module answering its script's texts.
class FakeChartModule : public QObject, public IPelkModule, public IPelkChtModule
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkChtModule)
public:
    explicit FakeChartModule(std::shared_ptr<FakeChartScript> script);

    void RaiseLastError() override;
    QString GetLastError() override;
    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override { return QStringLiteral("FakeChart"); }
    QString ModuleGUID() const override { return QStringLiteral("{5E9C0000-0000-0000-0000-0000000C4A27}"); }
    QString ModuleTitle() const override { return QStringLiteral("律师创收统计表"); }
    QString ModuleDesc() const override { return {}; }
    QString ModuleObject() const override { return QStringLiteral("Test.FakeChart"); }
    QIcon ModuleIcon16() const override;
    QIcon ModuleIcon32() const override;
    PelkModuleTypeEnum ModuleType() const override { return PelkModuleTypeEnum(m_script->type); }
    QString ModuleVersion() const override { return QStringLiteral("1.0"); }
    void SetOption(const QString &, const QString &) override {}
    void SetHostObject(IPelkHost *) override { m_script->calls << QStringLiteral("SetHostObject"); }

    void SetProgressUpdater(QObject *) override {}
    bool GetChartParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    bool PrepareChartDataToFile(const QString &, const QString &) override { return false; }
    bool PrepareChartData(const QString &sParamXml, QString &sDataXml) override;
    bool GetChartConfigure(const QString &sParamXml, QString &sConfigXml) override;
    bool GetChartObject(const QString &, QObject *&) override { return false; }

private:
    std::shared_ptr<FakeChartScript> m_script;
    QString m_error;
};

// Makes the script's module for the class name "Test.FakeChart".
std::function<QObject *(const QString &)> FakeChartCreator(std::shared_ptr<FakeChartScript> script);
