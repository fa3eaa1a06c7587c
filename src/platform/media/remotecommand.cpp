// SPDX-License-Identifier: GPL-3.0-or-later
#include "remotecommand.h"

#include "medialog.h"

// Keeps handlers in the order they were added, each tied to a context object, and runs them when
// the command is sent. Once a context is destroyed its handler is neither counted nor run, and the
// entry is dropped before targetsChanged goes out. A command that is turned off runs no handler.
void RemoteCommand::addTarget(QObject *context, Handler handler)
{
    m_targets.append({context, std::move(handler)});
    connect(context, &QObject::destroyed, this, [this] {
        dropDeadTargets();
        emit targetsChanged();
    });
    emit targetsChanged();
}

int RemoteCommand::targetCount() const
{
    int count = 0;
    for (const Target &target : m_targets)
        count += target.context ? 1 : 0;
    return count;
}

void RemoteCommand::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit targetsChanged();
}

RemoteCommand::Status RemoteCommand::send()
{
    if (!m_enabled) {
        qCDebug(lcMedia) << "remote command" << objectName() << "is off";
        return CommandFailed;
    }
    // A handler may add targets; run the ones present now.
    const QList<Target> targets = m_targets;
    bool succeeded = false;
    for (const Target &target : targets) {
        // The context is tested right before each call, as an earlier handler may have destroyed
        // it. One success is enough: results of failed, Success, failed give Success.
        if (target.context && target.handler() == Success)
            succeeded = true;
    }
    qCDebug(lcMedia) << "remote command" << objectName() << "handled by" << targets.size()
                     << (succeeded ? "success" : "failed");
    return succeeded ? Success : CommandFailed;
}

void RemoteCommand::dropDeadTargets()
{
    m_targets.removeIf([](const Target &target) { return !target.context; });
}
