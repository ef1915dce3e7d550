// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkError.h"

#include <new>

namespace pelk {

// Carries an error record as an exception and turns whatever is being handled into such a record.
// The UTF-8 text is made at construction, so what() can return a pointer that lives as long as the
// object.
Error::Error(qint32 number, QString description, QVariant source, QString helpFile, QVariant helpContext)
    : m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
    , m_helpFile(std::move(helpFile))
    , m_helpContext(std::move(helpContext))
    , m_what(m_description.toUtf8())
{
}

Error::~Error() = default;

const char *Error::what() const noexcept
{
    return m_what.constData();
}

Error Error::current()
{
    std::exception_ptr pending = std::current_exception();
    if (!pending)
        return {};
    // Rethrowing is how the type of the pending exception is found. Error and bad_alloc both
    // derive from std::exception, so their handlers must come before its own.
    try {
        std::rethrow_exception(pending);
    } catch (const Error &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return Error(7, QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        // The library's own text is the detail after a sentence a user can act on.
        return Error(ErrorNumber::Internal,
                     QStringLiteral("程序内部出错，请把这条消息告诉系统管理员：") + QString::fromUtf8(e.what()));
    } catch (...) {
        return Error(ErrorNumber::Internal, QStringLiteral("未知错误。"));
    }
}

} // namespace pelk
