// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/desktop/applicationstate.h"

// An application state moved only when told: for tests of what the app
// does when it goes to the background and comes back.
class ManualApplicationState : public ApplicationState
{
    Q_OBJECT

public:
    using ApplicationState::ApplicationState;

    void resignActive() { setActive(false); }
    void enterForeground() { setActive(true); }
};
