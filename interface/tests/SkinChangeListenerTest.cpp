// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinChangeListener.h"

#include <gtest/gtest.h>

TEST(SkinChangeListener, SkinChangedCarriesTheCallersOwnVariable)
{
    SkinChangeListener listener;
    IPelkSkin **seen = nullptr;
    int calls = 0;
    QObject::connect(
        &listener, &SkinChangeListener::SkinChanged, &listener,
        [&](IPelkSkin *&cINewSkin) {
            // Keeps the address of the referenced pointer, not its value: the skin is null here,
            // so only the address tells the caller's variable from a copy.
            seen = &cINewSkin;
            ++calls;
        },
        Qt::DirectConnection);

    IPelkSkin *skin = nullptr;
    listener.NotifySkinChange(skin);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &skin);
}

TEST(SkinChangeListener, ListenerWithoutReceiversReturnsAtOnce)
{
    SkinChangeListener listener;
    IPelkSkin *skin = nullptr;
    listener.NotifySkinChange(skin);
    // With nothing connected, no slot could write through the reference, so the pointer must still
    // be null.
    EXPECT_EQ(skin, nullptr);
}
