// SPDX-License-Identifier: GPL-3.0-or-later
#include "mailview.h"

#include "common/appservices.h"
#include "common/sheetflag.h"
#include "feedbackaddresses.h"
#include "mailoutcome.h"
#include "platform/desktop/addressopener.h"

#include <QClipboard>
#include <QGuiApplication>

// Turns the composed fields into a mailto: address and gives it to the opener, whose answer
// arrives through a callback. m_sending is set from send() until that answer and holds off a
// second send. A hand-over is recorded in the caller's result and closes the sheet; a failure is
// recorded too, but its text goes to m_failure and the sheet stays.
MailView::MailView(AppServices *services, SheetFlag *presentation, MailOutcome *result, QObject *parent)
    : QObject(parent)
    , m_opener(services->addressOpener())
    , m_presentation(presentation)
    , m_result(result)
{
}

QStringList MailView::recipients() const
{
    return {FeedbackAddresses::support()};
}

void MailView::setNewSubject(const QString &subject)
{
    if (m_subject == subject)
        return;
    m_subject = subject;
    emit newSubjectChanged();
}

void MailView::setNewMsgBody(const QString &body)
{
    if (m_body == body)
        return;
    m_body = body;
    emit newMsgBodyChanged();
}

void MailView::setSending(bool sending)
{
    if (m_sending == sending)
        return;
    m_sending = sending;
    emit sendingChanged();
}

void MailView::setFailure(const QString &failure)
{
    if (m_failure == failure)
        return;
    m_failure = failure;
    emit failureChanged();
}

QUrl MailView::mailtoAddress(const QString &recipient, const QString &subject, const QString &body)
{
    // Mail wants CRLF; every other character that is not unreserved is
    // encoded too, so no launcher along the way reads anything into it.
    QString lines = body;
    // The order matters: "a\r\nb\rc" first becomes "a\nb\nc", then "a\r\nb\r\nc". Without the
    // first step the \r\n would count as two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\n', QStringLiteral("\r\n"));
    QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(recipient, "@");
    // Empty fields are left out, and with none there is no "?". The joining "&" is added after
    // encoding, so the subject "A&B" gives subject=A%26B and cannot start a new field.
    QByteArrayList fields;
    if (!subject.isEmpty())
        fields << "subject=" + QUrl::toPercentEncoding(subject);
    if (!lines.isEmpty())
        fields << "body=" + QUrl::toPercentEncoding(lines);
    if (!fields.isEmpty())
        encoded += '?' + fields.join('&');
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

void MailView::send()
{
    if (m_sending)
        return;
    // Clearing the old failure withdraws the copy offer during the new try, and lets the same
    // error text signal again, since setFailure() ignores an equal one.
    setFailure(QString());
    // Set before open(), so that even an answer given during the call ends with the flag false.
    setSending(true);
    m_opener->open(mailtoAddress(recipients().constFirst(), m_subject, m_body), this, [this](const AddressOutcome &outcome) {
        setSending(false);
        if (outcome.handedOver()) {
            m_result->setHandedOver();
            close();
            return;
        }
        m_result->setFailed(outcome.error);
        setFailure(outcome.error);
    });
}

void MailView::cancel()
{
    m_result->setCancelled();
    close();
}

void MailView::copyMessage() const
{
    // Meant for pasting, so nothing is percent-encoded and the body keeps its line breaks as they
    // are.
    QString text = QStringLiteral("To: ") + recipients().join(QStringLiteral(", ")) + u'\n'
        + QStringLiteral("Subject: ") + m_subject + QStringLiteral("\n\n") + m_body;
    QGuiApplication::clipboard()->setText(text);
}

void MailView::close()
{
    m_presentation->dismiss();
}
