// SPDX-License-Identifier: GPL-3.0-or-later
#include "savedmixlist.h"

#include <QStringList>

namespace {

// Searches from `from` to the end; a `from` past the end simply gives -1, which setMixes() needs
// when it asks beyond the last row.
qsizetype indexOfName(const QList<Mix> &mixes, const QString &name, qsizetype from)
{
    for (qsizetype i = from; i < mixes.size(); ++i) {
        if (mixes[i].name == name)
            return i;
    }
    return -1;
}

} // namespace

int SavedMixList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_mixes.size());
}

QVariant SavedMixList::data(const QModelIndex &index, int role) const
{
    // Turns down an index outside the list, so the row below is in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Mix &mix = m_mixes[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return mix.name;
    case SoundRole:
        return mix.mainSound();
    case SoundsRole: {
        QStringList sounds;
        for (const MixVoice &voice : mix.voices)
            sounds.append(voice.sound);
        return sounds;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> SavedMixList::roleNames() const
{
    return {{NameRole, "name"}, {SoundRole, "sound"}, {SoundsRole, "sounds"}};
}

// A mix is known by its name, so a renamed one leaves and comes in as new. With A, B, C kept and
// C, A, D wanted: B goes, C moves up to row 0, A stays at row 1, D is inserted at row 2.
void SavedMixList::setMixes(const QList<Mix> &mixes)
{
    // Gone first, from the end, so the rows before keep their places.
    for (qsizetype row = m_mixes.size() - 1; row >= 0; --row) {
        if (indexOfName(mixes, m_mixes[row].name, 0) < 0) {
            beginRemoveRows({}, int(row), int(row));
            m_mixes.removeAt(row);
            endRemoveRows();
        }
    }
    // Then row by row: the same mix stays (and says when its voices
    // changed), one further down moves up, a new one comes in.
    for (qsizetype row = 0; row < mixes.size(); ++row) {
        const Mix &wanted = mixes[row];
        if (row < m_mixes.size() && m_mixes[row].name == wanted.name) {
            if (m_mixes[row] != wanted) {
                m_mixes[row] = wanted;
                emit dataChanged(index(int(row)), index(int(row)));
            }
            continue;
        }
        const qsizetype from = indexOfName(m_mixes, wanted.name, row + 1);
        if (from >= 0) {
            // `from` is always below `row` in the list, so the destination is the same number for
            // beginMoveRows() and for QList::move(); a move downwards would need one more here.
            beginMoveRows({}, int(from), int(from), {}, int(row));
            m_mixes.move(from, row);
            endMoveRows();
            // A moved mix may have new voices too; that is announced only once the move has ended
            // and the index is valid again.
            if (m_mixes[row] != wanted) {
                m_mixes[row] = wanted;
                emit dataChanged(index(int(row)), index(int(row)));
            }
            continue;
        }
        beginInsertRows({}, int(row), int(row));
        m_mixes.insert(row, wanted);
        endInsertRows();
    }
}
