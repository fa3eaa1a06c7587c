// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "historylisting.h"
#include "objectcontext.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Clock;

// What a clearHistory left behind.
struct ClearOutcome
{
    int deleted = 0;   // entries whose deletion reached the store
    int remaining = 0; // entries of the listing still stored afterwards
    StoreError error;  // why the last failed save failed; null when none did

    bool complete() const { return remaining == 0; }
};

// The two operations that change the listening history. Each works on the
// caller's context and on the caller's listing of it, prints its console
// lines and reports nothing back. A listen is dated by the app's clock.
//
//   history.recordListen(persistence.viewContext, panelListing, name, subtitle, image)
class ListeningHistory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made on the app's clock")

public:
    explicit ListeningHistory(Clock *clock, QObject *parent = nullptr);

    // Replaces an older entry of the same name by a new one dated now, and
    // keeps the history below ten entries by removing the oldest listen,
    // never the new one. Entries stored without a date are older than any
    // dated one, in their stored order. The saves of one recording reach
    // the disk together; the new count is printed only when they did.
    Q_INVOKABLE void recordListen(ObjectContext *context, HistoryListing *items,
                                  const QString &name, const QString &subtitle, const QString &imageName);
    // Deletes every entry of the listing, saving after each. A deletion
    // whose save fails stays pending, and the next save that succeeds
    // carries it along.
    Q_INVOKABLE ClearOutcome clearHistory(ObjectContext *context, HistoryListing *items);

private:
    Clock *m_clock;
};
