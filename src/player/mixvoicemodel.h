// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

class Sound;

// The mix sheet's fifteen sounds, the player screen's own first, each with
// whether it plays and its level in percent, read from the app's Sound and
// changed there at once. The screen's sound is the main voice: off is
// silent (level 0), on plays it at its slider's level. Another sound on is
// a voice beside it, off is no voice at all; moving the slider of a sound
// that is off turns it on at that level. A change made while another sound
// is the main voice first loads the screen's own.
class MixVoiceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { NameRole = Qt::UserRole + 1, OnRole, LevelRole, MainRole };

    // A sound that joins without a level of its own joins at this one.
    static constexpr int DefaultLevel = 50;

    MixVoiceModel(Sound *sound, const QString &mainSound, const QString &mainImage, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void setOn(int row, bool on);
    // 0..100.
    Q_INVOKABLE void setLevel(int row, int percent);
    // The row of a sound; -1 for none.
    Q_INVOKABLE int rowOf(const QString &name) const;

private:
    struct Row
    {
        QString name;
        bool on = false;
        int level = DefaultLevel; // kept while off, for when it is on again
    };
    // Reads every row from the sound again; rows that changed say so.
    void read();
    void makeMainLoaded();

    Sound *m_sound;
    QString m_main;
    QString m_mainImage;
    QList<Row> m_rows;
};
