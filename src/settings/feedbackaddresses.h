// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The addresses Settings hands out, as set when the app was built (the
// CMake cache variables HUSHVALE_SUPPORT_ADDRESS, HUSHVALE_RATE_ADDRESS and
// HUSHVALE_DEVELOPER_ADDRESS).
namespace FeedbackAddresses {

// The one recipient of problem reports: an e-mail address.
QString support();
// The app's page in the software centre.
QString rate();
// The developer's page.
QString developer();

} // namespace FeedbackAddresses
