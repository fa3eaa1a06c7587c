#include "getnamefromuser.h"

#include "preferences.h"

#include <QMetaProperty>

GetNameFromUser::GetNameFromUser(QObject *parent)
    : QObject(parent)
{
}

void GetNameFromUser::setPreferences(Preferences *preferences)
{
    if (m_preferences == preferences)
        return;
    if (m_preferences)
        disconnect(m_preferences, nullptr, this, nullptr);
    m_preferences = preferences;
    if (m_preferences) {
        connect(m_preferences, &Preferences::userNameChanged, this, &GetNameFromUser::nameChanged);
        connect(m_preferences, &Preferences::isSkipNameChanged, this, &GetNameFromUser::isSkipNameChanged);
    }
    emit preferencesChanged();
    emit nameChanged();
    emit isSkipNameChanged();
}

void GetNameFromUser::setPresenter(QObject *presenter)
{
    if (m_presenter == presenter)
        return;
    m_presenter = presenter;
    disconnect(m_presenterConnection);
    if (m_presenter) {
        // Follow the presenter's flag so bindings on ShowSheet stay true.
        const QMetaObject *meta = m_presenter->metaObject();
        const int index = meta->indexOfProperty(m_presenterFlag.toUtf8().constData());
        if (index >= 0 && meta->property(index).hasNotifySignal()) {
            const QMetaMethod notify = meta->property(index).notifySignal();
            const int slot = metaObject()->indexOfSignal("showSheetChanged()");
            m_presenterConnection = connect(m_presenter, notify, this, metaObject()->method(slot));
        }
    }
    emit presenterChanged();
    emit showSheetChanged();
}

void GetNameFromUser::setPresenterFlag(const QString &flag)
{
    if (m_presenterFlag == flag)
        return;
    m_presenterFlag = flag;
    QObject *presenter = m_presenter;
    m_presenter = nullptr;
    setPresenter(presenter);
}

void GetNameFromUser::setNameTF(const QString &value)
{
    if (m_nameTF == value)
        return;
    m_nameTF = value;
    emit nameTFChanged();
}

QString GetNameFromUser::name() const
{
    return m_preferences ? m_preferences->userName() : QString();
}

void GetNameFromUser::setName(const QString &value)
{
    if (m_preferences)
        m_preferences->setUserName(value);
}

bool GetNameFromUser::showSheet() const
{
    return m_presenter && m_presenter->property(m_presenterFlag.toUtf8().constData()).toBool();
}

void GetNameFromUser::setShowSheet(bool value)
{
    if (m_presenter)
        m_presenter->setProperty(m_presenterFlag.toUtf8().constData(), value);
}

bool GetNameFromUser::isSkipName() const
{
    return m_preferences && m_preferences->isSkipName();
}

void GetNameFromUser::setIsSkipName(bool value)
{
    if (m_preferences)
        m_preferences->setIsSkipName(value);
}

void GetNameFromUser::setShowAlert(bool value)
{
    if (m_showAlert == value)
        return;
    m_showAlert = value;
    emit showAlertChanged();
}

void GetNameFromUser::skip()
{
    setIsSkipName(true);
    setShowSheet(false);
}

void GetNameFromUser::done()
{
    // Not trimmed: a name of spaces is a name.
    if (m_nameTF.isEmpty()) {
        setShowAlert(true);
        return;
    }
    setName(m_nameTF);
    setNameTF(QString());
    setShowSheet(false);
}
