// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Declares the object a QML name-entry screen binds to. It is made empty and then given its
// preferences and sheet through properties, in either order; until then the name reads as empty,
// the flags as false, and writes to them do nothing. Typed text stays apart from the stored name
// until done() moves it over.
class Preferences;
class SheetFlag;

// State of the name-entry screen. The stored name and skip flag live in the
// preferences; the showing flag is the sheet flag of whoever presents the
// screen (the root view, Settings), so one screen serves both presenters.
class GetNameFromUser : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("platform/base/preferences.h")
    Q_MOC_INCLUDE("common/sheetflag.h")
    QML_ELEMENT

    Q_PROPERTY(Preferences *preferences READ preferences WRITE setPreferences NOTIFY preferencesChanged)
    Q_PROPERTY(SheetFlag *sheet READ sheet WRITE setSheet NOTIFY sheetChanged)

    Q_PROPERTY(QString nameTF READ nameTF WRITE setNameTF NOTIFY nameTFChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool ShowSheet READ showSheet WRITE setShowSheet NOTIFY showSheetChanged)
    Q_PROPERTY(bool isSkipName READ isSkipName WRITE setIsSkipName NOTIFY isSkipNameChanged)
    Q_PROPERTY(bool ShowAlert READ showAlert WRITE setShowAlert NOTIFY showAlertChanged)

public:
    explicit GetNameFromUser(QObject *parent = nullptr);

    // Null when none was set or when the object has since been destroyed.
    Preferences *preferences() const { return m_preferences; }
    void setPreferences(Preferences *preferences);
    SheetFlag *sheet() const { return m_sheet; }
    void setSheet(SheetFlag *sheet);

    QString nameTF() const { return m_nameTF; }
    void setNameTF(const QString &value);
    QString name() const;
    void setName(const QString &value);
    bool showSheet() const;
    void setShowSheet(bool value);
    bool isSkipName() const;
    void setIsSkipName(bool value);
    bool showAlert() const { return m_showAlert; }
    void setShowAlert(bool value);

    // Closes the screen without touching the typed text or the stored name.
    Q_INVOKABLE void skip();
    // Stores the typed text, empties the field and closes the screen; with nothing typed it only
    // raises the alert.
    Q_INVOKABLE void done();

signals:
    void preferencesChanged();
    void sheetChanged();
    void nameTFChanged();
    // Sent when the preferences report a new name and also when the preferences object is swapped,
    // even if both hold the same name.
    void nameChanged();
    void showSheetChanged();
    void isSkipNameChanged();
    void showAlertChanged();

private:
    // Neither object is owned here. QPointer turns null when its object is destroyed, which the
    // null checks in the getters and setters rely on.
    QPointer<Preferences> m_preferences;
    QPointer<SheetFlag> m_sheet;
    QString m_nameTF;
    // Raised by done() on an empty field. Nothing in this class lowers it again, so the view has
    // to through setShowAlert(false).
    bool m_showAlert = false;
};
