// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsHostDataHelper.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QString>

#include <memory>

class DataChangeListener;
class IPdaeDataAccess;
class IPelkHost;
class QWidget;

// What the data classes of this engine do alike beyond the foundation (error holder, host, engine,
// current employee): the listener of changes and the notices sent to it, the read and the delete of one stored row by its key for the current employee,
// and the run of a dialog. Each class keeps its own texts, definitions and dialogs.
class clsPMDataHelper : public clsHostDataHelper
{
public:
    // A none host, or one without an engine, leaves the engine as it was.
    void SetHostObj(IPelkHost *cIHostObj) { TakeHostEngine(cIHostObj, false); }
    void SetDataChangeListener(DataChangeListener *cDCListener) { m_listener = cDCListener; }

    // An error of the class with its own text.
    static pelk::Error InternalError(const QString &sText);

protected:
    // How a call the data engine reported as failed is thrown.
    enum class EngineFailure {
        // As an internal error with the engine's text.
        Text,
        // As the error the engine recorded, its number kept, where it records one.
        Recorded,
    };

    // sClassName names the errors recorded; nDataChangeId is the id of the change notices.
    clsPMDataHelper(const QString &sClassName, qint32 nDataChangeId);
    virtual ~clsPMDataHelper();

    [[noreturn]] void ThrowEngineFailure(EngineFailure eFailure) const;

    // The row sFunction answers for the key ("guid") and the current employee ("empguid"); throws
    // sNotFound when it answers none.
    QString GetKeyedRow(const QString &sFunction, const QString &sGUID, const QString &sNotFound,
                        EngineFailure eFailure = EngineFailure::Text) const;
    // Runs the delete sFunction for the key and the current employee, which answers the GUID it
    // deleted; throws sNotFound when it deleted none.
    void DeleteKeyedRow(const QString &sFunction, const QString &sGUID, const QString &sNotFound,
                        EngineFailure eFailure = EngineFailure::Text) const;

    // Runs a dialog: make gives it (or throws), held holds it from then on (the dialog's events may
    // reach the helper while it is set up), prepare sets it up; then it is shown modally over
    // ParentForm, and one confirmed in a mode other than 2 (view) leaves its row in sResultXml. It is
    // unloaded in every case, quietly after a failure, which is recorded.
    template <class Window, class Make, class Prepare>
    bool RunDialog(Window *&held, qint32 nMode, QString &sResultXml, QWidget *ParentForm, Make make, Prepare prepare)
    {
        sResultXml.clear();
        std::unique_ptr<Window> window;
        const bool shown = pelk::guard(m_err, [&] {
            window = make();
            held = window.get();
            prepare(*window);
            window->ShowModal(ParentForm);
            if (nMode != 2 && window->InputOK())
                window->GetData(sResultXml);
            window->Unload();
            held = nullptr;
        });
        if (!shown && held) {
            try {
                held->Unload();
            } catch (...) {
            }
        }
        held = nullptr;
        return shown;
    }

    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sDataItemXml);
    // The answer of a delete: the deleted GUID as "<data><row><col name='guid' value='...'/></row></data>".
    static QString DeletedRow(const QString &sGUID);

private:
    // The answer of sFunction, a read or a delete, for the key and the current employee.
    QString CallKeyed(const QString &sFunction, const QString &sGUID, bool bDelete, EngineFailure eFailure) const;

    qint32 m_dataChangeId = 0;
    DataChangeListener *m_listener = nullptr;
};
