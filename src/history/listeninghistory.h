#pragma once

#include "historylisting.h"
#include "objectcontext.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The two operations that change the listening history. Each works on the
// caller's context and on the caller's listing of it, prints its console
// lines and reports nothing back.
//
//   ListeningHistory { id: history }
//   history.recordListen(persistence.viewContext, panelListing, name, subtitle, image)
class ListeningHistory : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // Replaces an older entry of the same name by a new one and keeps the
    // listing below ten entries (removing its tenth, which may be the new
    // one). The saves of one recording reach the disk together.
    Q_INVOKABLE void recordListen(ObjectContext *context, HistoryListing *items,
                                  const QString &name, const QString &subtitle, const QString &imageName);
    // Deletes every entry of the listing, saving after each.
    Q_INVOKABLE void clearHistory(ObjectContext *context, HistoryListing *items);
};
