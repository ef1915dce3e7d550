// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedCaseUtilsDialog.h"

#include <QtCore/QMetaObject>

// The dialog's window: its steps start from the event loop of the modal run.
class ScriptedCaseUtilsDialog::Window final : public QDialog
{
public:
    explicit Window(ScriptedCaseUtilsDialog &cOwner) : m_owner(cOwner) {}

protected:
    // Qt can deliver a show event more than once for the same window, for example after a hide and
    // a second show. The m_started flag keeps the script from being queued again on the later
    // ones.
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (m_started)
            return;
        m_started = true;
        // Play ends by calling done(), so it has to run after the show has finished and the modal
        // loop is turning; the queued connection defers it until then. With this window as the
        // context object, a call still pending when the window is destroyed is dropped.
        QMetaObject::invokeMethod(this, [this] { m_owner.Play(); }, Qt::QueuedConnection);
    }

private:
    ScriptedCaseUtilsDialog &m_owner;
    bool m_started = false;
};

// The window gets *this while the members are still being initialised. That works because its
// constructor merely binds the reference, and m_owner is first used when the queued Play runs.
ScriptedCaseUtilsDialog::ScriptedCaseUtilsDialog(Log &cLog, std::vector<Step> cSteps)
    : m_log(cLog)
    , m_steps(std::move(cSteps))
    , m_window(new Window(*this))
{
    ++m_log.made;
}

ScriptedCaseUtilsDialog::~ScriptedCaseUtilsDialog()
{
    // The window is created without a parent and deleted here, which also discards a queued Play
    // that would otherwise reach a destroyed owner.
    delete m_window;
}

QDialog *ScriptedCaseUtilsDialog::Dialog()
{
    return m_window;
}

void ScriptedCaseUtilsDialog::SetOption(const QString &sOptionXml)
{
    m_log.calls.append(QStringLiteral("SetOption(") + sOptionXml + u')');
}

bool ScriptedCaseUtilsDialog::SetData(const QString &sDataXml)
{
    m_log.calls.append(QStringLiteral("SetData(") + sDataXml + u')');
    return true;
}

// Both values share one log entry, split by a bar: "a" and "b" give SetData(a|b), while the
// one-value overload gives SetData(a).
bool ScriptedCaseUtilsDialog::SetData(const QString &sDataXml, const QString &sExtraDataXml)
{
    m_log.calls.append(QStringLiteral("SetData(") + sDataXml + u'|' + sExtraDataXml + u')');
    return true;
}

void ScriptedCaseUtilsDialog::SetMode(qint16 eMode)
{
    m_log.calls.append(QStringLiteral("SetMode(%1)").arg(eMode));
}

// The pointer is not kept; the log records just whether it was null.
void ScriptedCaseUtilsDialog::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_log.calls.append(QStringLiteral("SetDataChangeListener(%1)").arg(cDCListener ? u"set" : u"none"));
}

// Returns true even if no step has been accepted, so the dialog's result code is what tells an
// accepted entry from none.
bool ScriptedCaseUtilsDialog::GetData(QString &sDataXml)
{
    sDataXml = m_data;
    return true;
}

bool ScriptedCaseUtilsDialog::GetData(QString &sDataXml, QString &sExtraDataXml)
{
    sDataXml = m_data;
    sExtraDataXml = m_extra;
    return true;
}

// Steps run synchronously in list order, and an error in one does not stop the next. The parent is
// noted before they start, and done() comes last because it closes the window with the final
// result.
void ScriptedCaseUtilsDialog::Play()
{
    ++m_log.shown;
    m_log.parentWhileShown = m_window->parentWidget();
    for (const Step &step : m_steps)
        step(*this);
    m_window->done(m_inputOK ? QDialog::Accepted : QDialog::Rejected);
}

// An error leaves the earlier result untouched: a failed Add followed by a successful one ends as
// Accepted with the second row, plus one entry in errors.
void ScriptedCaseUtilsDialog::Answered(const QString &sErrMsg, const QString &sDataXml, const QString &sExtraXml)
{
    if (!sErrMsg.isEmpty()) {
        m_log.errors.append(sErrMsg);
        return;
    }
    m_inputOK = true;
    m_data = sDataXml;
    m_extra = sExtraXml;
}

// The returned step runs later, so it captures its argument by value. m_action is read through d
// at that point and must be set by then, not when the step is built.
ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::ListCases(const QString &sEmpGUID)
{
    return [sEmpGUID](ScriptedCaseUtilsDialog &d) {
        QString list;
        QString err;
        d.m_action->RetrieveCaseListAction(sEmpGUID, list, err);
        d.m_log.answers.append(err.isEmpty() ? list : err);
    };
}

ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::ReadCase(const QString &sCaseGUID, const QString &sCaseID)
{
    return [sCaseGUID, sCaseID](ScriptedCaseUtilsDialog &d) {
        // Captures are const inside this lambda, so the call gets local copies. The answer is
        // built from them afterwards, as in "G1|7", and shows their values after the call; row is
        // not logged.
        QString guid = sCaseGUID;
        QString id = sCaseID;
        QString row;
        QString err;
        d.m_action->RetrieveCaseDataAction(guid, id, row, err);
        d.m_log.answers.append(err.isEmpty() ? guid + u'|' + id : err);
    };
}

ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::Add(const QString &sGUID, const QString &sRowXml)
{
    return [sGUID, sRowXml](ScriptedCaseUtilsDialog &d) {
        // The error text starts out non-empty on purpose: if the call leaves it alone on success,
        // "stale" lands in errors and the entry is not accepted.
        QString err = QStringLiteral("stale");
        d.m_action->DataToAddAction(sGUID, sRowXml, err);
        d.Answered(err, sRowXml);
    };
}

ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::ReadRates(const QString &sCaseGUID)
{
    return [sCaseGUID](ScriptedCaseUtilsDialog &d) {
        QString data;
        QString err;
        d.m_setting->GetCommissionRateAction(sCaseGUID, data, err);
        d.m_log.answers.append(err.isEmpty() ? data : err);
    };
}

ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::ReadCharge(const QString &sCaseGUID)
{
    return [sCaseGUID](ScriptedCaseUtilsDialog &d) {
        QString data;
        QString extra;
        QString err;
        d.m_setting->GetChargeDataAction(sCaseGUID, data, extra, err);
        d.m_log.answers.append(err.isEmpty() ? data + u'|' + extra : err);
    };
}

ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::Update(const QString &sCaseGUID, const QString &sDataXml,
                                                              const QString &sExtraXml)
{
    return [sCaseGUID, sDataXml, sExtraXml](ScriptedCaseUtilsDialog &d) {
        QString err = QStringLiteral("stale");
        d.m_setting->DataToUpdateAction(sCaseGUID, sDataXml, sExtraXml, err);
        // What GetData later hands back is the step's own input, kept once the call reports no
        // error.
        d.Answered(err, sDataXml, sExtraXml);
    };
}

ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::ListProgress(const QString &sCaseGUID)
{
    return [sCaseGUID](ScriptedCaseUtilsDialog &d) {
        QString list;
        QString err;
        d.m_prog->RetrieveCaseProgInfoListAction(sCaseGUID, list, err);
        d.m_log.answers.append(err.isEmpty() ? list : err);
    };
}

ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::AddProgress(const QString &sRowXml)
{
    return [sRowXml](ScriptedCaseUtilsDialog &d) {
        QString err = QStringLiteral("stale");
        d.m_prog->DataToAddProgAction(sRowXml, err);
        d.Answered(err, sRowXml);
    };
}

ScriptedCaseUtilsDialog::Step ScriptedCaseUtilsDialog::UpdateProgress(const QString &sRowXml)
{
    return [sRowXml](ScriptedCaseUtilsDialog &d) {
        QString err = QStringLiteral("stale");
        d.m_prog->DataToUpdateProgAction(sRowXml, err);
        d.Answered(err, sRowXml);
    };
}
