// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixvoicemodel.h"

#include "sound/catalogue.h"
#include "sound/sound.h"

#include <cmath>

namespace {

// Shows the sounds that can be mixed as rows with a switch and a level in whole percent, the
// screen's own sound first. State flows from Sound into the rows through read(), which runs at the
// start and on voicesChanged. Changes go the other way: setOn() and setLevel() first make the
// screen's sound the loaded one, then change the Sound, then read it back. Sound takes levels from
// 0 to 1, so they are converted both ways, rounding to the nearest percent: 0.556 shows as 56.
int percentOf(double level)
{
    return int(std::lround(level * 100.0));
}

} // namespace

MixVoiceModel::MixVoiceModel(Sound *sound, const QString &mainSound, const QString &mainImage, QObject *parent)
    : QAbstractListModel(parent)
    , m_sound(sound)
    , m_main(mainSound)
    , m_mainImage(mainImage)
{
    // Row 0 must stay the main sound: data(), read() and both setters know it by position. It is
    // added even when the catalogue lacks it, and skipped below so it is not listed twice.
    m_rows.append(Row{mainSound, true, 100});
    const QStringList names = catalogueNames();
    for (const QString &name : names) {
        if (name != mainSound)
            m_rows.append(Row{name});
    }
    read();
    connect(m_sound, &Sound::voicesChanged, this, &MixVoiceModel::read);
}

int MixVoiceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MixVoiceModel::data(const QModelIndex &index, int role) const
{
    // Also turns away indexes of another model and rows past the end, so the row can be used below
    // without a further check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case OnRole:
        return row.on;
    case LevelRole:
        return row.level;
    case MainRole:
        return index.row() == 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> MixVoiceModel::roleNames() const
{
    return {{NameRole, "name"}, {OnRole, "on"}, {LevelRole, "level"}, {MainRole, "main"}};
}

int MixVoiceModel::rowOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].name == name)
            return int(i);
    }
    return -1;
}

void MixVoiceModel::read()
{
    const QString loaded = m_sound->mainSound();
    const QStringList voices = m_sound->voices();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        const bool wasOn = row.on;
        const int wasLevel = row.level;
        if (row.name == loaded) {
            const double level = m_sound->voiceLevel(row.name);
            row.on = level > 0;
            // A silent main voice keeps its last level. Switched off at 40, it reads back as 0 but
            // the row stays at 40, so switching it on sends 0.4.
            if (row.on)
                row.level = percentOf(level);
        } else if (voices.contains(row.name)) {
            row.on = true;
            row.level = percentOf(m_sound->voiceLevel(row.name));
        } else {
            // The screen's sound is loaded at the first change, at its level.
            row.on = i == 0;
        }
        // The signal goes out for changed rows alone, as one voicesChanged makes this loop visit
        // the whole list.
        if (row.on != wasOn || row.level != wasLevel)
            emit dataChanged(index(int(i)), index(int(i)), {OnRole, LevelRole});
    }
}

// Both setters call this before touching a voice, so the change is made with this screen's sound
// as the main one. The level is set after loading, from row 0: 70 there becomes 0.7.
void MixVoiceModel::makeMainLoaded()
{
    if (m_sound->mainSound() == m_main)
        return;
    m_sound->loadSound(m_main);
    m_sound->setupNowPlaying(m_main, m_mainImage);
    m_sound->setVoiceLevel(m_main, m_rows.first().level / 100.0);
}

void MixVoiceModel::setOn(int row, bool on)
{
    if (row < 0 || row >= m_rows.size())
        return;
    makeMainLoaded();
    Row &changed = m_rows[row];
    if (row == 0) {
        // The main voice stays: off is silent. On again, it comes back at
        // its slider's level, or at full level when that was 0.
        if (on && changed.level == 0)
            changed.level = 100;
        m_sound->setVoiceLevel(m_main, on ? changed.level / 100.0 : 0.0);
    } else if (on) {
        m_sound->addVoice(changed.name, changed.level / 100.0);
    } else {
        m_sound->removeVoice(changed.name);
    }
    // Read back from the sound, and said even when nothing changed: a
    // switch or slider the user moved to what the sound refused (a sound
    // that cannot play) shows the row as it is again.
    read();
    emit dataChanged(index(row), index(row), {OnRole, LevelRole});
}

void MixVoiceModel::setLevel(int row, int percent)
{
    if (row < 0 || row >= m_rows.size())
        return;
    percent = qBound(0, percent, 100);
    makeMainLoaded();
    Row &changed = m_rows[row];
    changed.level = percent;
    if (row == 0)
        m_sound->setVoiceLevel(m_main, percent / 100.0);
    else if (m_sound->voices().contains(changed.name))
        m_sound->setVoiceLevel(changed.name, percent / 100.0);
    else
        m_sound->addVoice(changed.name, percent / 100.0);
    read();
    // Needed besides read(): the new level is already in the row, so when the sound accepts it,
    // read() may see no difference and emit nothing.
    emit dataChanged(index(row), index(row), {OnRole, LevelRole});
}
