// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// The app's audio session: what kind of audio it makes and whether it is
// active. On the desktop and phone shells here nothing arbitrates between
// apps, so setting the category and activating always succeed; the calls
// are virtual so that a refusal can be simulated, and their failure path is
// the caller's to handle.
class AudioSession : public QObject
{
    Q_OBJECT

public:
    enum class Category { SoloAmbient, Ambient, Playback };
    Q_ENUM(Category)

    using QObject::QObject;

    Category category() const { return m_category; }
    bool isActive() const { return m_active; }

    // False, with a description in error, when the session refuses.
    virtual bool setCategory(Category category, QString *error);
    virtual bool setActive(bool active, QString *error);

signals:
    void categoryChanged();
    void activeChanged();

private:
    Category m_category = Category::SoloAmbient;
    bool m_active = false;
};
