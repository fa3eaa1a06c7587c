// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

// What became of an address handed to the desktop.
struct AddressOutcome
{
    enum class Status {
        HandedOver, // an application registered for the scheme was started with it
        NoHandler,  // no application is registered for the address's scheme
        NotOpened,  // a handler is registered, but it could not be started
        TooLong,    // longer than one argument of a program can be: nothing can be handed it
    };

    Status status = Status::NotOpened;
    QString error; // for people; empty when handed over

    bool handedOver() const { return status == Status::HandedOver; }
};

// Opens external addresses (https:, mailto:, appstream:) with the
// application the user's desktop has registered for their scheme, and says
// honestly whether one took the address.
class AddressOpener : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const AddressOutcome &)>;

    using QObject::QObject;

    // Hands `address` over; `done` runs once, later, on this thread, unless
    // `context` is gone by then. `address` must be valid and have a scheme.
    virtual void open(const QUrl &address, QObject *context, Done done) = 0;
};
