// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedNewCaseWizard.h"

#include "IPelkHost.h"

#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QMetaObject>
#include <QtCore/QUuid>

namespace {

// Names and values are both escaped, so a quote or an ampersand typed into a field cannot break
// the attribute. The columns keep the order in which they were set.
QString RowXml(const ScriptedNewCaseWizard::Cols &cols)
{
    QString xml = QStringLiteral("<row>");
    for (const auto &[name, value] : cols)
        xml += QStringLiteral("<col name=\"") + XmlUtils::EscapeXml(name) + QStringLiteral("\" value=\"") +
               XmlUtils::EscapeXml(value) + QStringLiteral("\"/>");
    return xml + QStringLiteral("</row>");
}

// Without rows the block is still written, just empty, so a case without contacts has a contact
// block all the same.
QString BlockXml(const QString &sName, const std::vector<ScriptedNewCaseWizard::Cols> &rows)
{
    QString xml = QStringLiteral("<data guid=\"") + sName + QStringLiteral("\">");
    for (const auto &row : rows)
        xml += RowXml(row);
    return xml + QStringLiteral("</data>");
}

// Overwrites a column in place or appends it, so a name never appears twice through this path.
// Setting an empty value keeps the column, and the dataset then carries it as empty.
void SetValue(ScriptedNewCaseWizard::Cols &cols, const QString &sColumn, const QString &sValue)
{
    for (auto &[name, value] : cols) {
        if (name == sColumn) {
            value = sValue;
            return;
        }
    }
    cols.emplace_back(sColumn, sValue);
}

} // namespace

// The wizard's window: its steps start from the event loop of the modal run.
class ScriptedNewCaseWizard::Window final : public QDialog
{
public:
    explicit Window(ScriptedNewCaseWizard &cOwner)
        : m_owner(cOwner)
    {
        setWindowTitle(QStringLiteral("新建卷宗助手"));
    }

protected:
    // A window can be shown more than once, so the flag makes sure the script plays a single time.
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (m_started)
            return;
        m_started = true;
        // Queued, so the steps run once the dialog's event loop is turning. Called directly, a
        // Close step would reject the dialog while it is still being shown.
        QMetaObject::invokeMethod(this, [this] { m_owner.Play(); }, Qt::QueuedConnection);
    }

private:
    ScriptedNewCaseWizard &m_owner;
    bool m_started = false;
};

// Stands in for the real pages: it holds the case as column lists, plays its steps as the user's
// clicks and calls the driver's events in the order the buttons would. What happens is written to
// the log, which belongs to the test and must outlive the wizard.
ScriptedNewCaseWizard::ScriptedNewCaseWizard(Log &cLog, std::vector<Step> cSteps)
    : m_log(cLog)
    , m_steps(std::move(cSteps))
    , m_window(new Window(*this))
{
    // Counted on construction, apart from shown, so a test can tell a wizard that was never made
    // from one that was made but not run.
    ++m_log.made;
    // A new case as the pages start it.
    m_case = {{QStringLiteral("case_name"), QStringLiteral("合同纠纷")},
              {QStringLiteral("case_type"), QStringLiteral("1")},
              {QStringLiteral("case_category"), QStringLiteral("MS")},
              {QStringLiteral("charge_type"), QStringLiteral("1")}};
    m_sfb = {{QStringLiteral("sfb_category_guid"), QStringLiteral("{SFB-1}")}, {QStringLiteral("la_aid_type"), QStringLiteral("2")}};
}

// The window is deleted here even if it was given a parent; Qt then takes it off the parent's list
// of children.
ScriptedNewCaseWizard::~ScriptedNewCaseWizard()
{
    delete m_window;
}

// The log is captured by reference and must outlive the factory. The steps are copied, so every
// wizard made plays the whole script from its start.
NewCaseWizardFactory::Factory ScriptedNewCaseWizard::Factory(Log &cLog, std::vector<Step> cSteps)
{
    return [&cLog, cSteps] { return std::make_unique<ScriptedNewCaseWizard>(cLog, cSteps); };
}

// Changes the field only; nothing reaches the events until a later Save or Finish step.
ScriptedNewCaseWizard::Step ScriptedNewCaseWizard::Set(const QString &sColumn, const QString &sValue)
{
    return [sColumn, sValue](ScriptedNewCaseWizard &w) { w.SetCaseValue(sColumn, sValue); };
}

ScriptedNewCaseWizard::Step ScriptedNewCaseWizard::AddContact(const Cols &cRow)
{
    return [cRow](ScriptedNewCaseWizard &w) { w.m_contacts.push_back(cRow); };
}

ScriptedNewCaseWizard::Step ScriptedNewCaseWizard::Save()
{
    return [](ScriptedNewCaseWizard &w) { w.DoSave(); };
}

ScriptedNewCaseWizard::Step ScriptedNewCaseWizard::Finish()
{
    return [](ScriptedNewCaseWizard &w) { w.DoFinish(); };
}

// Sends the contacts as they stand now. The result is logged only when there was no error, so an
// empty entry means an answer without a conflict.
ScriptedNewCaseWizard::Step ScriptedNewCaseWizard::CheckConflict()
{
    return [](ScriptedNewCaseWizard &w) {
        w.m_log.events << QStringLiteral("CheckConflictAction");
        QString result;
        QString error;
        w.m_events->CheckConflictAction(w.m_guid, w.ContactListXml(), result, error);
        if (w.Answered(error))
            w.m_log.conflicts << result;
    };
}

// Sends the given row as it is and leaves the wizard's own columns alone. It needs an earlier
// store or a loaded draft, since the guid is empty before that.
ScriptedNewCaseWizard::Step ScriptedNewCaseWizard::SimpleUpdate(const QString &sRowXml)
{
    return [sRowXml](ScriptedNewCaseWizard &w) {
        w.m_log.events << QStringLiteral("SimpleCaseDataToUpdateAction");
        QString error;
        w.m_events->SimpleCaseDataToUpdateAction(w.m_guid, sRowXml, error);
        w.Answered(error);
    };
}

ScriptedNewCaseWizard::Step ScriptedNewCaseWizard::OpenOnFinishChecked(bool bChecked)
{
    return [bChecked](ScriptedNewCaseWizard &w) { w.m_openOnFinish = bChecked; };
}

// Rejecting hides the window, and that is what makes Play skip the steps that are left.
ScriptedNewCaseWizard::Step ScriptedNewCaseWizard::Close()
{
    return [](ScriptedNewCaseWizard &w) { w.m_window->reject(); };
}

QDialog *ScriptedNewCaseWizard::Dialog()
{
    return m_window;
}

// Must run before the script plays: the steps use the pointer without checking it.
void ScriptedNewCaseWizard::SetEvents(INewCaseWizardEvents *cEvents)
{
    m_events = cEvents;
}

// The current employee becomes both creator and person in charge. A later SetData replaces these
// values with those of the stored case.
void ScriptedNewCaseWizard::SetHostObj(IPelkHost *cIHostObj, qint32 sysForce)
{
    m_log.host = cIHostObj;
    m_log.sysForce = sysForce;
    if (cIHostObj) {
        QString emp;
        cIHostObj->QueryData(QStringLiteral("@empguid"), emp);
        SetCaseValue(QStringLiteral("create_emp_guid"), emp);
        SetCaseValue(QStringLiteral("charge_emp_guid"), emp);
    }
}

bool ScriptedNewCaseWizard::SetData(const QString &sCaseDatasetXml, bool bCaseCreated)
{
    // Logged before anything can fail, so a test sees what was offered even when it was refused.
    m_log.setData = sCaseDatasetXml;
    m_log.setDataCreated = bCaseCreated;
    if (m_log.refuseData)
        return false;
    pelk::xml::Document doc;
    if (!doc.loadXml(sCaseDatasetXml))
        return false;
    // Emptied only after the XML was read, so unreadable data leaves the earlier fields as they
    // were.
    m_case.clear();
    m_sfb.clear();
    m_contacts.clear();
    m_hourRates.clear();
    for (const pelk::xml::Node &data : doc.documentElement().selectNodes(QStringLiteral("//data"))) {
        // Lowered so that block names match whatever their case.
        const QString block = data.attribute(QStringLiteral("guid")).toLower();
        for (const pelk::xml::Node &r : data.selectNodes(QStringLiteral("row"))) {
            // The header row names the column types.
            if (r.attribute(QStringLiteral("index")) == u"0")
                continue;
            Cols row;
            for (const pelk::xml::Node &col : r.selectNodes(QStringLiteral("col"))) {
                const QString name = col.attribute(QStringLiteral("name"));
                // What the pages do not show: kept by the database, or the case the rows belong to.
                const bool stored = block == u"case" ? name == u"create_date" || name == u"approval_date"
                                                     : name == u"case_guid" || name == u"_guid_";
                if (!stored)
                    row.emplace_back(name, col.attribute(QStringLiteral("value")));
            }
            // The case and sfb blocks count with their first row only, and further rows are
            // dropped; contacts and hour rates keep all of theirs.
            if (block == u"case" && m_case.empty())
                m_case = row;
            else if (block == u"sfb" && m_sfb.empty())
                m_sfb = row;
            else if (block == u"contact")
                m_contacts.push_back(row);
            else if (block == u"hourrate")
                m_hourRates.push_back(row);
        }
    }
    // The case's own guid is not filtered out above, as it is for the other blocks, because later
    // saves need it here.
    m_guid = CaseValue(QStringLiteral("_guid_"));
    m_caseID = CaseValue(QStringLiteral("case_id"));
    m_created = bCaseCreated;
    return true;
}

// Hour rates go along only with charge type 2. A new case starts with type 1, so its dataset has
// no such block, and rows already loaded are kept but not sent.
bool ScriptedNewCaseWizard::GetData(QString &sCaseDatasetXml)
{
    sCaseDatasetXml = QStringLiteral("<dataset>") + BlockXml(QStringLiteral("case"), {m_case}) +
                      BlockXml(QStringLiteral("sfb"), {m_sfb}) + BlockXml(QStringLiteral("contact"), m_contacts);
    if (CaseValue(QStringLiteral("charge_type")) == u"2")
        sCaseDatasetXml += BlockXml(QStringLiteral("hourrate"), m_hourRates);
    sCaseDatasetXml += QStringLiteral("</dataset>");
    return true;
}

void ScriptedNewCaseWizard::Play()
{
    ++m_log.shown;
    m_log.parentWhileShown = m_window->parentWidget();
    m_log.modal = m_window->isModal() || m_window->windowModality() != Qt::NonModal;
    for (const Step &step : m_steps) {
        // Checked before every step: once a Close or a successful Finish has hidden the window,
        // the rest of the script is skipped, as a user could not click any more.
        if (!m_window->isVisible())
            break;
        step(*this);
    }
    // Noted before the window is closed below. That closing ends the modal run; without it a
    // script that leaves the window open would hang the test.
    m_log.openAfterSteps = m_window->isVisible();
    if (m_window->isVisible())
        m_window->reject();
}

// A column that is missing and one that is empty give the same answer.
QString ScriptedNewCaseWizard::CaseValue(const QString &sColumn) const
{
    for (const auto &[name, value] : m_case) {
        if (name == sColumn)
            return value;
    }
    return {};
}

void ScriptedNewCaseWizard::SetCaseValue(const QString &sColumn, const QString &sValue)
{
    SetValue(m_case, sColumn, sValue);
}

QString ScriptedNewCaseWizard::ContactListXml() const
{
    return BlockXml(QStringLiteral("contact"), m_contacts);
}

// The error text alone decides: empty means success, anything else is logged as the message the
// user would see.
bool ScriptedNewCaseWizard::Answered(const QString &sErrMsg)
{
    if (sErrMsg.isEmpty())
        return true;
    m_log.messages << sErrMsg;
    return false;
}

// An empty number is not checked, because Finish has one generated.
bool ScriptedNewCaseWizard::NumberFree()
{
    const QString number = CaseValue(QStringLiteral("case_id"));
    if (number.isEmpty())
        return true;
    m_log.events << QStringLiteral("CheckCaseIDAction");
    // Starts as taken, so an answer that leaves it untouched stops the save.
    bool used = true;
    QString error;
    // A stored case passes its own guid along with the number; a new one passes an empty guid, as
    // no row exists for it yet.
    m_events->CheckCaseIDAction(number, m_created ? m_guid : QString(), used, error);
    if (!Answered(error))
        return false;
    if (used) {
        m_log.messages << QStringLiteral("当前卷宗编号已被占用，请重新输入。");
        return false;
    }
    return true;
}

// Adds the case the first time and updates it from then on, with m_created deciding which. An
// empty status leaves the state column as it is.
bool ScriptedNewCaseWizard::Store(const QString &sStatus)
{
    // Kept so that a refused store can be undone. If a draft in state 10 fails to finish, the 30
    // set below goes back to 10, and a later Save does not send the finished state by accident.
    const Cols before = m_case;
    const QString guidBefore = m_guid;
    // The guid is made here and not by the database, so the same value serves the dataset, the
    // event and later updates.
    if (m_guid.isEmpty())
        m_guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    SetCaseValue(QStringLiteral("_guid_"), m_guid);
    if (!sStatus.isEmpty())
        SetCaseValue(QStringLiteral("case_status"), sStatus);
    QString dataXml;
    GetData(dataXml);
    QString error;
    m_log.events << (m_created ? QStringLiteral("DataToUpdateAction") : QStringLiteral("DataToAddAction"));
    if (m_created)
        m_events->DataToUpdateAction(m_guid, dataXml, error);
    else
        m_events->DataToAddAction(m_guid, dataXml, error);
    if (!Answered(error)) {
        m_case = before;
        // A case that was never stored gives its new guid back, and the next attempt creates
        // another.
        if (!m_created)
            m_guid = guidBefore;
        return false;
    }
    m_created = true;
    return true;
}

void ScriptedNewCaseWizard::DoSave()
{
    if (!NumberFree())
        return;
    // A stored case keeps its state; a new one is saved as a draft.
    if (!Store(m_created ? QString() : QStringLiteral("10")))
        return;
    // Stays set when a later finish fails, since neither button sets it back: the saved draft
    // still counts as a result.
    m_inputOK = true;
}

// Any check or call that fails returns early and leaves the window open for another try. Only the
// last line accepts the dialog.
void ScriptedNewCaseWizard::DoFinish()
{
    if (!NumberFree())
        return;
    // Without contacts there is nothing to check, and no event is logged.
    if (!m_contacts.empty()) {
        m_log.events << QStringLiteral("CheckConInfoAction");
        QString contactXml;
        QString error;
        m_events->CheckConInfoAction(ContactListXml(), contactXml, error);
        if (!Answered(error))
            return;
    }
    // Stored before the number is asked for, because GeneratCaseIDAction is given only the guid
    // and needs the case to exist.
    if (!Store(QStringLiteral("30")))
        return;
    m_log.events << QStringLiteral("GeneratCaseIDAction");
    QString caseID;
    QString error;
    m_events->GeneratCaseIDAction(m_guid, caseID, error);
    // By now the case has been stored in state 30; the failure is logged, and the number field
    // stays as it was.
    if (!Answered(error))
        return;
    m_caseID = caseID;
    SetCaseValue(QStringLiteral("case_id"), caseID);
    m_inputOK = true;
    m_window->accept();
}
