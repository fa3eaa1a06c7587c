/*
 * Defines the hushvale.notifications category; info and above are logged by default, debug is not.
 */
#include "notificationlog.h"

Q_LOGGING_CATEGORY(lcNotifications, "hushvale.notifications", QtInfoMsg)
