// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusstatistics.h"

#include "common/language.h"
#include "history/focusexport.h"
#include "history/focuslog.h"
#include "platform/base/clock.h"
#include "platform/base/console.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>

namespace {

// One and many are two texts, so that English reads as written and each
// translation has its plural forms for the rest.
QString periodsText(int count)
{
    return count == 1 ? FocusStatistics::tr("1 completed period")
                      : FocusStatistics::tr("%n completed periods", nullptr, count);
}

} // namespace

FocusStatistics::FocusStatistics(FocusLog *log, Clock *clock, QObject *parent)
    : QAbstractListModel(parent)
    , m_log(log)
    , m_clock(clock)
    , m_dayEnd(clock->createTimer(this))
{
    connect(log, &FocusLog::recorded, this, &FocusStatistics::refresh);
    connect(m_dayEnd, &ClockTimer::timeout, this, &FocusStatistics::refresh);
    // The first refresh fills the days and arms the timer. Without it the model would stay empty,
    // with no day end to wake it, until something was recorded.
    refresh();
}

FocusStatistics::~FocusStatistics() = default;

QList<FocusDay> FocusStatistics::week(const QList<FocusPeriod> &periods, const QDate &today)
{
    QList<FocusDay> days;
    // Oldest day first: index 0 lies Days - 1 days back and the last entry is today. data() and
    // the today getters rely on this order.
    for (int back = Days - 1; back >= 0; --back)
        days.append(FocusDay{today.addDays(-back)});
    for (const FocusPeriod &period : periods) {
        // Other kinds of period add neither time nor a completed count.
        if (period.kind != FocusPeriod::Kind::Work)
            continue;
        // A period dated after today (the clock was set back, or moved west
        // since) counts toward today, never toward no day.
        const qint64 index = std::min<qint64>(days.first().date.daysTo(period.day()), Days - 1);
        // A period from before the first day gives a negative distance and is dropped, so
        // refresh() can fetch somewhat more than the chart shows.
        if (index < 0)
            continue;
        // Time is added whether or not the period was completed; only the tally below depends on
        // that flag.
        days[index].focusSeconds += period.countedSeconds;
        if (period.completed)
            ++days[index].completed;
    }
    return days;
}

QString FocusStatistics::spoken(const FocusDay &day)
{
    const int minutes = day.focusMinutes();
    // All three texts go into a single arg() call, so a percent sign and digit inside one of them
    // is not taken for a placeholder.
    return tr("%1: %2 of focus, %3")
        .arg(shownLocale().toString(day.date, tr("dddd d MMMM", "a day's date in the chart")),
             minutes == 1 ? tr("1 minute") : tr("%n minutes", nullptr, minutes), periodsText(day.completed));
}

void FocusStatistics::refresh()
{
    QList<FocusDay> days;
    const QDate today = FocusPeriod::dayOf(m_clock->now());
    if (m_log) {
        // A day's periods began within a day and a time zone's offset of it.
        StoreError error;
        const QDateTime from = m_clock->now().toUTC().addDays(-(Days + 1));
        if (const auto periods = m_log->periods(from, error))
            days = week(*periods, today);
        else
            hv::consoleLine(QStringLiteral("Focus statistics cannot be read: %1").arg(error.description()));
    }
    // Reached without a log or after a failed read. The chart then has its full span of days at
    // zero, replacing any earlier figures, rather than no rows.
    if (days.isEmpty())
        days = week({}, today);
    // A reset makes views rebuild all their rows, so it is skipped when the new days equal the old
    // ones.
    if (days != m_days) {
        beginResetModel();
        m_days = days;
        endResetModel();
        emit changed();
    }
    // Runs on every refresh, even one that changed nothing or could not read the log; otherwise
    // the next day's start could pass unnoticed.
    armDayEnd();
}

void FocusStatistics::armDayEnd()
{
    // The next 4:00 on the clock as it reads now; a change of time zone
    // meanwhile is caught at the next recording or reading.
    const QDateTime now = m_clock->now();
    const QDateTime local = now.toOffsetFromUtc(now.offsetFromUtc());
    // Before the starting hour dayOf() still gives the previous date. At 2:00 on the 10th it gives
    // the 9th, so the next boundary is 4:00 on the 10th, two hours away.
    const QDateTime next(FocusPeriod::dayOf(now).addDays(1), QTime(FocusPeriod::DayStartsAtHour, 0), Qt::OffsetFromUTC,
                         now.offsetFromUtc());
    // The wait is in milliseconds and at least one second, so a timeout that comes slightly early
    // cannot set off a rapid run of refreshes.
    m_dayEnd->start(std::max<qint64>(local.msecsTo(next), 1000), false);
}

int FocusStatistics::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant FocusStatistics::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FocusDay &day = m_days.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case SpokenRole:
        return spoken(day);
    case DayLabelRole:
        return shownLocale().toString(day.date, QStringLiteral("ddd"));
    case MinutesRole:
        return day.focusMinutes();
    case CompletedRole:
        return day.completed;
    case FractionRole:
        // The cast comes before the division, which would otherwise drop the fraction: 30 minutes
        // against a highest day of 120 gives 0.25, not 0.
        return double(day.focusMinutes()) / highestMinutes();
    case IsTodayRole:
        return index.row() == m_days.size() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> FocusStatistics::roleNames() const
{
    return {{DayLabelRole, "dayLabel"}, {MinutesRole, "minutes"}, {CompletedRole, "completed"},
            {FractionRole, "fraction"}, {SpokenRole, "spoken"},   {IsTodayRole, "isToday"}};
}

int FocusStatistics::todayMinutes() const
{
    return m_days.isEmpty() ? 0 : m_days.last().focusMinutes();
}

int FocusStatistics::todayCompleted() const
{
    return m_days.isEmpty() ? 0 : m_days.last().completed;
}

QString FocusStatistics::todayText() const
{
    return tr("Today: %1 min of focus, %2").arg(todayMinutes()).arg(periodsText(todayCompleted()));
}

int FocusStatistics::highestMinutes() const
{
    // Starts at 1 rather than 0 because data() divides by the result; with no focus at all, every
    // fraction is then 0.
    int highest = 1;
    for (const FocusDay &day : m_days)
        highest = std::max(highest, day.focusMinutes());
    return highest;
}

// Signals even when the text is unchanged, so a second export to the same file is announced again.
void FocusStatistics::setExportNotice(const QString &notice)
{
    m_exportNotice = notice;
    emit exportNoticeChanged();
}

bool FocusStatistics::exportTo(const QString &filePath)
{
    StoreError readError;
    // An empty optional means the read failed. Having no log is not a failure: an empty list
    // stands in for it and the export goes on with zero periods.
    const auto periods = m_log ? m_log->periods(QDateTime(), readError) : std::optional<QList<FocusPeriod>>(QList<FocusPeriod>());
    if (!periods) {
        setExportNotice(tr("The focus periods cannot be read: %1").arg(readError.localizedDescription()));
        return false;
    }
    QString error;
    // Each way out of this method sets the notice before returning, so the reason for a failure
    // reaches the screen while the caller gets only true or false.
    if (!FocusExport::write(filePath, *periods, error)) {
        setExportNotice(tr("Not exported: %1").arg(error));
        return false;
    }
    setExportNotice(tr("%1 exported to %2")
                        .arg(periods->size() == 1 ? tr("1 period") : tr("%n periods", nullptr, int(periods->size())),
                             QDir::toNativeSeparators(filePath)));
    return true;
}

QString FocusStatistics::documentsExportPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The location is empty when the system cannot name one, and QDir would then take the path as
    // relative to the current directory.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("hushvale-focus.csv"));
}

bool FocusStatistics::exportToDocuments()
{
    const QString path = documentsExportPath();
    // A new account may have no documents folder yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return exportTo(path);
}
