// SPDX-License-Identifier: GPL-3.0-or-later
#include "listeninghistory.h"

#include "historylisting.h"
#include "historylog.h"
#include "objectcontext.h"
#include "platform/base/clock.h"
#include "platform/base/console.h"

namespace {

constexpr int Cap = 10; // a history reaching this many entries loses its oldest

// The `count` entries listened to longest ago, other than `keep`: the first
// by date, where entries without a date come first in the order they were
// stored.
QList<std::shared_ptr<Sounddd>> oldestListens(ObjectContext *context, const std::shared_ptr<Sounddd> &keep, int count)
{
    QList<std::shared_ptr<Sounddd>> oldest;
    const auto byDate = context->fetchSounddd(QStringLiteral("date"));
    if (!byDate)
        return oldest;
    for (const auto &entry : *byDate) {
        if (oldest.size() == count)
            break;
        if (entry != keep)
            oldest.append(entry);
    }
    return oldest;
}

} // namespace

ListeningHistory::ListeningHistory(Clock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

ListeningHistory::~ListeningHistory() = default;

void ListeningHistory::recordListen(ObjectContext *context, HistoryListing *items,
                                    const QString &name, const QString &subtitle, const QString &imageName)
{
    if (!context || !items) {
        qCWarning(lcHistory) << "recordListen needs a context and a listing";
        return;
    }
    Listen listen;
    listen.context = context;
    listen.name = name;
    listen.subtitle = subtitle;
    listen.imageName = imageName;
    listen.date = m_clock->now().toUTC();
    listen.giveUpAt = m_clock->elapsedMs() + BusyWaitMs;
    // Behind any that still wait, so that listens are stored in the order
    // they happened.
    m_waiting.append(listen);
    recordWaiting(items);
}

void ListeningHistory::recordWaiting(HistoryListing *items)
{
    while (!m_waiting.isEmpty()) {
        Listen listen = m_waiting.first();
        if (!listen.context) { // its store is gone
            m_waiting.removeFirst();
            continue;
        }
        const bool mayWait = m_clock->elapsedMs() < listen.giveUpAt;
        // A retry first asks, without waiting, whether the lock is free, so
        // that a store still busy costs the window nothing and prints nothing.
        if (listen.tried && listen.context->storeIsBusy()) {
            if (mayWait)
                break;
            say(listen);
            m_waiting.removeFirst();
            continue;
        }
        listen.tried = true;
        if (items && items->context() == listen.context) {
            listen.error = record(listen, items);
        } else {
            HistoryListing own(listen.context, QStringLiteral("imageName"));
            listen.error = record(listen, &own);
        }
        if (listen.error.isBusy() && mayWait) {
            m_waiting.first() = listen;
            break;
        }
        if (!listen.error.isNull())
            say(listen);
        m_waiting.removeFirst();
    }
    if (m_waiting.isEmpty())
        return;
    if (!m_retry) {
        m_retry = m_clock->createTimer(this);
        connect(m_retry, &ClockTimer::timeout, this, [this] { recordWaiting(nullptr); });
    }
    m_retry->start(RetryIntervalMs, false);
}

StoreError ListeningHistory::record(const Listen &listen, HistoryListing *items)
{
    ObjectContext *context = listen.context;
    StoreError failure;
    auto saveOrSay = [&](bool rollBack) {
        StoreError error;
        if (context->save(&error))
            return;
        if (failure.isNull())
            failure = error;
        if (rollBack) {
            context->rollback();
            hv::consoleLine(QStringLiteral("Failed to save context ") + error.description());
        } else {
            hv::consoleLine(error.localizedDescription());
        }
    };
    // Every save below succeeds or fails as it would alone; together they
    // reach the disk when the recording is done, so a killed process never
    // leaves a half-made entry or an eleventh one behind.
    StoreError commitError;
    const bool committed = context->performAtomically([&] {
        const auto entry = context->insertSounddd();

        // The listing is as of the last save: the new entry is not in it.
        for (const auto &item : items->entries()) {
            if (item->name() && *item->name() == listen.name) {
                hv::consoleLine(QStringLiteral("Delete Object"));
                context->deleteObject(item);
            }
        }
        saveOrSay(true);

        entry->setImageName(listen.imageName);
        entry->setName(listen.name);
        entry->setSubtitle(listen.subtitle);
        entry->setId(QUuid::createUuid());
        entry->setDate(listen.date);
        saveOrSay(false);

        // Down to nine, however many the store held (another copy of the
        // app, or an older one, may have left more).
        const int excess = items->count() - (Cap - 1);
        if (excess > 0) {
            const auto oldest = oldestListens(context, entry, excess);
            for (const auto &old : oldest)
                context->deleteObject(old);
            if (!oldest.isEmpty())
                saveOrSay(true);
        }
        saveOrSay(false);
    }, &commitError);
    if (!committed && failure.isNull())
        failure = commitError;
    // A count after a failed save would claim a recording that is not there.
    if (failure.isNull())
        hv::consoleLine(QString::number(items->count()));
    return failure;
}

void ListeningHistory::say(const Listen &listen)
{
    const QString notice = QStringLiteral("\"%1\" could not be added to Recently listened. %2")
                               .arg(listen.name, listen.error.localizedDescription());
    qCDebug(lcHistory) << "listen not kept:" << notice;
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

void ListeningHistory::dismissNotice()
{
    if (m_notice.isEmpty())
        return;
    m_notice.clear();
    emit noticeChanged();
}

ClearOutcome ListeningHistory::clearHistory(ObjectContext *context, HistoryListing *items)
{
    ClearOutcome outcome;
    if (!context || !items) {
        qCWarning(lcHistory) << "clearHistory needs a context and a listing";
        return outcome;
    }
    // Each deletion is saved on its own: what "Deleted!!" reports is on disk.
    const auto entries = items->entries();
    for (const auto &item : entries) {
        context->deleteObject(item);
        StoreError error;
        if (context->save(&error))
            hv::consoleLine(QStringLiteral("Deleted!!"));
        else
            outcome.error = error;
    }
    // The listing shows what is stored; a pending deletion counts as not done.
    const auto left = items->entries();
    for (const auto &item : entries)
        outcome.remaining += left.contains(item) ? 1 : 0;
    outcome.deleted = int(entries.size()) - outcome.remaining;
    return outcome;
}
