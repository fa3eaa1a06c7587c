// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppServices;
class CardSelection;
class HistoryListing;
class ObjectContext;
class Sound;

// State of the now-playing panel at the bottom of the player screen: the
// play/pause button that really starts a sound (and records it in the
// history), and the slider that sets the device volume.
class TabPlayerView : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("sound/sound.h")
    Q_MOC_INCLUDE("history/objectcontext.h")
    Q_MOC_INCLUDE("history/historylisting.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player screen")

    Q_PROPERTY(Sound *Sounds READ sounds CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString Subtitle READ subtitle CONSTANT)
    Q_PROPERTY(bool IsCoreData READ isCoreData NOTIFY isCoreDataChanged)
    // The app's picture name of the sound picked last, read from the app's choice.
    Q_PROPERTY(QString Imaagename READ imaagename NOTIFY imaagenameChanged)
    Q_PROPERTY(bool FromSearch READ fromSearch NOTIFY fromSearchChanged)
    Q_PROPERTY(float valume READ valume WRITE setValume NOTIFY valumeChanged)
    Q_PROPERTY(ObjectContext *viewContext READ viewContext CONSTANT)
    Q_PROPERTY(HistoryListing *items READ items CONSTANT)
    // The button's symbol, following the player's own playing state.
    Q_PROPERTY(QString symbol READ symbol NOTIFY symbolChanged)

public:
    TabPlayerView(AppServices *services, CardSelection *selection, const QString &name, const QString &subtitle,
                  const QString &image, QObject *parent = nullptr);
    ~TabPlayerView() override;

    Sound *sounds() const;
    QString name() const { return m_name; }
    QString image() const { return m_image; }
    QString subtitle() const { return m_subtitle; }
    bool isCoreData() const;
    QString imaagename() const;
    bool fromSearch() const;
    float valume() const { return m_valume; }
    void setValume(float value);
    ObjectContext *viewContext() const;
    HistoryListing *items() const { return m_items; }
    QString symbol() const;

    // The panel came on screen.
    Q_INVOKABLE void appeared();
    // The play/pause button.
    Q_INVOKABLE void tap();
    // The slider's drag began or ended: the device volume follows, just after.
    Q_INVOKABLE void volumeDragStarted();
    Q_INVOKABLE void volumeDragEnded();
    void setSystemVolume(float volume);

signals:
    void isCoreDataChanged();
    void imaagenameChanged();
    void fromSearchChanged();
    void valumeChanged();
    void symbolChanged();

private:
    void pause();
    void start();

    AppServices *m_services;
    CardSelection *m_selection;
    QString m_name;
    QString m_image;
    QString m_subtitle;
    float m_valume = 1.0f;
    bool m_dragging = false;
    HistoryListing *m_items = nullptr;
};
