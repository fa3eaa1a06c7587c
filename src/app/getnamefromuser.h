#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "preferences.h"

// State of the name-entry screen. The stored name and skip flag live in the
// preferences; the showing flag belongs to whoever presents the screen (the
// root view's "ShowSheet", the settings screen's own flag), named by
// presenterFlag, so one screen serves both presenters.
class GetNameFromUser : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Preferences *preferences READ preferences WRITE setPreferences NOTIFY preferencesChanged)
    Q_PROPERTY(QObject *presenter READ presenter WRITE setPresenter NOTIFY presenterChanged)
    Q_PROPERTY(QString presenterFlag READ presenterFlag WRITE setPresenterFlag NOTIFY presenterChanged)

    Q_PROPERTY(QString nameTF READ nameTF WRITE setNameTF NOTIFY nameTFChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool ShowSheet READ showSheet WRITE setShowSheet NOTIFY showSheetChanged)
    Q_PROPERTY(bool isSkipName READ isSkipName WRITE setIsSkipName NOTIFY isSkipNameChanged)
    Q_PROPERTY(bool ShowAlert READ showAlert WRITE setShowAlert NOTIFY showAlertChanged)

public:
    explicit GetNameFromUser(QObject *parent = nullptr);

    Preferences *preferences() const { return m_preferences; }
    void setPreferences(Preferences *preferences);
    QObject *presenter() const { return m_presenter; }
    void setPresenter(QObject *presenter);
    QString presenterFlag() const { return m_presenterFlag; }
    void setPresenterFlag(const QString &flag);

    QString nameTF() const { return m_nameTF; }
    void setNameTF(const QString &value);
    QString name() const;
    void setName(const QString &value);
    bool showSheet() const;
    void setShowSheet(bool value);
    bool isSkipName() const;
    void setIsSkipName(bool value);
    bool showAlert() const { return m_showAlert; }
    void setShowAlert(bool value);

    Q_INVOKABLE void skip();
    Q_INVOKABLE void done();

signals:
    void preferencesChanged();
    void presenterChanged();
    void nameTFChanged();
    void nameChanged();
    void showSheetChanged();
    void isSkipNameChanged();
    void showAlertChanged();

private:
    QPointer<Preferences> m_preferences;
    QPointer<QObject> m_presenter;
    QString m_presenterFlag = QStringLiteral("ShowSheet");
    QString m_nameTF;
    bool m_showAlert = false;
    QMetaObject::Connection m_presenterConnection;
};
