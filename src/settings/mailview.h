// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mailoutcome.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AddressOpener;
class AppServices;
class SheetFlag;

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
    QML_UNCREATABLE("Made by Settings, which presents it")

    Q_PROPERTY(QStringList recipients READ recipients CONSTANT)
    Q_PROPERTY(QString newSubject READ newSubject WRITE setNewSubject NOTIFY newSubjectChanged)
    Q_PROPERTY(QString newMsgBody READ newMsgBody WRITE setNewMsgBody NOTIFY newMsgBodyChanged)
    // Waiting to learn whether a mail client took the message.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    // Why the last Send failed; while set, the sheet offers the copy.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    // `presentation` and `result`: the presenter's sheet flag and outcome,
    // which outlive the composer.
    MailView(AppServices *services, SheetFlag *presentation, MailOutcome *result, QObject *parent = nullptr);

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
    void newSubjectChanged();
    void newMsgBodyChanged();
    void sendingChanged();
    void failureChanged();

private:
    void setSending(bool sending);
    void setFailure(const QString &failure);
    void close();

    AddressOpener *m_opener;
    SheetFlag *m_presentation;
    MailOutcome *m_result;
    QString m_subject;
    QString m_body;
    bool m_sending = false;
    QString m_failure;
};
