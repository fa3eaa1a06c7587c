// SPDX-License-Identifier: GPL-3.0-or-later
#include "getnamefromuser.h"

#include "common/sheetflag.h"
#include "platform/base/preferences.h"

// Works the name-entry screen over two objects handed in from outside, the preferences and the
// sheet flag, either of which may be missing or replaced. Stored values are read and written
// straight through them, and their signals are passed on as this object's own. Typed text and the
// alert flag are kept here. The screen ends through skip() or done(), both of which lower the
// sheet.
GetNameFromUser::GetNameFromUser(QObject *parent)
    : QObject(parent)
{
}

void GetNameFromUser::setPreferences(Preferences *preferences)
{
    if (m_preferences == preferences)
        return;
    // Cuts every connection from the old object, or its later changes would still be announced
    // here.
    if (m_preferences)
        disconnect(m_preferences, nullptr, this, nullptr);
    m_preferences = preferences;
    if (m_preferences) {
        connect(m_preferences, &Preferences::userNameChanged, this, &GetNameFromUser::nameChanged);
        connect(m_preferences, &Preferences::isSkipNameChanged, this, &GetNameFromUser::isSkipNameChanged);
    }
    // The name and the skip flag may differ in the new object, so bindings on them are told to
    // read again as well.
    emit preferencesChanged();
    emit nameChanged();
    emit isSkipNameChanged();
}

void GetNameFromUser::setSheet(SheetFlag *sheet)
{
    if (m_sheet == sheet)
        return;
    if (m_sheet)
        disconnect(m_sheet, nullptr, this, nullptr);
    m_sheet = sheet;
    if (m_sheet)
        connect(m_sheet, &SheetFlag::shownChanged, this, &GetNameFromUser::showSheetChanged);
    emit sheetChanged();
    emit showSheetChanged();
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
    // Null also after the preferences were destroyed, which then reads as an empty name.
    return m_preferences ? m_preferences->userName() : QString();
}

void GetNameFromUser::setName(const QString &value)
{
    // No signal is sent from here; it arrives from the preferences. Without them the value is
    // dropped.
    if (m_preferences)
        m_preferences->setUserName(value);
}

bool GetNameFromUser::showSheet() const
{
    return m_sheet && m_sheet->isShown();
}

void GetNameFromUser::setShowSheet(bool value)
{
    if (m_sheet)
        m_sheet->setShown(value);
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
    // The flag is stored before the sheet goes down, so whatever reacts to the closing already
    // finds it set.
    setIsSkipName(true);
    setShowSheet(false);
}

void GetNameFromUser::done()
{
    // Not trimmed: a name of spaces is a name.
    if (m_nameTF.isEmpty()) {
        // The sheet stays up and the stored name is untouched, so the user can try again.
        setShowAlert(true);
        return;
    }
    // The name is stored first, as emptying the field would lose it, and the sheet is lowered
    // last.
    setName(m_nameTF);
    setNameTF(QString());
    setShowSheet(false);
}
