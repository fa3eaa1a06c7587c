// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether a sheet is shown, owned by the screen that presents it (the root
// view's name entry, Settings' name entry and mail composer). The sheet
// closes itself through dismiss(); its presenter opens it with present().
class SheetFlag : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the presenting screen")

    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)

public:
    using QObject::QObject;

    bool isShown() const { return m_shown; }
    void setShown(bool value);
    Q_INVOKABLE void present() { setShown(true); }
    Q_INVOKABLE void dismiss() { setShown(false); }

signals:
    void shownChanged();

private:
    bool m_shown = false;
};
