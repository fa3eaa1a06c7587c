#include "contentview.h"

#include "history/historylisting.h"
#include "platform/devicemodel.h"
#include "platform/systemvolume.h"
#include "preferences.h"
#include "sound/sound.h"

ContentView::ContentView(Preferences *preferences, ObjectContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_viewContext(viewContext)
    , m_sound(new Sound(this))
    , m_systemVolume(new SystemVolume(this))
    , m_deviceModel(new DeviceModel(this))
{
    if (m_viewContext)
        m_homeItems = new HistoryListing(m_viewContext, QStringLiteral("date"), this);
    connect(m_preferences, &Preferences::isBreakTimeChanged, this, &ContentView::isBreakTimeChanged);
    connect(m_preferences, &Preferences::userNameChanged, this, &ContentView::userNameChanged);
    connect(m_preferences, &Preferences::isSkipNameChanged, this, &ContentView::isSkipNameChanged);
}

void ContentView::setImageName(const QString &value)
{
    if (m_imageName == value)
        return;
    m_imageName = value;
    emit imageNameChanged();
}

ContentView::~ContentView() = default;

bool ContentView::isBreakTime() const { return m_preferences->isBreakTime(); }
void ContentView::setIsBreakTime(bool value) { m_preferences->setIsBreakTime(value); }
QString ContentView::userName() const { return m_preferences->userName(); }
void ContentView::setUserName(const QString &value) { m_preferences->setUserName(value); }
bool ContentView::isSkipName() const { return m_preferences->isSkipName(); }
void ContentView::setIsSkipName(bool value) { m_preferences->setIsSkipName(value); }

void ContentView::setShowSheet(bool value)
{
    if (m_showSheet == value)
        return;
    m_showSheet = value;
    emit showSheetChanged();
}

void ContentView::tabsAppeared()
{
    if (userName().isEmpty() && !isSkipName())
        setShowSheet(true);
}
