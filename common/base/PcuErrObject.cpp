// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuErrObject.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkFiledCase.h"
#include "PelkLongWork.h"
#include "PelkMessage.h"

PcuErrObject::PcuErrObject() = default;

qint32 PcuErrObject::Number() const
{
    return m_number;
}

QString PcuErrObject::Description() const
{
    return m_description;
}

QVariant PcuErrObject::Source() const
{
    return m_source;
}

void PcuErrObject::ShowError() const
{
    if (m_number == 0)
        return;
    pelk::showMessage({pelk::MessageIcon::Error, GetErrorMsg(), {}, pelk::MessageButtons::Ok, 1});
}

void PcuErrObject::SetError(const pelk::Error *cErrObj)
{
    const pelk::Error record = cErrObj ? *cErrObj : pelk::Error::current();
    // The record's own source, even an empty one: the default source is only for SetError2 callers.
    const QVariant source = record.source();
    SetError2(record.number(), record.description(), record.helpFile(), record.helpContext(), &source);
}

void PcuErrObject::SetError2(qint32 nNumber, const QString &sMsg, const QString &sHelpFile,
                             const QVariant &vHelpContext, const QVariant *vSource)
{
    Clear();
    m_number = nNumber;
    m_description = sMsg;
    m_helpFile = sHelpFile;
    m_helpContext = vHelpContext;
    m_source = vSource ? *vSource : m_defaultSource;
}

QString PcuErrObject::GetErrorMsg() const
{
    return ErrorMessage(m_number, m_description);
}

QString PcuErrObject::ErrorMessage(qint32 nNumber, const QString &sDescription)
{
    // The user cancelled: the sentence says all there is to say.
    if (pelk::isWorkCancelled(nNumber, sDescription))
        return sDescription;
    switch (nNumber) {
    case 0:
        return {};
    case pelk::ErrorNumber::Internal:
    case pelk::ErrorNumber::SchemaChanged:
    case pelk::ErrorNumber::CaseFiled:
        return sDescription;
    default:
        return sDescription + QStringLiteral("(ERR#: ") + pelk::conv::numberText(qint64(nNumber)) + u')';
    }
}

void PcuErrObject::Clear()
{
    m_number = 0;
    m_description.clear();
    // Null, not empty: a cleared object stays distinguishable from one that never held an error.
    m_source = QVariant::fromValue(nullptr);
    m_helpFile.clear();
    m_helpContext = QVariant(qint32(0));
}

bool PcuErrObject::Raise() const
{
    if (m_number == 0)
        return false;
    // The raised source is the one of the error being handled, so an error passed on through several
    // owners still names where it arose.
    throw pelk::Error(m_number, m_description, pelk::Error::current().source(), m_helpFile, m_helpContext);
}

void PcuErrObject::SetDefaultErrorInfo(const QVariant &DefSource, const QString &sErrDescPrefix)
{
    Q_UNUSED(sErrDescPrefix);
    m_defaultSource = DefSource;
}
