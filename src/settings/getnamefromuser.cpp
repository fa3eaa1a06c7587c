// SPDX-License-Identifier: GPL-3.0-or-later
#include "getnamefromuser.h"

#include "common/appservices.h"
#include "common/sheetflag.h"
#include "platform/base/preferences.h"

// Holds the typed text and the alert flag of the name form, while the stored name, the skip flag
// and the sheet flag stay with their owners, whose signals are passed on. skip() and done() both
// close the sheet, done() only when some text was typed.
GetNameFromUser::GetNameFromUser(AppServices *services, SheetFlag *sheet, QObject *parent)
    : QObject(parent)
    , m_preferences(services->preferences())
    , m_sheet(sheet)
{
    connect(m_preferences, &Preferences::userNameChanged, this, &GetNameFromUser::nameChanged);
    connect(m_preferences, &Preferences::isSkipNameChanged, this, &GetNameFromUser::isSkipNameChanged);
    connect(m_sheet, &SheetFlag::shownChanged, this, &GetNameFromUser::showSheetChanged);
}

void GetNameFromUser::setNameTF(const QString &value)
{
    if (m_nameTF == value)
        return;
    m_nameTF = value;
    emit nameTFChanged();
}

QString GetNameFromUser::name() const { return m_preferences->userName(); }
void GetNameFromUser::setName(const QString &value) { m_preferences->setUserName(value); }
bool GetNameFromUser::showSheet() const { return m_sheet->isShown(); }
void GetNameFromUser::setShowSheet(bool value) { m_sheet->setShown(value); }
bool GetNameFromUser::isSkipName() const { return m_preferences->isSkipName(); }
void GetNameFromUser::setIsSkipName(bool value) { m_preferences->setIsSkipName(value); }

void GetNameFromUser::setShowAlert(bool value)
{
    if (m_showAlert == value)
        return;
    m_showAlert = value;
    emit showAlertChanged();
}

void GetNameFromUser::skip()
{
    // Only the flag is stored: the saved name and the typed text stay as they are.
    setIsSkipName(true);
    setShowSheet(false);
}

void GetNameFromUser::done()
{
    // Not trimmed: a name of spaces is a name.
    if (m_nameTF.isEmpty()) {
        // The sheet stays open and nothing is stored. An equal value is ignored by the setter, so
        // a second empty try signals only if the flag was set back to false in between.
        setShowAlert(true);
        return;
    }
    // Stored before the field is cleared; the other way round an empty name would be saved.
    setName(m_nameTF);
    setNameTF(QString());
    setShowSheet(false);
}
