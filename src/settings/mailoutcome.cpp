// SPDX-License-Identifier: GPL-3.0-or-later
#include "mailoutcome.h"

// Sets kind and error before the single signal, so listeners read a matching pair.
void MailOutcome::set(Kind kind, const QString &error)
{
    m_kind = kind;
    m_error = error;
    emit changed();
}
