// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// One local notification to show after a delay, once.
struct NotificationRequest
{
    QString identifier;
    QString title;
    QString subtitle;
    QString body;
    double delay = 0; // seconds; must be more than 0
};

// What the user did with a shown notification.
class NotificationResponse
{
    Q_GADGET
    Q_PROPERTY(QString identifier MEMBER identifier)
    Q_PROPERTY(QString actionIdentifier MEMBER actionIdentifier)

public:
    // NotificationBus::DefaultAction for a click on the notification,
    // NotificationBus::DismissAction when the user closed it.
    QString identifier;
    QString actionIdentifier;

    bool operator==(const NotificationResponse &) const = default;
};

// The desktop's notification centre as the app needs it: permission, a
// request that replaces a pending one with the same identifier, removal of
// everything pending, and the user's responses. Pending requests belong to
// the desktop session, not to this object or this process.
class NotificationService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Asks whether notifications can be shown. `answer` runs later on this
    // thread, unless `context` has gone by then.
    virtual void requestAuthorization(QObject *context, std::function<void(bool granted)> answer) = 0;
    // Schedules the request, replacing a pending one with the same identifier.
    virtual void add(const NotificationRequest &request) = 0;
    virtual void removeAllPendingNotificationRequests() = 0;
    // The requests still waiting for their time, as they were added.
    virtual QList<NotificationRequest> pendingNotificationRequests() const = 0;

    // The object that currently takes responses: the one set last, for as
    // long as it lives. Only a weak reference is kept.
    void setDelegate(QObject *delegate) { m_delegate = delegate; }
    QObject *delegate() const { return m_delegate; }

signals:
    // The user clicked or closed one of the app's notifications.
    void responseReceived(const NotificationResponse &response);
    // A click asks for the app's window to come forward.
    void activationRequested();

private:
    QPointer<QObject> m_delegate;
};
