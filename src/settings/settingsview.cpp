// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsview.h"

#include "common/appservices.h"
#include "common/sheetflag.h"
#include "feedbackaddresses.h"
#include "focustimersettings.h"
#include "getnamefromuser.h"
#include "history/historylisting.h"
#include "history/listeninghistory.h"
#include "history/objectcontext.h"
#include "mailoutcome.h"
#include "mailview.h"
#include "platform/desktop/addressopener.h"
#include "platform/base/preferences.h"

#include <QLoggingCategory>
#include <QUrl>

// Joins the Settings screen to state that mostly lives elsewhere: the name and the two switches
// are read from and written to Preferences on each call, and each sheet's visibility sits in a
// SheetFlag. Setters for those values emit nothing themselves; the constructor relays the owners'
// change signals, so a change made elsewhere reaches the screen too. Only the alert's flag and
// texts are stored here. The category starts at warning level, so its debug lines stay silent
// until enabled.
Q_LOGGING_CATEGORY(lcSettings, "hushvale.settings", QtWarningMsg)

SettingsView::SettingsView(AppServices *services, HistoryListing *items, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_items(items)
    , m_nameSheet(new SheetFlag(this))
    , m_mailSheet(new SheetFlag(this))
    , m_result(new MailOutcome(this))
    , m_focusTimer(new FocusTimerSettings(services->preferences(), this))
{
    connect(m_nameSheet, &SheetFlag::shownChanged, this, &SettingsView::showChangeNameViewChanged);
    connect(m_mailSheet, &SheetFlag::shownChanged, this, &SettingsView::showMailViewChanged);
    // preferences() goes through m_services, so the services must be non-null and already stored
    // by now.
    connect(preferences(), &Preferences::userNameChanged, this, &SettingsView::nameUserChanged);
    connect(preferences(), &Preferences::isSkipNameChanged, this, &SettingsView::isSkipNameChanged);
    connect(preferences(), &Preferences::resumeLastMixChanged, this, &SettingsView::resumeLastMixChanged);
}

// The flags, the outcome and the timer settings are children of this object and go with it; the
// services and the listing are only borrowed.
SettingsView::~SettingsView() = default;

Preferences *SettingsView::preferences() const { return m_services->preferences(); }
ObjectContext *SettingsView::viewContext() const { return m_services->viewContext(); }
bool SettingsView::isSkipName() const { return preferences()->isSkipName(); }
bool SettingsView::resumeLastMix() const { return preferences()->resumeLastMix(); }
void SettingsView::setResumeLastMix(bool value) { preferences()->setResumeLastMix(value); }
void SettingsView::setIsSkipName(bool value) { preferences()->setIsSkipName(value); }
QString SettingsView::nameUser() const { return preferences()->userName(); }
void SettingsView::setNameUser(const QString &value) { preferences()->setUserName(value); }

bool SettingsView::showChangeNameView() const { return m_nameSheet->isShown(); }
void SettingsView::setShowChangeNameView(bool value) { m_nameSheet->setShown(value); }
bool SettingsView::showMailView() const { return m_mailSheet->isShown(); }
void SettingsView::setShowMailView(bool value) { m_mailSheet->setShown(value); }

void SettingsView::setShowAlert(bool value)
{
    // Setting the same value emits nothing, which is why deleteHistory() lowers the field first.
    if (m_showAlert == value)
        return;
    m_showAlert = value;
    emit showAlertChanged();
}

QString SettingsView::rateAddress() const { return FeedbackAddresses::rate(); }
QString SettingsView::developerAddress() const { return FeedbackAddresses::developer(); }

void SettingsView::deleteHistory()
{
    ObjectContext *context = viewContext();
    const ClearOutcome outcome = m_services->history()->clearHistory(context, m_items);
    if (outcome.complete()) {
        m_alertTitle = tr("Done!");
        // Otherwise the text of an earlier failure would remain under the new title.
        m_alertMessage.clear();
    } else {
        // A failed deletion would stay pending and go with some later save,
        // long after the user was told it had not: undo it now, so what the
        // alert says is left stays.
        context->rollback();
        m_alertTitle = tr("Not everything was deleted");
        // With 3 entries remaining and 7 deleted this reads "3 of 10". The error text goes in
        // last, so a "%1" inside it is not taken for a placeholder.
        m_alertMessage = tr("The listening history could not be fully deleted: %1 of %2 entries are still there. %3")
                             .arg(outcome.remaining)
                             .arg(outcome.remaining + outcome.deleted)
                             .arg(outcome.error.localizedDescription());
    }
    // Shown afresh even when the last alert is still up.
    m_showAlert = false;
    // Title and message share this signal as their notifier, so both must be set before it is
    // emitted.
    setShowAlert(true);
}

void SettingsView::openExternalPage(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // A bare word such as "help" parses as a valid relative URL, hence the separate scheme test.
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    m_services->addressOpener()->open(url, this, [url](const AddressOutcome &outcome) {
        // The page opens outside the app; a failure is not shown, as before.
        if (!outcome.handedOver())
            qCDebug(lcSettings) << "not opened:" << url.toString() << outcome.error;
    });
}

GetNameFromUser *SettingsView::makeNameEntry(QObject *owner)
{
    return new GetNameFromUser(m_services, m_nameSheet, owner);
}

MailView *SettingsView::makeMail(const QString &subject, const QString &body, QObject *owner)
{
    // The outcome belongs to this view, not to the composer, so it can still be read once the
    // composer is gone with its page.
    auto *mail = new MailView(m_services, m_mailSheet, m_result, owner);
    mail->setNewSubject(subject);
    mail->setNewMsgBody(body);
    return mail;
}
