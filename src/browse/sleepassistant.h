// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardbrowser.h"

#include <QAbstractItemModel>

class SoundGridModel;

// State of the Sleep Assistant tab: the sounds that help sleep, two to a
// row. Its cards open the player neither from the history nor from search.
// QML type names start with a capital letter, hence the QML name.
class sleepassistant : public CardBrowser
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SleepAssistant)
    QML_UNCREATABLE("Made by the root view")

    Q_PROPERTY(QAbstractItemModel *SoundArray READ soundArray CONSTANT)

public:
    explicit sleepassistant(AppServices *services, QObject *parent = nullptr);
    ~sleepassistant() override;

    QAbstractItemModel *soundArray() const;

private:
    SoundGridModel *m_grid;
};
