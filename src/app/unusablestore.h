// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/storeerror.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PersistenceController;

// What the app says when its listening history cannot be used, just before
// it stops: which file, what is wrong with it, what the user can do.
// UnusableStoreWindow.qml shows it.
class UnusableStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made when the listening history cannot be opened")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString problem READ problem CONSTANT)
    Q_PROPERTY(QString advice READ advice CONSTANT)
    Q_PROPERTY(QString filePath READ filePath CONSTANT)

public:
    explicit UnusableStore(const StoreError &error, QObject *parent = nullptr);

    QString title() const;
    // The error's sentence, with the file and SQLite's reason.
    QString problem() const { return m_error.localizedDescription(); }
    QString advice() const;
    QString filePath() const { return m_error.filePath(); }

    // The user has read it (Quit, or the window closed).
    Q_INVOKABLE void quit();

    // Shows the window and returns when the user has closed it; at once
    // where no window can be shown (no graphical platform, or offscreen).
    void showUntilClosed();

signals:
    void done();

private:
    StoreError m_error;
};

// Opens the history store at `filePath`, trying a busy one again for a few
// seconds. When it cannot be used: prints "Unresolved error <description>,
// <user info>" on standard error, shows the UnusableStore window where a
// window can be shown until the user closes it, and returns null; the caller
// then ends with status 1. There is no app without its history.
std::unique_ptr<PersistenceController> openStoreOrExplain(const QString &filePath);
