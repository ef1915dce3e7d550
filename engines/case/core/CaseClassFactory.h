// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuCommandRefusal.h"
#include "PcuGeneralItems.h"

#include "mduPelk.h"

#include <functional>
#include <memory>
#include <utility>

// Where the command library asks for the data classes that come with other parts of the engine (the
// case actions, fees and payments, case contacts, case documents and their viewer): each class
// registers a factory for its contract when it lands, and tests register fakes. While none is
// registered Create answers nullptr and the commands that need the class answer that they are not
// available yet (CreateForCommand), never success. Kind tells apart two classes of one contract.
template <class Contract, class Kind = Contract>
class CaseClassFactory
{
public:
    using Factory = std::function<std::unique_ptr<Contract>()>;

    // Installs the factory (an empty one removes it); returns the previous one.
    static Factory SetFactory(Factory cFactory) { return std::exchange(factory(), std::move(cFactory)); }
    // A new object of the registered class, owned by the caller; nullptr while none is registered.
    static std::unique_ptr<Contract> Create() { return factory() ? factory()() : nullptr; }
    // Whether a class is registered, asked before work that only makes sense when the class exists.
    static bool Registered() { return bool(factory()); }
    // A new object for the command sCmdName; while none is registered the command is refused with the
    // command manager's text and the command XML, so that no placeholder reaches a user.
    static std::unique_ptr<Contract> CreateForCommand(const QString &sCmdName, const PcuGeneralItems &cCmdOptions)
    {
        std::unique_ptr<Contract> object = Create();
        if (!object)
            throw PcuCommandRefusal::Unsupported(mduPelk::GenerateCmdXml(sCmdName, &cCmdOptions));
        return object;
    }

private:
    static Factory &factory()
    {
        static Factory registered;
        return registered;
    }
};
