// SPDX-License-Identifier: GPL-3.0-or-later
#include "feedbackaddresses.h"

namespace FeedbackAddresses {

// Returns addresses fixed at build time; each HV_ macro must be a string literal, as
// QStringLiteral requires.
QString support() { return QStringLiteral(HV_SUPPORT_ADDRESS); }
QString rate() { return QStringLiteral(HV_RATE_ADDRESS); }
QString developer() { return QStringLiteral(HV_DEVELOPER_ADDRESS); }

} // namespace FeedbackAddresses
