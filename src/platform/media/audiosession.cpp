// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiosession.h"

#include "medialog.h"

// Stores the session's category and active flag, and signals only when a new value differs from
// the stored one; both setters return true and leave the error string untouched.
bool AudioSession::setCategory(Category category, QString *)
{
    if (category != m_category) {
        m_category = category;
        qCDebug(lcMedia) << "audio session category" << category;
        emit categoryChanged();
    }
    return true;
}

bool AudioSession::setActive(bool active, QString *)
{
    if (active != m_active) {
        m_active = active;
        qCDebug(lcMedia) << "audio session active" << active;
        emit activeChanged();
    }
    return true;
}
