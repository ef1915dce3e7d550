// SPDX-License-Identifier: GPL-3.0-or-later
#include "QcuErrObject.h"

#include "mduVantprep.h"

#include "PcuErrObject.h"

#include "PelkError.h"
#include "PelkMessage.h"

// Holds one error as number, description, source and help data, taken from the exception in flight
// by SetError and passed on by ShowError or Raise. The number decides whether an error is stored:
// at 0 both do nothing. SetDefaultErrorInfo acts on later SetError calls only, so it has to run
// before them.
QcuErrObject::QcuErrObject()
{
    Clear();
}

qint32 QcuErrObject::Number() const
{
    return m_number;
}

QString QcuErrObject::Description() const
{
    return m_description;
}

QVariant QcuErrObject::Source() const
{
    return m_source;
}

void QcuErrObject::ShowError() const
{
    if (m_number == 0)
        return;
    pelk::showMessage({pelk::MessageIcon::Error, GetErrorMsg(), vantprep::mduVantprep::AppTitle(),
                       pelk::MessageButtons::Ok, 1});
}

void QcuErrObject::SetError(const void *cErrObj)
{
    Q_UNUSED(cErrObj);
    const pelk::Error record = pelk::Error::current();
    Clear();
    m_description = m_prefix + record.description();
    m_helpContext = record.helpContext().toString();
    m_helpFile = record.helpFile();
    m_number = record.number();
    const QVariant source = record.source();
    // A record without a source, or with one whose text is empty, takes the default source.
    m_source = source.isNull() || source.toString().isEmpty() ? m_defaultSource : source;
}

QString QcuErrObject::GetErrorMsg() const
{
    return PcuErrObject::ErrorMessage(m_number, m_description);
}

// The prefix and default source stay, so they still apply to the next SetError.
void QcuErrObject::Clear()
{
    m_number = 0;
    m_description.clear();
    m_source = QVariant::fromValue(nullptr);
    m_helpFile.clear();
    m_helpContext.clear();
}

bool QcuErrObject::Raise() const
{
    if (m_number == 0)
        return false;
    throw pelk::Error(m_number, m_description, m_source, m_helpFile, m_helpContext.toLongLong());
}

void QcuErrObject::SetDefaultErrorInfo(const QVariant &DefSource, const QString &sErrDescPrefix)
{
    m_defaultSource = DefSource;
    m_prefix = sErrDescPrefix;
}
