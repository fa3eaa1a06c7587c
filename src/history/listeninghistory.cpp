#include "listeninghistory.h"

#include "historylisting.h"
#include "historylog.h"
#include "objectcontext.h"
#include "platform/console.h"

namespace {

constexpr int Cap = 10; // a listing reaching this many entries loses its tenth

} // namespace

void ListeningHistory::recordListen(ObjectContext *context, HistoryListing *items,
                                    const QString &name, const QString &subtitle, const QString &imageName)
{
    if (!context || !items) {
        qCWarning(lcHistory) << "recordListen needs a context and a listing";
        return;
    }
    // Every save below succeeds or fails as it would alone; together they
    // reach the disk when the recording is done, so a killed process never
    // leaves a half-made entry or an eleventh one behind.
    context->performAtomically([&] {
        StoreError error;
        const auto entry = context->insertSounddd();

        // The listing is as of the last save: the new entry is not in it.
        for (const auto &item : items->entries()) {
            if (item->name() && *item->name() == name) {
                hv::consoleLine(QStringLiteral("Delete Object"));
                context->deleteObject(item);
            }
        }
        if (!context->save(&error)) {
            context->rollback();
            hv::consoleLine(QStringLiteral("Failed to save context ") + error.description());
        }

        entry->setImageName(imageName);
        entry->setName(name);
        entry->setSubtitle(subtitle);
        entry->setId(QUuid::createUuid());
        if (!context->save(&error))
            hv::consoleLine(error.localizedDescription());

        if (items->count() >= Cap) {
            context->deleteObject(items->at(Cap - 1));
            if (!context->save(&error)) {
                context->rollback();
                hv::consoleLine(QStringLiteral("Failed to save context ") + error.description());
            }
        }
        if (!context->save(&error))
            hv::consoleLine(error.localizedDescription());

        hv::consoleLine(QString::number(items->count()));
    });
}

void ListeningHistory::clearHistory(ObjectContext *context, HistoryListing *items)
{
    if (!context || !items) {
        qCWarning(lcHistory) << "clearHistory needs a context and a listing";
        return;
    }
    // Each deletion is saved on its own: what "Deleted!!" reports is on disk.
    const auto entries = items->entries();
    for (const auto &item : entries) {
        context->deleteObject(item);
        if (context->save())
            hv::consoleLine(QStringLiteral("Deleted!!"));
    }
}
