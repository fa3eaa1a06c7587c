// SPDX-License-Identifier: GPL-3.0-or-later
#include "listeninghistory.h"

#include "historylisting.h"
#include "historylog.h"
#include "objectcontext.h"
#include "platform/base/console.h"

namespace {

constexpr int Cap = 10; // a history reaching this many entries loses its oldest

// The entry listened to longest ago, other than `keep`: the first by date,
// where entries without a date come first in the order they were stored.
std::shared_ptr<Sounddd> oldestListen(ObjectContext *context, const std::shared_ptr<Sounddd> &keep)
{
    const auto byDate = context->fetchSounddd(QStringLiteral("date"));
    if (!byDate)
        return nullptr;
    for (const auto &entry : *byDate) {
        if (entry != keep)
            return entry;
    }
    return nullptr;
}

} // namespace

ListeningHistory::ListeningHistory(QObject *parent)
    : ListeningHistory([] { return QDateTime::currentDateTimeUtc(); }, parent)
{
}

ListeningHistory::ListeningHistory(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
}

void ListeningHistory::recordListen(ObjectContext *context, HistoryListing *items,
                                    const QString &name, const QString &subtitle, const QString &imageName)
{
    if (!context || !items) {
        qCWarning(lcHistory) << "recordListen needs a context and a listing";
        return;
    }
    bool saved = true;
    auto saveOrSay = [&](bool rollBack) {
        StoreError error;
        if (context->save(&error))
            return;
        saved = false;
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
    const bool committed = context->performAtomically([&] {
        const auto entry = context->insertSounddd();

        // The listing is as of the last save: the new entry is not in it.
        for (const auto &item : items->entries()) {
            if (item->name() && *item->name() == name) {
                hv::consoleLine(QStringLiteral("Delete Object"));
                context->deleteObject(item);
            }
        }
        saveOrSay(true);

        entry->setImageName(imageName);
        entry->setName(name);
        entry->setSubtitle(subtitle);
        entry->setId(QUuid::createUuid());
        entry->setDate(m_clock());
        saveOrSay(false);

        if (items->count() >= Cap) {
            if (const auto oldest = oldestListen(context, entry)) {
                context->deleteObject(oldest);
                saveOrSay(true);
            }
        }
        saveOrSay(false);
    });
    // A count after a failed save would claim a recording that is not there.
    if (saved && committed)
        hv::consoleLine(QString::number(items->count()));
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
