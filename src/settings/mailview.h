// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/sheetflag.h"
#include "mailoutcome.h"
#include "platform/desktop/addressopener.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The problem-report composer: one fixed recipient, the caller's subject and
// an editable plain-text body. Send hands the message to the user's mail
// client as a mailto: address; Cancel closes. The outcome goes to the
// caller's `result`, and the sheet closes after Cancel and after a
// hand-over. When no mail client takes the message, the sheet stays and
// offers to copy the address and the text.
class MailView : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AddressOpener *opener READ opener WRITE setOpener NOTIFY openerChanged)
    Q_PROPERTY(SheetFlag *presentation READ presentation WRITE setPresentation NOTIFY presentationChanged)
    Q_PROPERTY(MailOutcome *result READ result WRITE setResult NOTIFY resultChanged)
    Q_PROPERTY(QStringList recipients READ recipients CONSTANT)
    Q_PROPERTY(QString newSubject READ newSubject WRITE setNewSubject NOTIFY newSubjectChanged)
    Q_PROPERTY(QString newMsgBody READ newMsgBody WRITE setNewMsgBody NOTIFY newMsgBodyChanged)
    // Waiting to learn whether a mail client took the message.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    // Why the last Send failed; while set, the sheet offers the copy.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    explicit MailView(QObject *parent = nullptr);

    AddressOpener *opener() const { return m_opener; }
    void setOpener(AddressOpener *opener);
    SheetFlag *presentation() const { return m_presentation; }
    void setPresentation(SheetFlag *presentation);
    MailOutcome *result() const { return m_result; }
    void setResult(MailOutcome *result);
    QStringList recipients() const;
    QString newSubject() const { return m_subject; }
    void setNewSubject(const QString &subject);
    QString newMsgBody() const { return m_body; }
    void setNewMsgBody(const QString &body);
    bool sending() const { return m_sending; }
    QString failure() const { return m_failure; }

    // The message as a mailto: address (RFC 6068): the recipient, then the
    // subject and body with every character but letters, digits and "-._~"
    // percent-encoded as UTF-8, line breaks as %0D%0A.
    static QUrl mailtoAddress(const QString &recipient, const QString &subject, const QString &body);

    Q_INVOKABLE void send();
    Q_INVOKABLE void cancel();
    // Puts the address, the subject and the text on the clipboard.
    Q_INVOKABLE void copyMessage() const;

signals:
    void openerChanged();
    void presentationChanged();
    void resultChanged();
    void newSubjectChanged();
    void newMsgBodyChanged();
    void sendingChanged();
    void failureChanged();

private:
    void setSending(bool sending);
    void setFailure(const QString &failure);
    void close();

    QPointer<AddressOpener> m_opener;
    QPointer<SheetFlag> m_presentation;
    QPointer<MailOutcome> m_result;
    QString m_subject;
    QString m_body;
    bool m_sending = false;
    QString m_failure;
};
