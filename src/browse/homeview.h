#pragma once

#include "cardbrowser.h"

#include <QVariantList>

class HistoryListing;
class ObjectContext;

// State of the Home tab: the greeting, the listening history newest first,
// the suggestions, and the first-run clean-up of the history.
class HomeView : public CardBrowser
{
    Q_OBJECT
    Q_MOC_INCLUDE("history/objectcontext.h")
    Q_MOC_INCLUDE("history/historylisting.h")
    QML_ELEMENT

    Q_PROPERTY(QVariantList ArrayOfSoundsInfoq READ arrayOfSoundsInfoq CONSTANT)
    Q_PROPERTY(bool welcomeScreenShown READ welcomeScreenShown NOTIFY welcomeScreenShownChanged)
    Q_PROPERTY(QString imagee READ pictureName WRITE setPictureName NOTIFY pictureNameChanged)
    Q_PROPERTY(QString UserName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(QString title READ title NOTIFY userNameChanged)
    Q_PROPERTY(ObjectContext *viewContext READ viewContext NOTIFY contentViewChanged)
    Q_PROPERTY(HistoryListing *items READ items NOTIFY contentViewChanged)
    // The history newest first, each entry {name, imageName, subtitle}.
    Q_PROPERTY(QVariantList recentlyListened READ recentlyListened NOTIFY recentlyListenedChanged)

public:
    explicit HomeView(QObject *parent = nullptr);

    QVariantList arrayOfSoundsInfoq() const { return m_suggestions; }
    bool welcomeScreenShown() const;
    QString userName() const;
    // "Home" without a name, else "Hello , " and the name as stored.
    QString title() const;
    ObjectContext *viewContext() const;
    HistoryListing *items() const;
    QVariantList recentlyListened() const;

    // Each time the screen comes into view: on the very first, the history is
    // emptied; then "welcomeScreenShown" is stored as true.
    Q_INVOKABLE void appeared();

signals:
    void welcomeScreenShownChanged();
    void userNameChanged();
    void recentlyListenedChanged();

private:
    void follow();

    QVariantList m_suggestions;
    QList<QMetaObject::Connection> m_followed;
};
