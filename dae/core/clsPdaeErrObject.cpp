// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeErrObject.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkFiledCase.h"
#include "PelkLongWork.h"
#include "PelkMessage.h"

namespace pdae {

QString ProductName()
{
    return QStringLiteral("PelkDAE");
}

} // namespace pdae

namespace {

// The user's own cancellation, a statement that met the schema being changed and a write refused on a
// filed case: a sentence that says all there is to say, however many owners pass it on.
bool toldAlone(qint32 number, const QString &description)
{
    return number == pelk::ErrorNumber::SchemaChanged || number == pelk::ErrorNumber::CaseFiled
        || pelk::isWorkCancelled(number, description);
}

} // namespace

clsPdaeErrObject::clsPdaeErrObject() = default;
clsPdaeErrObject::~clsPdaeErrObject() = default;

qint32 clsPdaeErrObject::Number() const
{
    return m_number;
}

QString clsPdaeErrObject::Description() const
{
    return m_description;
}

QVariant clsPdaeErrObject::Source() const
{
    return m_source;
}

void clsPdaeErrObject::ShowError() const
{
    if (m_number == 0)
        return;
    pelk::MessageRequest request;
    request.icon = pelk::MessageIcon::Error;
    request.text = GetErrorMsg();
    request.buttons = pelk::MessageButtons::Ok;
    pelk::showMessage(request);
}

void clsPdaeErrObject::SetError(const pelk::Error *cErrObj)
{
    const pelk::Error error = cErrObj ? *cErrObj : pelk::Error::current();
    // The help context is a number in an error record and text here; an absent one stays empty so
    // that Raise gives it back absent.
    const QVariant &context = error.helpContext();
    const QString helpContext = context.isNull()
        ? QString()
        : pelk::conv::numberText(qint64(pelk::conv::strToLong(context.toString(), 0)));
    SetError2(error.number(), error.description(), helpContext, error.helpFile(), &error.source());
}

void clsPdaeErrObject::SetError2(qint32 nNumber, const QString &sMsg, const QString &sHelpContext,
                                 const QString &sHelpFile, const QVariant *vSource)
{
    Clear();
    m_number = nNumber;
    // The user's own cancellation is no failure of a class: it keeps its sentence alone, however many
    // owners pass it on; so does the schema's state.
    m_description = toldAlone(nNumber, sMsg) ? sMsg : m_descPrefix + sMsg;
    m_helpContext = sHelpContext;
    m_helpFile = sHelpFile;
    m_source = vSource ? *vSource : m_defaultSource;
}

QString clsPdaeErrObject::GetErrorMsg() const
{
    if (m_number == 0)
        return {};
    if (toldAlone(m_number, m_description))
        return m_description;
    return m_description + QStringLiteral("(ERR#: ") + QString::number(m_number) + u')';
}

void clsPdaeErrObject::Clear()
{
    m_number = 0;
    m_description.clear();
    m_source = QVariant();
    m_helpFile.clear();
    m_helpContext.clear();
}

bool clsPdaeErrObject::Raise() const
{
    if (m_number == 0)
        return false;
    const QVariant helpContext = m_helpContext.isEmpty()
        ? QVariant()
        : QVariant(pelk::conv::strToLong(m_helpContext, 0));
    throw pelk::Error(m_number, m_description, m_source, m_helpFile, helpContext);
}

void clsPdaeErrObject::SetDefaultErrorInfo(const QVariant &DefSource, const QString &sErrDescPrefix)
{
    m_defaultSource = DefSource;
    m_descPrefix = sErrDescPrefix + u':';
}
