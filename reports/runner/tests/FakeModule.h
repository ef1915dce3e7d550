// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkModule.h"

#include "PelkError.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QIcon>

#include <functional>
#include <memory>

// What every fake module's script says and records: shared by every module its creator makes, since
// the viewers make their own.
struct FakeModuleScript
{
    bool cancel = false;
    // The parameters the dialog answers for the ones it was seeded with; unchanged when not set.
    std::function<QString(const QString &)> choose;
    // The step that fails ("param" the parameter dialog, or a step of the module's own); empty for none.
    QString failAt;

    qint32 made = 0;
    QStringList calls;
    QStringList seeds; // the parameters the parameter dialog was given
};

// The module members the fake modules answer alike, over their script (a FakeModuleScript with a
// module type "type"); the error members serve the module's own Contract too. A module adds its
// names and the members of its contract.
template <class Script, class Contract>
class FakeModule : public QObject, public IPelkModule, public Contract
{
public:
    // IPelkModule and Contract
    void RaiseLastError() override
    {
        if (!m_error.isEmpty())
            throw pelk::Error(pelk::ErrorNumber::Internal, m_error);
    }
    QString GetLastError() override { return m_error; }
    bool GetModuleInfo(QString &sXmlInfo) override
    {
        sXmlInfo.clear();
        return true;
    }
    QString ModuleDesc() const override { return {}; }
    QIcon ModuleIcon16() const override { return {}; }
    QIcon ModuleIcon32() const override { return {}; }
    PelkModuleTypeEnum ModuleType() const override { return PelkModuleTypeEnum(m_script->type); }
    QString ModuleVersion() const override { return QStringLiteral("1.0"); }
    void SetOption(const QString &, const QString &) override {}
    void SetHostObject(IPelkHost *) override { m_script->calls << QStringLiteral("SetHostObject"); }

protected:
    explicit FakeModule(std::shared_ptr<Script> script)
        : m_script(std::move(script))
    {
        ++m_script->made;
    }

    // The parameter dialog sCall as scripted: records the call and its seed, fails, cancels or
    // answers the script's choice.
    bool AskParams(const QString &sCall, QString &sParamXml, bool &bCanceled)
    {
        m_script->calls << sCall;
        m_script->seeds << sParamXml;
        if (m_script->failAt == u"param") {
            m_error = QStringLiteral("参数对话框出错。");
            return false;
        }
        bCanceled = m_script->cancel;
        if (m_script->choose)
            sParamXml = m_script->choose(sParamXml);
        return true;
    }

    std::shared_ptr<Script> m_script;
    QString m_error;
};

// A creator making make() for the class name sObject (case-blind), nothing for another name.
inline std::function<QObject *(const QString &)> FakeModuleCreator(const QString &sObject,
                                                                   std::function<QObject *()> make)
{
    return [sObject, make = std::move(make)](const QString &name) -> QObject * {
        if (name.compare(sObject, Qt::CaseInsensitive) != 0)
            return nullptr;
        return make();
    };
}
