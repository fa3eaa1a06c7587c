#pragma once

#include <QObject>
#include <QQmlApplicationEngine>

#include <memory>

class AppDelegate;
class ContentView;
class FreedesktopNotificationService;
class NotificationCenter1;
class NotificationService;
class PersistenceController;
class Preferences;
class QQuickWindow;

// The application: builds the objects that live for the whole run, then the
// one window. Construction order is start-up order.
class HushvaleApp : public QObject
{
    Q_OBJECT

public:
    explicit HushvaleApp(QObject *parent = nullptr);
    ~HushvaleApp() override;

    AppDelegate *appDelegate() const { return m_appDelegate.get(); }
    PersistenceController *persistenceController() const { return m_persistenceController.get(); }
    Preferences *preferences() const { return m_preferences.get(); }
    // The desktop's notification centre, for the screens that schedule.
    NotificationService *notificationService() const;
    // Takes responses to notifications until a screen makes a newer one.
    NotificationCenter1 *notificationCenter() const { return m_notificationCenter.get(); }
    // Null until launch() builds the window.
    ContentView *contentView() const { return m_contentView.get(); }

    // Tells the delegate the launch finished, then builds the window.
    // False when the window could not be built.
    bool launch();

    QQmlApplicationEngine &engine() { return m_engine; }
    QQuickWindow *window() const;

private:
    std::unique_ptr<AppDelegate> m_appDelegate;
    std::unique_ptr<PersistenceController> m_persistenceController;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<FreedesktopNotificationService> m_notificationService;
    std::unique_ptr<NotificationCenter1> m_notificationCenter;
    std::unique_ptr<ContentView> m_contentView;
    QQmlApplicationEngine m_engine;
};
