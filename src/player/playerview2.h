// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppServices;
class SleepTimer;
class CardSelection;
class ClockTimer;
class MixSheet;
class SheetFlag;
class Sound;
class TabPlayerView;

// State of the card player screen: the sound's picture and title, a tile
// that throbs every 0.2 s while the sound plays, the now-playing panel, and
// the mix sheet it presents.
// The throb's timer runs only while the tile can move and be seen: the
// screen shown, the sound heard, the app in front.
// The history flag and the search flag come from the opener's card
// selection, which outlives it.
class PlayerView2 : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("sound/sound.h")
    Q_MOC_INCLUDE("sound/sleeptimer.h")
    Q_MOC_INCLUDE("player/tabplayerview.h")
    Q_MOC_INCLUDE("player/mixsheet.h")
    Q_MOC_INCLUDE("common/sheetflag.h")
    QML_ELEMENT
    QML_UNCREATABLE("Made by the browsing screen that presents it")

    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)
    Q_PROPERTY(Sound *Sounds READ sounds CONSTANT)
    // The app's one sleep timer, the same on every tab.
    Q_PROPERTY(SleepTimer *sleepTimer READ sleepTimer CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(bool IsCoreData READ isCoreData WRITE setIsCoreData NOTIFY isCoreDataChanged)
    Q_PROPERTY(bool FromSearch READ fromSearch WRITE setFromSearch NOTIFY fromSearchChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(qreal tileScale READ tileScale NOTIFY tileScaleChanged)
    Q_PROPERTY(bool isPhone READ isPhone CONSTANT)
    Q_PROPERTY(QString navigationStyle READ navigationStyle CONSTANT)
    Q_PROPERTY(TabPlayerView *panel READ panel CONSTANT)
    // Whether the mix sheet is shown.
    Q_PROPERTY(SheetFlag *mixSheet READ mixSheet CONSTANT)

public:
    PlayerView2(AppServices *services, CardSelection *selection, const QString &name, const QString &subtitle,
                const QString &image, QObject *parent = nullptr);
    ~PlayerView2() override;

    bool isAnimating() const { return m_isAnimating; }
    Sound *sounds() const;
    SleepTimer *sleepTimer() const;
    QString name() const { return m_name; }
    QString subtitle() const { return m_subtitle; }
    QString image() const { return m_image; }
    bool isCoreData() const;
    void setIsCoreData(bool value);
    bool fromSearch() const;
    void setFromSearch(bool value);
    bool playing() const;
    // Full size and 99 % in turn while playing; still otherwise.
    qreal tileScale() const;
    bool isPhone() const { return m_isPhone; }
    // Phones use the default navigation style, other devices the stack style.
    QString navigationStyle() const;
    TabPlayerView *panel() const { return m_panel; }
    SheetFlag *mixSheet() const { return m_mixSheet; }

    // The mix sheet's state, made afresh each time it shows and owned by
    // `owner`, the sheet's page.
    Q_INVOKABLE MixSheet *makeMixSheet(QObject *owner);

    // The screen came on screen or went away: the throb may run in between.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();

signals:
    void isAnimatingChanged();
    void isCoreDataChanged();
    void fromSearchChanged();
    void playingChanged();
    void tileScaleChanged();

private:
    void updateThrob();

    AppServices *m_services;
    CardSelection *m_selection;
    QString m_name;
    QString m_subtitle;
    QString m_image;
    bool m_isAnimating = false;
    bool m_isPhone = false;
    bool m_shown = false;
    ClockTimer *m_throb;
    TabPlayerView *m_panel;
    SheetFlag *m_mixSheet;
};
