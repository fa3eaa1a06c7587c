// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppServices;
class FocusTimerSettings;
class GetNameFromUser;
class HistoryListing;
class MailOutcome;
class MailView;
class ObjectContext;
class Preferences;
class SheetFlag;

// State of the Settings tab: deleting the listening history, the two
// sheets it presents (the name entry and the problem-report composer) with
// flags of its own, the composer's outcome, the two external pages, the
// focus timer's settings and the resume of the last mix.
class SettingsView : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("common/sheetflag.h")
    Q_MOC_INCLUDE("history/historylisting.h")
    Q_MOC_INCLUDE("history/objectcontext.h")
    Q_MOC_INCLUDE("getnamefromuser.h")
    Q_MOC_INCLUDE("mailoutcome.h")
    Q_MOC_INCLUDE("mailview.h")
    Q_MOC_INCLUDE("focustimersettings.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")

    Q_PROPERTY(ObjectContext *viewContext READ viewContext CONSTANT)
    // Every history entry by "date", as the root view builds it.
    Q_PROPERTY(HistoryListing *items READ items CONSTANT)
    Q_PROPERTY(bool isSkipName READ isSkipName WRITE setIsSkipName NOTIFY isSkipNameChanged)
    Q_PROPERTY(QString NameUser READ nameUser WRITE setNameUser NOTIFY nameUserChanged)
    Q_PROPERTY(bool ShowChangeNameView READ showChangeNameView WRITE setShowChangeNameView NOTIFY showChangeNameViewChanged)
    Q_PROPERTY(bool ShowMailView READ showMailView WRITE setShowMailView NOTIFY showMailViewChanged)
    Q_PROPERTY(SheetFlag *nameSheet READ nameSheet CONSTANT)
    Q_PROPERTY(SheetFlag *mailSheet READ mailSheet CONSTANT)
    Q_PROPERTY(MailOutcome *result READ result CONSTANT)
    Q_PROPERTY(bool ShowAlert READ showAlert WRITE setShowAlert NOTIFY showAlertChanged)
    // "Done!", or what went wrong when part of the history could not go.
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY showAlertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY showAlertChanged)
    Q_PROPERTY(QString rateAddress READ rateAddress CONSTANT)
    Q_PROPERTY(QString developerAddress READ developerAddress CONSTANT)
    // The "Focus timer:" section's values.
    Q_PROPERTY(FocusTimerSettings *focusTimer READ focusTimer CONSTANT)
    // The "Sound:" section's switch: the saved mix that played last opens
    // loaded and paused at the next start.
    Q_PROPERTY(bool resumeLastMix READ resumeLastMix WRITE setResumeLastMix NOTIFY resumeLastMixChanged)

public:
    // `items`: the root view's listing of the history by date; null without a history.
    SettingsView(AppServices *services, HistoryListing *items, QObject *parent = nullptr);
    ~SettingsView() override;

    ObjectContext *viewContext() const;
    HistoryListing *items() const { return m_items; }
    bool isSkipName() const;
    void setIsSkipName(bool value);
    QString nameUser() const;
    void setNameUser(const QString &value);
    bool showChangeNameView() const;
    void setShowChangeNameView(bool value);
    bool showMailView() const;
    void setShowMailView(bool value);
    SheetFlag *nameSheet() const { return m_nameSheet; }
    SheetFlag *mailSheet() const { return m_mailSheet; }
    MailOutcome *result() const { return m_result; }
    bool showAlert() const { return m_showAlert; }
    void setShowAlert(bool value);
    QString alertTitle() const { return m_alertTitle; }
    QString alertMessage() const { return m_alertMessage; }
    QString rateAddress() const;
    QString developerAddress() const;
    FocusTimerSettings *focusTimer() const { return m_focusTimer; }
    bool resumeLastMix() const;
    void setResumeLastMix(bool value);

    // Deletes every history entry, then raises the alert: "Done!" when all
    // went, else what is left and why (and what is left stays).
    Q_INVOKABLE void deleteHistory();
    // Opens `address` with the desktop's handler for its scheme; text that
    // is not an address with a scheme does nothing.
    Q_INVOKABLE void openExternalPage(const QString &address);

    // The two sheets' screens, made afresh each time a sheet shows and owned
    // by `owner`, the sheet's page: the name entry on `nameSheet`, the
    // composer on `mailSheet` with its outcome in `result`.
    Q_INVOKABLE GetNameFromUser *makeNameEntry(QObject *owner);
    Q_INVOKABLE MailView *makeMail(const QString &subject, const QString &body, QObject *owner);

signals:
    void isSkipNameChanged();
    void nameUserChanged();
    void showChangeNameViewChanged();
    void showMailViewChanged();
    void showAlertChanged();
    void resumeLastMixChanged();

private:
    Preferences *preferences() const;

    AppServices *m_services;
    QPointer<HistoryListing> m_items;
    SheetFlag *m_nameSheet;
    SheetFlag *m_mailSheet;
    MailOutcome *m_result;
    FocusTimerSettings *m_focusTimer;
    bool m_showAlert = false;
    QString m_alertTitle;
    QString m_alertMessage;
};
