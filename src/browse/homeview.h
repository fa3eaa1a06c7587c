// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardbrowser.h"

#include <QAbstractItemModel>
#include <QPointer>

class HistoryListing;
class ObjectContext;
class Preferences;
class ReversedModel;
class SoundListModel;

// State of the Home tab: the greeting, the listening history newest first,
// the suggestions, the saved mixes, and the first-run clean-up of the history.
class HomeView : public CardBrowser
{
    Q_OBJECT
    Q_MOC_INCLUDE("history/objectcontext.h")
    Q_MOC_INCLUDE("history/historylisting.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")

    Q_PROPERTY(QAbstractItemModel *ArrayOfSoundsInfoq READ arrayOfSoundsInfoq CONSTANT)
    Q_PROPERTY(bool welcomeScreenShown READ welcomeScreenShown NOTIFY welcomeScreenShownChanged)
    Q_PROPERTY(QString UserName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(QString title READ title NOTIFY userNameChanged)
    Q_PROPERTY(ObjectContext *viewContext READ viewContext CONSTANT)
    // Every history entry by "date", oldest first, as the root view builds it.
    Q_PROPERTY(HistoryListing *items READ items CONSTANT)
    // The entries that name a catalogue sound, newest first, row for row.
    Q_PROPERTY(QAbstractItemModel *recentlyListened READ recentlyListened CONSTANT)
    // The saved mixes in the shown order (name, sound, sounds), read again
    // each time Home appears.
    Q_PROPERTY(QAbstractItemModel *mixes READ mixes CONSTANT)

public:
    // `items`: the root view's listing of the history by date; null without a history.
    HomeView(AppServices *services, HistoryListing *items, QObject *parent = nullptr);
    ~HomeView() override;

    QAbstractItemModel *arrayOfSoundsInfoq() const;
    bool welcomeScreenShown() const;
    QString userName() const;
    // "Home" without a name, else "Hello , " and the name as stored.
    QString title() const;
    ObjectContext *viewContext() const;
    HistoryListing *items() const { return m_items; }
    QAbstractItemModel *recentlyListened() const;
    QAbstractItemModel *mixes() const;

    // Each time the screen comes into view: on a real first run's first
    // appearance the history is emptied; then "welcomeScreenShown" is stored
    // as true, and the saved mixes are read again (another process may have
    // imported some).
    Q_INVOKABLE void appeared();

signals:
    void welcomeScreenShownChanged();
    void userNameChanged();

private:
    Preferences *preferences() const;

    SoundListModel *m_suggestions;
    QPointer<HistoryListing> m_items;
    ReversedModel *m_newestFirst = nullptr;
};
