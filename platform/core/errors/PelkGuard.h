// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <type_traits>
#include <utility>

namespace pelk {

// The edge of a public operation: clears the error holder, runs the body, and when the body throws,
// records the current error in the holder (SetError takes it, with the holder's own prefix) and
// answers the failure value. No exception leaves. Holder is any error holder with Clear() and
// SetError() (PcuErrObject, clsPdaeErrObject, ...).
//
//     return pelk::guard(m_err, false, [&] { ...; return true; });
template <class Holder, class Result, class Body>
Result guard(Holder &holder, Result failure, Body &&body)
{
    holder.Clear();
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        holder.SetError();
        return failure;
    }
}

// The same for a body that answers nothing: true when it ran through, false with the error recorded.
template <class Holder, class Body>
    requires std::is_void_v<std::invoke_result_t<Body>>
bool guard(Holder &holder, Body &&body)
{
    holder.Clear();
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        holder.SetError();
        return false;
    }
}

} // namespace pelk
