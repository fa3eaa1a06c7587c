// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppServices;
class Preferences;
class SheetFlag;

// State of the name-entry screen. The stored name and skip flag live in the
// preferences; the showing flag is the sheet flag of whoever presents the
// screen (the root view, Settings), so one screen serves both presenters,
// which each make it (and so it sits below both of them).
class GetNameFromUser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that presents it")

    Q_PROPERTY(QString nameTF READ nameTF WRITE setNameTF NOTIFY nameTFChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool ShowSheet READ showSheet WRITE setShowSheet NOTIFY showSheetChanged)
    Q_PROPERTY(bool isSkipName READ isSkipName WRITE setIsSkipName NOTIFY isSkipNameChanged)
    Q_PROPERTY(bool ShowAlert READ showAlert WRITE setShowAlert NOTIFY showAlertChanged)

public:
    // `sheet`: the presenter's flag for this screen, which outlives it.
    GetNameFromUser(AppServices *services, SheetFlag *sheet, QObject *parent = nullptr);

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

    Q_INVOKABLE void skip();
    Q_INVOKABLE void done();

signals:
    void nameTFChanged();
    void nameChanged();
    void showSheetChanged();
    void isSkipNameChanged();
    void showAlertChanged();

private:
    Preferences *m_preferences;
    SheetFlag *m_sheet;
    QString m_nameTF;
    bool m_showAlert = false;
};
