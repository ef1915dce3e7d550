// SPDX-License-Identifier: GPL-3.0-or-later
#include "ICaseTransFeeEntry.h"

#include <utility>

namespace {

CaseTransFeeEntry::Factory &factory()
{
    // Built on the first call, so a factory registered during static initialization of another
    // source file already finds it constructed.
    static CaseTransFeeEntry::Factory registered;
    return registered;
}

} // namespace

namespace CaseTransFeeEntry {

Factory SetFactory(Factory cFactory)
{
    return std::exchange(factory(), std::move(cFactory));
}

std::unique_ptr<ICaseTransFeeEntry> Create()
{
    // Calling an empty std::function would throw, hence the test.
    return factory() ? factory()() : nullptr;
}

} // namespace CaseTransFeeEntry
