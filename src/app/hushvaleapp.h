#pragma once

#include <QObject>
#include <QQmlApplicationEngine>

#include <memory>

class AppDelegate;
class ContentView;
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
    // Null until launch() builds the window.
    ContentView *contentView() const { return m_contentView.get(); }

    // Tells the delegate the launch finished, then builds the window.
    // False when the window could not be built.
    bool launch();

    QQmlApplicationEngine &engine() { return m_engine; }
    QQuickWindow *window() const;

    // Shows the window and asks the desktop to bring it to the front.
    void bringToFront();

private:
    std::unique_ptr<AppDelegate> m_appDelegate;
    std::unique_ptr<PersistenceController> m_persistenceController;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<ContentView> m_contentView;
    QQmlApplicationEngine m_engine;
};
