// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/focusperiod.h"

#include <QAbstractListModel>
#include <QDate>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Clock;
class ClockTimer;
class FocusLog;

// One day of the focus record: the seconds counted in work periods (run to
// their end or not) and the work periods completed.
struct FocusDay
{
    QDate date;
    qint64 focusSeconds = 0;
    int completed = 0;

    int focusMinutes() const { return int(focusSeconds / 60); }
    bool operator==(const FocusDay &other) const = default;
};

// What the Study & focus tab shows under its cards: today's focus minutes
// and completed work periods, and the last seven days (today last) as a list
// the chart draws as bars, each with the sentence a screen reader reads.
// Days run from 4:00 to 4:00 (FocusPeriod::dayOf). Read again when a period
// is recorded and when a day ends; exports every period as CSV.
class FocusStatistics : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Study & focus tab")

    Q_PROPERTY(int todayMinutes READ todayMinutes NOTIFY changed)
    Q_PROPERTY(int todayCompleted READ todayCompleted NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)
    // The longest day of the seven in minutes, at least 1: the chart's scale.
    Q_PROPERTY(int highestMinutes READ highestMinutes NOTIFY changed)
    // What the last export did, in a sentence; empty before any.
    Q_PROPERTY(QString exportNotice READ exportNotice NOTIFY exportNoticeChanged)

public:
    enum Role {
        DayLabelRole = Qt::UserRole + 1, // "Mon"
        MinutesRole,
        CompletedRole,
        FractionRole, // minutes / highestMinutes
        SpokenRole,   // "Monday 14 December: 25 minutes of focus, 1 completed period"
        IsTodayRole,
    };
    static constexpr int Days = 7;

    // `log` and `clock` must outlive this object.
    FocusStatistics(FocusLog *log, Clock *clock, QObject *parent = nullptr);
    ~FocusStatistics() override;

    // The `Days` days ending with `today`, oldest first, from `periods`; a
    // period dated after today counts toward today.
    static QList<FocusDay> week(const QList<FocusPeriod> &periods, const QDate &today);
    static QString spoken(const FocusDay &day);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int todayMinutes() const;
    int todayCompleted() const;
    QString todayText() const;
    int highestMinutes() const;
    QString exportNotice() const { return m_exportNotice; }
    QList<FocusDay> days() const { return m_days; }

    // Reads the record again.
    Q_INVOKABLE void refresh();
    // Writes every period to `filePath` as CSV; false, with the notice
    // saying why, when it could not.
    Q_INVOKABLE bool exportTo(const QString &filePath);
    // The same to hushvale-focus.csv in the user's documents folder.
    Q_INVOKABLE bool exportToDocuments();
    static QString documentsExportPath();

signals:
    void changed();
    void exportNoticeChanged();

private:
    void armDayEnd();
    void setExportNotice(const QString &notice);

    QPointer<FocusLog> m_log;
    Clock *m_clock;
    ClockTimer *m_dayEnd;
    QList<FocusDay> m_days;
    QString m_exportNotice;
};
