#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "preferences.h"

// State of the root view: either the name entry fills the window or the five
// tabs show. Owns what the tabs share; the three preferences are read and
// written through the one Preferences object.
class ContentView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application")

    Q_PROPERTY(QString imageName READ imageName WRITE setImageName NOTIFY imageNameChanged)
    Q_PROPERTY(bool isBreakTime READ isBreakTime WRITE setIsBreakTime NOTIFY isBreakTimeChanged)
    Q_PROPERTY(QString UserName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(bool isSkipName READ isSkipName WRITE setIsSkipName NOTIFY isSkipNameChanged)
    Q_PROPERTY(bool ShowSheet READ showSheet WRITE setShowSheet NOTIFY showSheetChanged)
    Q_PROPERTY(Preferences *preferences READ preferences CONSTANT)

public:
    explicit ContentView(Preferences *preferences, QObject *parent = nullptr);

    QString imageName() const { return m_imageName; }
    void setImageName(const QString &value);
    bool isBreakTime() const;
    void setIsBreakTime(bool value);
    QString userName() const;
    void setUserName(const QString &value);
    bool isSkipName() const;
    void setIsSkipName(bool value);
    bool showSheet() const { return m_showSheet; }
    void setShowSheet(bool value);
    Preferences *preferences() const { return m_preferences; }

    // Called each time the tab container appears: with no name (exactly the
    // empty string) and no skip, the name entry takes over the window.
    Q_INVOKABLE void tabsAppeared();

signals:
    void imageNameChanged();
    void isBreakTimeChanged();
    void userNameChanged();
    void isSkipNameChanged();
    void showSheetChanged();

private:
    Preferences *m_preferences;
    QString m_imageName;
    bool m_showSheet = false;
};
