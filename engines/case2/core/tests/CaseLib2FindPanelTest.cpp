// SPDX-License-Identifier: GPL-3.0-or-later
// The find-condition commands over a stand-in dialog that holds the real case search panel: the
// dialog restores the condition it kept last when it loads, and a command without a condition must
// leave it there.
#include "CaseLib2.h"
#include "ICaseFindCondDialog.h"

#include "InputTestHost.h"

#include "PucFindCase.h"

#include "XmlDocument.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kHistoryKey = QStringLiteral("CaseGetFindCond");

// Keeps the history the dialog writes and hands it back.
class HistoryHost : public InputTestHost
{
public:
    bool RegisterHistoryData(const QString &sKey, const QString &sHistoryData) override
    {
        history[sKey] = sHistoryData;
        return true;
    }
    QString GetRegisteredHistoryData(const QString &sKey) override { return history.value(sKey); }
    QHash<QString, QString> history;
};

// The case find-condition dialog as far as the library sees it, around the real panel. It stays open
// after the command so that the test can read its panel.
class PanelDialog : public ICaseFindCondDialog
{
public:
    static inline std::vector<QDialog *> dialogs;
    static inline PucFindCase *lastPanel = nullptr;

    PanelDialog()
        : m_dialog(new QDialog)
        , m_panel(new PucFindCase(m_dialog))
    {
        auto *layout = new QVBoxLayout(m_dialog);
        layout->addWidget(m_panel);
        dialogs.push_back(m_dialog);
        lastPanel = m_panel;
    }
    void SetHostObj(IPelkHost *cIHostObj) override { m_host = cIHostObj; }
    void Load() override { m_panel->SetData(m_host->GetRegisteredHistoryData(kHistoryKey)); }
    void SetOption(const QString &sOptionXml) override { m_panel->SetOption(sOptionXml); }
    bool SetConditionData(const QString &sDataXml) override { return m_panel->SetData(sDataXml); }
    void SetGetConditionOnly(bool) override {}
    void ShowModal(QWidget *) override { m_dialog->show(); }
    bool InputOK() const override { return true; }
    bool GetConditionData(QString &sDataXml) override { return m_panel->GetData(sDataXml); }
    bool GetCompoundData(QString &sData) override
    {
        QString condition;
        if (!m_panel->GetData(condition))
            return false;
        m_host->RegisterHistoryData(kHistoryKey, condition);
        sData = QStringLiteral("<dataset>") + condition + QStringLiteral("</dataset>");
        return true;
    }
    void Unload() override { m_dialog->hide(); }

private:
    IPelkHost *m_host = nullptr;
    QDialog *m_dialog;
    PucFindCase *m_panel;
};

class CaseLib2FindPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::SetFactory(
            [] { return std::make_unique<PanelDialog>(); });
        lib.SetHostObject(&host);
    }
    void TearDown() override
    {
        CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::SetFactory(previous);
        lib.SetHostObject(nullptr);
        qDeleteAll(PanelDialog::dialogs);
        PanelDialog::dialogs.clear();
        PanelDialog::lastPanel = nullptr;
    }

    // The "data" condition the command answered.
    QString AnsweredData(const QString &sCmdXml)
    {
        QString result;
        EXPECT_EQ(lib.HandleCmd(sCmdXml, result, nullptr), RCR_RESULT_SUCCESS) << lib.GetLastError().toStdString();
        pelk::xml::Document doc;
        EXPECT_TRUE(doc.loadXml(result)) << result.toStdString();
        return doc.selectSingleNode(QStringLiteral("/dataset/row/col[@name='data']/@value")).text();
    }

    HistoryHost host;
    CaseLib2 lib;
    CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::Factory previous;
};

} // namespace

TEST_F(CaseLib2FindPanel, CommandWithoutAConditionLeavesTheRestoredOneInThePanel)
{
    host.history[kHistoryKey] = QStringLiteral("<row><col name=\"data\" value=\"*张三*\"/></row>");
    EXPECT_EQ(AnsweredData(QStringLiteral("<cmd name='case.finditems'/>")), QStringLiteral("*张三*"));
    ASSERT_NE(PanelDialog::lastPanel, nullptr);
    EXPECT_EQ(PanelDialog::lastPanel->FindContentEdit()->text(), QStringLiteral("张三"));
}

TEST_F(CaseLib2FindPanel, CommandWithAConditionReplacesTheRestoredOne)
{
    host.history[kHistoryKey] = QStringLiteral("<row><col name=\"data\" value=\"*张三*\"/></row>");
    EXPECT_EQ(AnsweredData(QStringLiteral("<cmd name='case.finditems'><option name='data' value='*李四*' extra='data'/></cmd>")),
              QStringLiteral("*李四*"));
    EXPECT_EQ(PanelDialog::lastPanel->FindContentEdit()->text(), QStringLiteral("李四"));
    // What the user confirmed is the next command's restored condition.
    EXPECT_EQ(AnsweredData(QStringLiteral("<cmd name='case.finditems'/>")), QStringLiteral("*李四*"));
}
