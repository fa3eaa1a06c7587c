// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "historylisting.h"
#include "objectcontext.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Clock;
class ClockTimer;

// What a clearHistory left behind.
struct ClearOutcome
{
    int deleted = 0;   // entries whose deletion reached the store
    int remaining = 0; // entries of the listing still stored afterwards
    StoreError error;  // why the last failed save failed; null when none did

    bool complete() const { return remaining == 0; }
};

// The two operations that change the listening history. Each works on the
// caller's context and on the caller's listing of it and prints its console
// lines.
//
// Made on the app's clock, which dates a listen; it also keeps listens that the store could
// not take at once: a recording that finds the store busy (another writer
// holds its lock) is tried again on the clock, in order, with its own date,
// for up to BusyWaitMs; a listen that could not be kept after all (still
// busy, a full disk, a broken file) is said once in `notice`.
//
//   history.recordListen(persistence.viewContext, panelListing, name, subtitle, image)
class ListeningHistory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made on the app's clock")

    // A sentence for the window when a listen could not be kept; empty when
    // there is nothing to say.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    static constexpr qint64 RetryIntervalMs = 250;
    static constexpr qint64 BusyWaitMs = 10000;

    // Listens are dated by `clock` (the app's one), and a busy store is
    // tried again on it.
    // `clock` must outlive this object.
    explicit ListeningHistory(Clock *clock, QObject *parent = nullptr);
    ~ListeningHistory() override;

    // Replaces an older entry of the same name by a new one dated now, and
    // keeps the history below ten entries by removing the oldest listens,
    // never the new one. Entries stored without a date are older than any
    // dated one, in their stored order. The saves of one recording reach
    // the disk together; the new count is printed only when they did.
    Q_INVOKABLE void recordListen(ObjectContext *context, HistoryListing *items,
                                  const QString &name, const QString &subtitle, const QString &imageName);
    // Deletes every entry of the listing, saving after each. A deletion
    // whose save fails stays pending, and the next save that succeeds
    // carries it along.
    Q_INVOKABLE ClearOutcome clearHistory(ObjectContext *context, HistoryListing *items);

    QString notice() const { return m_notice; }
    Q_INVOKABLE void dismissNotice();
    // Listens waiting for a busy store.
    int waitingListens() const { return int(m_waiting.size()); }

signals:
    void noticeChanged();

private:
    struct Listen
    {
        QPointer<ObjectContext> context;
        QString name;
        QString subtitle;
        QString imageName;
        QDateTime date;
        qint64 giveUpAt = 0; // on the retry clock
        bool tried = false;
        StoreError error; // of the last try
    };

    // Records what waits, oldest first, while the store takes it. `items`
    // is the caller's listing, used for a listen on its context.
    void recordWaiting(HistoryListing *items);
    // One recording; null error when it was kept.
    StoreError record(const Listen &listen, HistoryListing *items);
    void say(const Listen &listen);

    Clock *m_clock;
    QPointer<ClockTimer> m_retry;
    QList<Listen> m_waiting;
    QString m_notice;
};
